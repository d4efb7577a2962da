/*
 * Clicks screen points and presses scripted buttons around objects that carry a ModalScreen, and
 * checks which buttons, shortcuts and game input still respond. The fixture builds the windows and
 * owns a click log. Buttons registered with that log append their object's name when clicked, so
 * an expected list shows both who fired, in order, and who stayed silent. Pointer input goes
 * through Click or Events(), while named buttons go through the scripted source and are seen once
 * a frame has been stepped. Sibling order and canvas order decide what counts as under a window,
 * so the order of creation in each test matters.
 */
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts the clicks of a button by name.
struct Clicks {
    std::vector<std::string> log;
    // The name is copied into the listener, so logging doesn't need the button again. The listener
    // also keeps a pointer to this Clicks, which must therefore stay where it is for as long as
    // the button can fire.
    void Count(Button& b) {
        const std::string name = b.GetSceneObject().Name();
        b.onClick.AddListener([this, name] { log.push_back(name); });
    }
};

class ModalTest : public vantry::test::UiTest {
protected:
    // The base fixture is constructed before this member, so its input service can already be
    // asked for a source.
    ModalTest() : keys(InputService().AddSource<ScriptedInput>()) {}

    // A window over the whole canvas with one button, but no shade: the screen itself blocks.
    SceneObject& MakeWindow(SceneObject& canvas, const char* name) {
        SceneObject& window = MakeRect(canvas, name, {0, 0}, {1280, 720}).GetSceneObject();
        window.AddComponent<ModalScreen>();
        return window;
    }
    // Steps one frame with the button down and one with it up. Without the second frame, a
    // following Tap of the same button might not be seen as a new press.
    void Tap(const char* button) {
        keys.Press(button);
        StepFrames(1);
        keys.Release(button);
        StepFrames(1);
    }

    ScriptedInput& keys;
    Clicks clicks;
};

TEST_F(ModalTest, NothingDrawnUnderAModalScreenTakesThePointer) {
    SceneObject& low = MakeCanvas("low", 0).GetSceneObject();
    SceneObject& main = MakeCanvas("main", 1).GetSceneObject();
    SceneObject& high = MakeCanvas("high", 2).GetSceneObject();
    Button& lowButton = MakeButton(low, "low", {-400, 0}, {100, 100});
    Button& under = MakeButton(main, "under", {0, 0}, {100, 100});
    SceneObject& window = MakeWindow(main, "window");
    Button& inside = MakeButton(window, "inside", {200, 0}, {100, 100});
    // Made after the window in the same canvas, so it is drawn over the window and stays
    // clickable, unlike "under", which was made before it.
    Button& after = MakeButton(main, "after", {400, 0}, {100, 100});
    Button& highButton = MakeButton(high, "high", {-200, 0}, {100, 100});
    for (Button* b : {&lowButton, &under, &inside, &after, &highButton})
        clicks.Count(*b);
    const Vector2 centre{640, 360};
    // The points are x = 240, 640, 840, 1040 and 440, one for each button in creation order. The
    // first two buttons lie below the window, one in a lower canvas and one as an earlier sibling,
    // so their clicks leave no entry.
    for (const Vector2 at : {centre + Vector2(-400, 0), centre, centre + Vector2(200, 0),
                             centre + Vector2(400, 0), centre + Vector2(-200, 0)}) {
        Click(at);
    }
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"inside", "after", "high"}));
    // A press on nothing of the window is still the interface's, not the game's.
    EXPECT_TRUE(Events().PointerDown(0, {20, 20}));
    // Ends the press so that pointer 0 is free for the clicks further down.
    Events().PointerUp(0, {20, 20});
    EXPECT_FALSE(UiSystem::Get().AcceptsInput(under.GetSceneObject()));
    EXPECT_TRUE(UiSystem::Get().AcceptsInput(inside.GetSceneObject()));

    // With the window inactive, the same points reach the buttons it covered, and a press on the
    // empty corner is no longer taken by the interface.
    window.SetActive(false);
    clicks.log.clear();
    Click(centre);
    Click(centre + Vector2(-400, 0));
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"under", "low"}));
    EXPECT_FALSE(Events().PointerDown(0, {20, 20}));
    Events().PointerUp(0, {20, 20});
}

TEST_F(ModalTest, TheTopmostOfTwoModalScreensIsTheOneThatTakesInput) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    SceneObject& first = MakeWindow(canvas, "first");
    Button& firstButton = MakeButton(first, "first button", {0, 0}, {100, 100});
    SceneObject& second = MakeWindow(canvas, "second");
    Button& secondButton = MakeButton(second, "second button", {200, 0}, {100, 100});
    clicks.Count(firstButton);
    clicks.Count(secondButton);
    // x = 640 is over the first window's button and x = 840 over the second's. The second window
    // is the later sibling, so the first click is swallowed even though a modal window's own
    // button lies there.
    Click({640, 360});
    Click({840, 360});
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"second button"}));
    second.SetActive(false);
    Click({640, 360});
    // The log was not cleared, so its last entry is the one that tells about this click.
    EXPECT_EQ(clicks.log.back(), "first button");
}

