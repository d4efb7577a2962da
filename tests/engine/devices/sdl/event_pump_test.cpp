/*
 * Checks how events pushed into SDL's queue reach the pump's listeners when a frame is stepped,
 * and how listeners may come and go meanwhile. Handlers are offered other SDL events too, so most
 * filter on SDL_USEREVENT, whose code tells one pushed event from another.
 */
#include <vector>

#include "engine/devices/sdl/SdlInputFixture.h"

using namespace engine;

namespace {

using EventPumpTest = vantry::test::SdlInputTest;

SDL_Event UserEvent(int code) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = code;
    return e;
}

TEST_F(EventPumpTest, ListenersHearEveryEventInOrderUntilTheyGo) {
    std::vector<int> first, second;
    auto a = pump.AddListener([&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT) first.push_back(e.user.code);
    });
    auto b = pump.AddListener([&](const SDL_Event& e) {
        // Scaled by ten so that the two lists cannot be mistaken for each other.
        if (e.type == SDL_USEREVENT) second.push_back(e.user.code * 10);
    });
    Push(UserEvent(1));
    Push(UserEvent(2));
    StepFrames(1);
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{10, 20}));

    b.Remove();
    Push(UserEvent(3));
    StepFrames(1);
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(second, (std::vector<int>{10, 20}));
}

TEST_F(EventPumpTest, AHandlerMayRemoveAnotherListenerOrAddOne) {
    std::vector<int> heard;
    // Both handles exist before the handlers, which capture them by reference; `later` is filled
    // in only after the handler that removes it.
    SdlEventPump::Listener later;
    SdlEventPump::Listener added;
    auto remover = pump.AddListener([&](const SDL_Event& e) {
        if (e.type != SDL_USEREVENT) return;
        later.Remove();
        // Only the first event adds a listener; `later.Remove()` above runs for both, the second
        // time on a handle already removed.
        if (e.user.code == 1) {
            added = pump.AddListener([&](const SDL_Event& e2) {
                if (e2.type == SDL_USEREVENT) heard.push_back(100 + e2.user.code);
            });
        }
    });
    later = pump.AddListener([&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT) heard.push_back(e.user.code);
    });
    Push(UserEvent(1));
    Push(UserEvent(2));
    StepFrames(1);
    // `later` was removed before it heard 1; `added` starts with the next event.
    EXPECT_EQ(heard, (std::vector<int>{102}));
}

TEST_F(EventPumpTest, QuitIsRaisedByAnSdlQuitEvent) {
    // A frame without a quit event shows that the flag starts out low.
    StepFrames(1);
    EXPECT_FALSE(pump.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    StepFrames(1);
    EXPECT_TRUE(pump.QuitRequested());
    pump.ClearQuitRequest();
    EXPECT_FALSE(pump.QuitRequested());
}

TEST_F(EventPumpTest, AListenerMayOutliveThePump) {
    int heard = 0;
    auto listener = pump.AddListener([&](const SDL_Event&) { ++heard; });
    // From here on `pump` refers to a destroyed system, so only the listener handle may be used.
    EndEngine();
    listener.Remove();  // a no-op now, and no crash
    EXPECT_EQ(heard, 0);
}

}  // namespace
