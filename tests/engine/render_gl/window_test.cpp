/*
 * Opens real SDL windows and checks what Window reports about itself after its mode, its size or
 * its close request has changed. Events reach a window by way of SdlEventPump: SDL queues them,
 * Pump drains the queue, and a window that has called Listen reacts. Each check of a change
 * therefore follows a Pump.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"

using namespace engine;

namespace {

TEST(WindowTest, OpensWithAContextAndSwitchesModeAndSize) {
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.vsync = false;
    SdlEventPump pump;
    auto window = Window::Create(options);
    ASSERT_NE(window, nullptr);
    window->Listen(pump);
    EXPECT_FALSE(window->GlVersion().empty());
    EXPECT_EQ(window->DrawableWidth(), 320);
    EXPECT_EQ(window->DrawableHeight(), 200);

    window->SetMode(WindowMode::Fullscreen);
    pump.Pump();
    EXPECT_EQ(window->Mode(), WindowMode::Fullscreen);
    SDL_DisplayMode desktop;
    // Zero means success, and the assert stops the test before a failed call could leave desktop
    // unset for the comparisons below. Display 0 is SDL's first display.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(window->DrawableWidth(), desktop.w);
    EXPECT_EQ(window->DrawableHeight(), desktop.h);
    window->SetMode(WindowMode::Windowed);
    window->SetSize(400, 300);
    pump.Pump();
    EXPECT_EQ(window->Mode(), WindowMode::Windowed);
    EXPECT_EQ(window->DrawableWidth(), 400);
    EXPECT_EQ(window->DrawableHeight(), 300);
}

TEST(WindowTest, TheWindowHearsQuitAndCloseThroughThePumpOnlyWhileListening) {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    SdlEventPump pump;
    auto window = Window::Create(options);
    ASSERT_NE(window, nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    // Not listening yet: the pump takes the event and the window never hears of it.
    SDL_PushEvent(&quit);
    pump.Pump();
    EXPECT_TRUE(pump.QuitRequested());
    EXPECT_FALSE(window->CloseRequested());

    window->Listen(pump);
    // SDL_PushEvent copies the event into the queue, so one struct can be pushed again.
    SDL_PushEvent(&quit);
    pump.Pump();
    EXPECT_TRUE(window->CloseRequested());

    // Cleared so that the next expectation can pass only through the window's own close event.
    window->ClearCloseRequest();
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window->Handle());
    SDL_PushEvent(&close);
    pump.Pump();
    EXPECT_TRUE(window->CloseRequested());

    // Another window's close button is not ours.
    window->ClearCloseRequest();
    close.window.windowID = SDL_GetWindowID(window->Handle()) + 1;
    SDL_PushEvent(&close);
    pump.Pump();
    EXPECT_FALSE(window->CloseRequested());
}

}  // namespace
