/*
 * Feeds mouse, finger and window events to the pointer source and checks both places they can end
 * up: the lists kept by a PointerSink, and the Fire1, Recenter and mouse axes of the input system.
 * A left press is offered to the sink first and becomes Fire1 only if the sink does not take it.
 * Positions are scaled from window coordinates to drawable pixels and turned over so that y grows
 * upwards. Events are queued first and handled in order by the next StepFrames(), so a sink has to
 * be added before that.
 */
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/System.h"
#include "engine/devices/sdl/SdlInputFixture.h"
#include "engine/input/PointerSink.h"
#include "engine/input/SdlPointerInput.h"

using namespace engine;

namespace {

// Stands in for the user interface's pointer dispatch.
class RecordingSink final : public System, public PointerSink {
public:
    std::vector<PointerEvent> events;
    // Hover positions in order of arrival; an empty entry marks the end of a hover.
    std::vector<std::optional<Vector2>> hovers;
    std::function<bool(const PointerEvent&)> takes;  // which downs the interface keeps

    // The event is recorded whether or not it is taken. With `takes` unset the answer is false;
    // the test before the call is needed because calling an empty std::function throws.
    bool OnPointer(const PointerEvent& event) override {
        events.push_back(event);
        return takes && takes(event);
    }
    void OnHover(const std::optional<Vector2>& screen) override { hovers.push_back(screen); }
};

// The event helpers and TestWindow have to agree on this id. It is not 0, so an event whose window
// was left unset does not match by accident.
constexpr std::uint32_t kWindow = 7;

// A high-density window: 400×300 in SDL's window coordinates, 800×600 drawable pixels.
std::optional<SdlPointerInput::WindowSize> TestWindow(std::uint32_t id) {
    if (id != kWindow) return std::nullopt;
    // Both axes scale by 2 and y is measured from the bottom, so a mouse at (100, 50) ends up at
    // (200, 600 - 100) = (200, 500).
    return SdlPointerInput::WindowSize{Vector2(400, 300), Vector2(800, 600)};
}

class PointerTest : public vantry::test::SdlInputTest {
protected:
    PointerTest() { input.AddSource<SdlPointerInput>(pump, TestWindow); }

    // Optional on purpose: without a sink there is nobody to take a click, which is the case the
    // first test covers.
    RecordingSink& AddSink() { return GetEngine().AddSystem<RecordingSink>(); }

    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields have to be written through the member that belongs
        // to the type. The relative movement stays 0 here; the drag test builds its own events for
        // that.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = kWindow;
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = kWindow;
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from its top left, so (0.25, 0.25)
    // becomes (200, 600 - 150) = (200, 450). The default touch id only has to differ from
    // SDL_MOUSE_TOUCHID.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 3) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = kWindow;
        Push(e);
    }
};

using Events = std::vector<PointerEvent>;

TEST_F(PointerTest, ALeftClickIsAnAttackWhenNoInterfaceTakesIt) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    StepFrames(1);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    EXPECT_TRUE(input.GetButton("Fire1"));
    // A right click while the left button is down must not end the attack that the left button
    // holds.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10, 0, SDL_BUTTON_RIGHT);
    StepFrames(1);
    EXPECT_TRUE(input.GetButton("Fire1"));
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    StepFrames(1);
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
}

// Dragging with the right button turns the camera: each frame's movement on MouseX and MouseY
// (up positive), nothing while the button is up, and no attack or pointer for the interface.
TEST_F(PointerTest, DraggingWithTheRightButtonGivesTheFramesMovementOnTheMouseAxes) {
    RecordingSink& sink = AddSink();
    auto motion = [](int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = kWindow;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    };
    motion(40, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("MouseX"), 0.0f) << "moving without the button";
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
    // Movements within a frame add up: 30 + 20 gives 0.5, a hundredth per unit. SDL counts y
    // downwards, so -10 comes out as +0.1.
    motion(30, -10);
    motion(20, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("MouseX"), 0.5f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("MouseY"), 0.1f);
    // The button is still down here, so the zero shows that the axes carry one frame's movement
    // and not a position.
    StepFrames(1);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("MouseX"), 0.0f) << "a frame without movement";
    // The release is queued ahead of the movement and handled first, so the 50 units no longer
    // count although both fall in the same frame.
    Mouse(SDL_MOUSEBUTTONUP, 10, 10, 0, SDL_BUTTON_RIGHT);
    motion(50, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("MouseX"), 0.0f);
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_TRUE(sink.events.empty());

    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_MIDDLE);
    StepFrames(1);
    EXPECT_TRUE(input.GetButtonDown("Recenter"));
}

