#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/Window.h"

using namespace engine;

namespace {

TEST(WindowTest, OpensWithAContextAndSwitchesModeAndSize) {
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.vsync = false;
    auto window = Window::Create(options);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->GlVersion().empty());
    EXPECT_EQ(window->DrawableWidth(), 320);
    EXPECT_EQ(window->DrawableHeight(), 200);

    window->SetMode(WindowMode::Fullscreen);
    window->PumpEvents();
    EXPECT_EQ(window->Mode(), WindowMode::Fullscreen);
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(window->DrawableWidth(), desktop.w);
    EXPECT_EQ(window->DrawableHeight(), desktop.h);
    window->SetMode(WindowMode::Windowed);
    window->SetSize(400, 300);
    window->PumpEvents();
    EXPECT_EQ(window->Mode(), WindowMode::Windowed);
    EXPECT_EQ(window->DrawableWidth(), 400);
    EXPECT_EQ(window->DrawableHeight(), 300);
}

TEST(WindowTest, AQuitEventRaisesTheCloseRequestAndReachesListeners) {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    auto window = Window::Create(options);
    ASSERT_NE(window, nullptr);
    int seen = 0;
    const auto token = window->AddEventListener([&](const SDL_Event& e) {
        if (e.type == SDL_QUIT) ++seen;
    });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents();
    EXPECT_TRUE(window->CloseRequested());
    EXPECT_EQ(seen, 1);
    window->RemoveEventListener(token);
    window->ClearCloseRequest();
    SDL_PushEvent(&quit);
    window->PumpEvents();
    EXPECT_EQ(seen, 1);
}

}  // namespace