TEST_F(ModalTest, AShortcutPressesItsButtonOnceAndOnlyTheTopmostTakesThePress) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& pause = MakeButton(canvas, "pause", {-300, 0}, {100, 100});
    // Both shortcuts list "Cancel", so that press has two candidates while the pause screen is up.
    // "Pause" belongs to this button alone.
    pause.GetSceneObject().AddComponent<ButtonShortcut>().buttons = {"Pause", "Cancel"};
    SceneObject& pauseScreen = MakeWindow(canvas, "pause screen");
    Button& resume = MakeButton(pauseScreen, "resume", {0, 0}, {100, 100});
    resume.GetSceneObject().AddComponent<ButtonShortcut>().buttons = {"Cancel"};
    // Hidden before the first Tap, so "Cancel" finds the pause button and not resume.
    pauseScreen.SetActive(false);
    clicks.Count(pause);
    clicks.Count(resume);
    // Added after the counting listeners. These two toggle the screen from inside the click, which
    // is the moment when the same press could be offered to the other button.
    pause.onClick.AddListener([&] { pauseScreen.SetActive(true); });
    resume.onClick.AddListener([&] { pauseScreen.SetActive(false); });

    // The press that opens the pause screen does not also close it, nor the other way round.
    Tap("Cancel");
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"pause"}));
    EXPECT_TRUE(pauseScreen.ActiveSelf());
    Tap("Pause");  // under the screen now
    // Pause also listens for "Cancel" but is under the screen, so resume takes it and closes the
    // screen. The "Pause" tap before it added nothing to the log.
    Tap("Cancel");
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(pauseScreen.ActiveSelf());
    // A button that cannot be pressed leaves the press to the next one (here none).
    pause.SetInteractable(false);
    Tap("Pause");
    EXPECT_EQ(clicks.log.size(), 2u);
}

TEST_F(ModalTest, TheGamesButtonsAreHeldBackWhileAModalScreenIsUp) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    SceneObject& window = MakeWindow(canvas, "window");
    EXPECT_TRUE(InputService().GameButtonsHeldBack());
    keys.Press("Jump");
    keys.Press("Submit");
    StepFrames(1);
    // Holding back hides the moment of the press but not the held state, so "Jump" still reads as
    // down through GetButton. "Submit" is exempt and reports its press as usual.
    EXPECT_FALSE(InputService().GetButtonDown("Jump"));
    EXPECT_TRUE(InputService().GetButton("Jump"));
    EXPECT_TRUE(InputService().GetButtonDown("Submit"));
    // The press made behind the window is not delivered once it is gone, to the frame or to a
    // physics step; the release is.
    window.SetActive(false);
    EXPECT_FALSE(InputService().GameButtonsHeldBack());
    keys.Release("Jump");
    std::vector<bool> downs, ups;
    // Three frames are sampled so that a press kept back and delivered late would show up, and so
    // that the release is seen to last for one frame and not repeat.
    for (int i = 0; i < 3; ++i) {
        StepFrames(1, 0.03f);
        downs.push_back(InputService().GetButtonDown("Jump"));
        ups.push_back(InputService().GetButtonUp("Jump"));
    }
    EXPECT_EQ(downs, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ups, (std::vector<bool>{true, false, false}));
    // A press after it is the game's again.
    keys.Press("Jump");
    StepFrames(1);
    EXPECT_TRUE(InputService().GetButtonDown("Jump"));
}

TEST_F(ModalTest, AKeyLabelNamesTheKeyOfTheDeviceInUseAndComesBackAfterHiding) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& pause = MakeButton(canvas, "pause", {0, 0}, {100, 100});
    SceneObject& key = pause.GetSceneObject().CreateChild("key");
    Text& label = key.AddComponent<Text>();
    key.AddComponent<KeyLabel>().buttons = {"Pause", "Cancel"};
    // The cases run in order on one label, so each also tests the switch from the device before
    // it. Gamepad comes first and last to check that the label returns to its earlier text.
    const struct {
        InputDevice device;
        const char* label;
    } cases[] = {{InputDevice::Gamepad, "Start"},
                 {InputDevice::Touch, ""},
                 {InputDevice::KeyboardMouse, "Esc"},
                 {InputDevice::Touch, ""},
                 {InputDevice::Gamepad, "Start"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(DeviceName(c.device));
        InputService().UseDevice(c.device);
        EXPECT_EQ(label.GetText(), c.label);
        // The first character tells whether the case expects any text. The Text must be enabled
        // exactly when there is something to show, and this is checked right after the switch,
        // with no frame stepped.
        EXPECT_EQ(label.Enabled(), *c.label != '\0');
    }
}

}  // namespace