TEST_F(PointerTest, TheMouseIsPointerZeroInPixelsFromTheLowerLeft) {
    RecordingSink& sink = AddSink();
    Mouse(SDL_MOUSEMOTION, 5, 5);  // a hover, no press
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Mouse(SDL_MOUSEMOTION, 110, 60);
    Mouse(SDL_MOUSEBUTTONUP, 120, 70);
    StepFrames(1);
    // The first motion came before the press and leaves no entry. The others follow the scaling:
    // (110, 60) becomes (220, 600 - 120) = (220, 480).
    EXPECT_EQ(sink.events, (Events{{0, {200, 500}, PointerPhase::Down},
                                   {0, {220, 480}, PointerPhase::Move},
                                   {0, {240, 460}, PointerPhase::Up}}));
    // The interface did not take the press: it was an attack too.
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    // Press and release fell within one frame, and both edges must still be reported.
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
}

TEST_F(PointerTest, AClickTheInterfaceTakesIsNoAttack) {
    RecordingSink& sink = AddSink();
    sink.takes = [](const PointerEvent&) { return true; };
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    StepFrames(1);
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
    Mouse(SDL_MOUSEBUTTONUP, 100, 50);
    StepFrames(1);
    // Fire1 was never pressed, so the mouse coming up may not produce a release edge either. The
    // sink still gets both events.
    EXPECT_FALSE(input.GetButtonUp("Fire1"));
    EXPECT_EQ(sink.events.size(), 2u);
}

// The mouse moving with its button up hovers; leaving the window or a finger coming down ends
// the hover; a drag is a pointer's moves, not hovers.
TEST_F(PointerTest, TheMouseHoversWhileItsButtonIsUp) {
    RecordingSink& sink = AddSink();
    Mouse(SDL_MOUSEMOTION, 5, 5);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Mouse(SDL_MOUSEMOTION, 110, 60);
    Mouse(SDL_MOUSEBUTTONUP, 110, 60);
    Mouse(SDL_MOUSEMOTION, 120, 70);
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    leave.window.windowID = kWindow;
    Push(leave);
    // Starts a new hover after the window was left, so that the finger coming down has one to end.
    Mouse(SDL_MOUSEMOTION, 130, 80);
    Finger(SDL_FINGERDOWN, 101, 0.25f, 0.25f);
    Mouse(SDL_MOUSEMOTION, 140, 90, SDL_TOUCH_MOUSEID);  // SDL's copy of the finger
    StepFrames(1);
    using Hovers = std::vector<std::optional<Vector2>>;
    // Pressing the button adds no entry, and neither does the drag at (110, 60). The two empty
    // entries come from leaving the window and from the finger. SDL's copy of the finger at (140,
    // 90) adds nothing.
    EXPECT_EQ(sink.hovers, (Hovers{Vector2{10, 590}, Vector2{240, 460}, std::nullopt,
                                   Vector2{260, 440}, std::nullopt}));
    EXPECT_EQ(sink.events.size(), 4u) << "down, move, up of the mouse; the finger's down";
}

TEST_F(PointerTest, FingersTakeTheSmallestFreeIdsAndTheirOwnPositions) {
    RecordingSink& sink = AddSink();
    Finger(SDL_FINGERDOWN, 101, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 202, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 101, 0.5f, 0.0f);
    Finger(SDL_FINGERUP, 101, 0.5f, 0.0f);
    Finger(SDL_FINGERDOWN, 303, 1.0f, 1.0f);  // takes the id the first finger freed
    Finger(SDL_FINGERUP, 202, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f);  // came down before we listened
    StepFrames(1);
    // Id 0 belongs to the mouse, so fingers count from 1. Finger 101 gets 1 and 202 gets 2; once
    // 101 is up, 303 gets 1 again. Finger 999 has no down, so its motion is dropped.
    EXPECT_EQ(sink.events, (Events{{1, {200, 450}, PointerPhase::Down},
                                   {2, {400, 300}, PointerPhase::Down},
                                   {1, {400, 600}, PointerPhase::Move},
                                   {1, {400, 600}, PointerPhase::Up},
                                   {1, {800, 0}, PointerPhase::Down},
                                   {2, {400, 300}, PointerPhase::Up}}));
    // Touches reach the game only through the on-screen controls.
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
}

TEST_F(PointerTest, EventsSdlMakesUpFromTheOtherDeviceAreSkipped) {
    RecordingSink& sink = AddSink();
    // SDL marks mouse events made from touches, and touches made from the mouse, with these
    // special ids. Without the check one tap would arrive as two pointers.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    StepFrames(1);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST_F(PointerTest, LosingFocusEndsEveryPointerWhereItWas) {
    RecordingSink& sink = AddSink();
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Finger(SDL_FINGERDOWN, 101, 0.25f, 0.25f);
    StepFrames(1);
    ASSERT_TRUE(input.GetButton("Fire1"));
    // Drops the two downs so that the comparison below holds only what losing focus causes.
    sink.events.clear();
    FocusLost();
    Mouse(SDL_MOUSEBUTTONUP, 100, 50);  // arrives after focus came back: nothing left to end
    StepFrames(1);
    // Both pointers end at their last known place, the mouse first. The mouse's own release adds
    // no third event.
    EXPECT_EQ(sink.events,
              (Events{{0, {200, 500}, PointerPhase::Up}, {1, {200, 450}, PointerPhase::Up}}));
    EXPECT_FALSE(input.GetButton("Fire1"));
}

}  // namespace
