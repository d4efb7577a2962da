/*
 * Sends pointer presses, moves, releases and hovers at fixed screen points and checks which
 * buttons and triggers respond. A gesture is a PointerDown, any moves and a PointerUp under one
 * pointer id, and that id ties the release to whatever took the press. Id 0 acts as the mouse and
 * the other ids used here as fingers. Hover is separate: PointerHover reports a position and
 * UpdateHover applies it. Buttons are placed by their offset from the screen's centre at 640, 360,
 * and results are read from click counts, logs, button states and image tints.
 */
#include <optional>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class PointerTest : public vantry::test::UiTest {};

// The button spans x 540..740, y 310..410 (the screen's centre is 640, 360).
TEST_F(PointerTest, AClickNeedsTheReleaseOverTheButtonThatTookThePress) {
    // The first point is the press and the last the release, so a path must not be empty. With two
    // points there is no move between them.
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // down, moves..., up
        int clicks;
    } cases[] = {
        {"inside", {{640, 360}, {650, 365}, {650, 365}}, 1},
        {"on its child text", {{700, 400}, {700, 400}}, 1},
        {"outside", {{900, 360}, {900, 360}}, 0},
        {"dragged off, released outside", {{640, 360}, {800, 360}, {800, 360}}, 0},
        {"dragged off and back", {{640, 360}, {800, 360}, {600, 350}, {600, 350}}, 1},
        {"pressed outside, released inside", {{900, 360}, {640, 360}, {640, 360}}, 0},
    };
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& button = MakeButton(canvas, "button", {0, 0}, {200, 100});
    SceneObject& label =
        MakeRect(button.GetSceneObject(), "label", {0, 0}, {0, 0}).GetSceneObject();
    // Stretches the label over the whole button, so a press at {700, 400} lands on the text in
    // front and has to be passed up to the button.
    label.GetComponent<RectTransform>()->FillParent();
    label.AddComponent<Text>().SetText("Play");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    for (const Case& c : cases) {
        clicks = 0;
        Events().PointerDown(0, c.path.front());
        // Sends the points strictly between first and last. A path of four points gives moves 1
        // and 2, and one of three gives move 1.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
            Events().PointerMove(0, c.path[i]);
        Events().PointerUp(0, c.path.back());
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // The pressed state must end with the release whether or not it counted as a click.
        EXPECT_FALSE(button.IsPressed()) << c.name;
    }
}

// Hover is looked at once a frame: the nearest button under the mouse is highlighted and shows
// its hover sprite; what covers it, a finger, or the mouse leaving takes the highlight away.
TEST_F(PointerTest, TheMouseOverAButtonHighlightsItUntilItLeaves) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& button = MakeButton(canvas, "button", {0, 0}, {200, 100});
    // Centred at x = 720 and 100 wide, it spans 670..770 and overlaps the button from 670 to 740.
    // So x = 700 hits the cover, while x = 620 hits the button alone.
    Button& cover = MakeButton(canvas, "cover", {80, 0}, {100, 100});  // over its right end
    // Used only for its address, to tell which sprite the image shows. It must outlive the checks
    // that compare against it.
    Sprite hoverLook;
    button.spriteState.highlightedSprite = &hoverLook;
    auto& image = *button.GetSceneObject().GetComponent<Image>();
    // An empty optional reports that the mouse is outside the window. Without the UpdateHover call
    // the new position would not yet show in the button's state.
    auto hoverAt = [&](std::optional<Vector2> at) {
        Events().PointerHover(at);
        Events().UpdateHover();
    };
    struct Case {
        const char* what;
        std::optional<Vector2> at;
        bool highlighted;
    } cases[] = {
        {"over it", Vector2{600, 360}, true},
        {"off it", Vector2{900, 100}, false},
        {"over it again", Vector2{560, 340}, true},
        {"on the button over it", Vector2{700, 360}, false},
        {"back on it", Vector2{620, 360}, true},
        {"out of the window", std::nullopt, false},
    };
    // The cases share one button and run in order, so each one also checks that the highlight left
    // by the previous case is kept or dropped correctly.
    for (const Case& c : cases) {
        hoverAt(c.at);
        EXPECT_EQ(button.CurrentState() == SelectionState::Highlighted, c.highlighted) << c.what;
        EXPECT_EQ(image.ActiveSprite() == &hoverLook, c.highlighted) << c.what;
        EXPECT_EQ(image.Tint(),
                  c.highlighted ? button.colors.highlightedColor : button.colors.normalColor)
            << c.what;
    }
    EXPECT_EQ(cover.CurrentState(), SelectionState::Normal) << "the cover was left";

    // Highlights the button again first, so that the change to Normal below can be put down to the
    // finger.
    hoverAt(Vector2{600, 360});
    Events().PointerDown(1, {100, 100});  // a finger elsewhere: no mouse in use
    Events().UpdateHover();
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal) << "after a finger";
    Events().PointerUp(1, {100, 100});

    // The mouse pressing where it is also hovers there, and stays once the press is over.
    Click({600, 360});
    // No PointerHover is sent after the click, so the position used here has to come from the
    // click itself.
    Events().UpdateHover();
    EXPECT_EQ(button.CurrentState(), SelectionState::Highlighted) << "after a click";
    // Disabling takes effect at once: the state is read without another UpdateHover, and Disabled
    // wins over the highlight although the mouse has not moved.
    button.SetInteractable(false);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled) << "disabled under the mouse";
}

TEST_F(PointerTest, ADisabledButtonIgnoresPressesButStillCatchesThePointer) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    // Spans x 440..840 and y 260..460, which surrounds the front button completely. A press at the
    // centre would reach it if the front one let it through.
    Button& behind = MakeButton(canvas, "behind", {0, 0}, {400, 200});
    Button& front = MakeButton(canvas, "front", {0, 0}, {200, 100});
    int behindClicks = 0;
    int frontClicks = 0;
    behind.onClick.AddListener([&] { ++behindClicks; });
    front.onClick.AddListener([&] { ++frontClicks; });
    Graphic& frontImage = *front.GetSceneObject().GetComponent<Image>();

    front.SetInteractable(false);
    EXPECT_EQ(front.CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(frontImage.Tint(), front.colors.disabledColor);
    Events().PointerDown(0, {640, 360});
    EXPECT_FALSE(front.IsPressed());
    Events().PointerUp(0, {640, 360});
    EXPECT_EQ(frontClicks, 0);
    // The disabled button takes no click of its own, yet it still stops the press from falling
    // through to the one behind.
    EXPECT_EQ(behindClicks, 0);

    front.SetInteractable(true);
    Events().PointerDown(0, {640, 360});
    EXPECT_EQ(front.CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(frontImage.Tint(), front.colors.pressedColor);
    // Made non-interactable while held: the release does not click.
    front.SetInteractable(false);
    Events().PointerUp(0, {640, 360});
    EXPECT_EQ(frontClicks, 0);
    // Enabling it again must give the normal tint, not the pressed one it had when it was disabled
    // in mid-press. The click that follows counts once, so the abandoned press left nothing
    // behind.
    front.SetInteractable(true);
    EXPECT_EQ(frontImage.Tint(), front.colors.normalColor);
    Click({640, 360});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(PointerTest, TheTopmostTargetWinsAndSkippedObjectsLetThePointerThrough) {
    // The later canvas is made first but sorts higher; inside a canvas later siblings are on top.
    Canvas& overlay = MakeCanvas("overlay", 5);
    Canvas& main = MakeCanvas("main", 0);
    std::vector<std::string> clicked;
    // All three buttons get the same rectangle, so draw order alone decides which one a click
    // hits. The listener keeps the name as a pointer, which is fine for the string literals passed
    // here.
    auto button = [&](Canvas& canvas, const char* name) -> Button& {
        Button& b = MakeButton(canvas.GetSceneObject(), name, {0, 0}, {200, 100});
        b.onClick.AddListener([&clicked, name] { clicked.push_back(name); });
        return b;
    };
    Button& first = button(main, "first");
    Button& second = button(main, "second");
    Button& popup = button(overlay, "popup");
    (void)first;

    // The list runs from bottom to top. It holds one image per button, and "popup" comes last
    // although its canvas was made first, because 5 sorts above 0.
    std::vector<Graphic*> drawn = UiSystem::Get().DrawList();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn.front()->Name(), "first");
    EXPECT_EQ(drawn.back()->Name(), "popup");

    Click({640, 360});
    popup.GetSceneObject().SetActive(false);
    Click({640, 360});
    second.GetComponent<Image>()->raycastTarget = false;
    Click({640, 360});
    second.GetComponent<Image>()->raycastTarget = true;
    overlay.SetEnabled(false);
    Click({640, 360});
    // The entries follow the four clicks. "popup" is on top, hiding it uncovers "second", turning
    // off that image's raycastTarget lets the pointer through to "first", and turning it back on
    // makes "second" the target again.
    EXPECT_EQ(clicked, (std::vector<std::string>{"popup", "second", "first", "second"}));
}

TEST_F(PointerTest, ClickListsKeepSceneEntriesWhenCodeListenersAreRemoved) {
    Button& button = MakeButton(MakeCanvas().GetSceneObject(), "b", {0, 0}, {100, 100});
    std::vector<std::string> calls;
    // Persistent entries stand for those set up in the scene, and RemoveAllListeners leaves them
    // in place.
    button.onClick.AddPersistent([&] { calls.push_back("scene"); });
    // The token is the handle for removing this one listener later. "code 2" is added without
    // keeping its token, so it goes only with RemoveAllListeners.
    const std::uint64_t token = button.onClick.AddListener([&] { calls.push_back("code 1"); });
    button.onClick.AddListener([&] { calls.push_back("code 2"); });
    Click({640, 360});
    button.onClick.RemoveListener(token);
    Click({640, 360});
    button.onClick.RemoveAllListeners();
    Click({640, 360});
    // The three clicks make three, two and one calls, in the order the entries were added.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"scene", "code 1", "code 2", "scene", "code 2", "scene"}));
}

// A press-and-release reporter in the way the game builds one on top of the trigger.
class PressReporter final : public EventTrigger {
public:
    std::vector<bool> pressed;
    void OnPointerDown(PointerEventData& e) override {
        // Calling the base first keeps the trigger's own handling of the press, so the override
        // adds to it and does not replace it.
        EventTrigger::OnPointerDown(e);
        pressed.push_back(true);
    }
    void OnPointerUp(PointerEventData& e) override {
        EventTrigger::OnPointerUp(e);
        pressed.push_back(false);
    }
};

TEST_F(PointerTest, EventTriggerEntriesGetDownDragAndUpWithTheirPointer) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    // Spans x 20..620 and y 10..710, so every point of the gesture below stays inside it.
    SceneObject& area = MakeRect(canvas, "area", {-320, 0}, {600, 700}).GetSceneObject();
    // Gives the area a graphic for the pointer to hit, since a bare rectangle draws nothing.
    area.AddComponent<Image>();
    auto& trigger = area.AddComponent<PressReporter>();
    std::vector<std::string> log;
    // Builds a handler that writes lines such as "drag 130 from 100": the current x, then the x of
    // the press. The handler outlives this call, so it copies the label and refers only to the
    // log.
    auto record = [&](const char* what) {
        return [&log, what](PointerEventData& e) {
            log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) +
                          " from " + std::to_string(static_cast<int>(e.pressPosition.x)));
        };
    };
    trigger.EntryFor(EventTriggerType::PointerDown).AddPersistent(record("down"));
    trigger.EntryFor(EventTriggerType::Drag).AddPersistent(record("drag"));
    trigger.EntryFor(EventTriggerType::PointerUp).AddPersistent(record("up"));
    trigger.EntryFor(EventTriggerType::PointerClick).AddListener([&] { log.push_back("click"); });

    Events().PointerDown(0, {100, 300});
    Events().PointerMove(0, {105, 300});  // under the drag threshold
    Events().PointerMove(0, {130, 300});
    Events().PointerMove(0, {160, 310});
    Events().PointerUp(0, {160, 310});
    // The 5 pixel move is not reported, while the one to 130 starts the drag. The press position
    // stays at 100 throughout, and the release still counts as a click because it lands on the
    // object that took the press.
    EXPECT_EQ(log, (std::vector<std::string>{"down 100 from 100", "drag 130 from 100",
                                             "drag 160 from 100", "up 160 from 100", "click"}));
    EXPECT_EQ(trigger.pressed, (std::vector<bool>{true, false}));
}

TEST_F(PointerTest, EachFingerKeepsItsOwnPress) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    // The left button spans x 140..340 and the right one x 940..1140, which leaves the centre
    // empty for the third finger.
    Button& left = MakeButton(canvas, "left", {-400, 0}, {200, 200});
    Button& right = MakeButton(canvas, "right", {400, 0}, {200, 200});
    int leftClicks = 0;
    int rightClicks = 0;
    left.onClick.AddListener([&] { ++leftClicks; });
    right.onClick.AddListener([&] { ++rightClicks; });

    EXPECT_TRUE(Events().PointerDown(1, {240, 360}));
    EXPECT_TRUE(Events().PointerDown(2, {1040, 360}));
    EXPECT_FALSE(Events().PointerDown(3, {640, 360}));  // nothing there
    EXPECT_TRUE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());
    // Releasing finger 2 clicks the right button and must leave finger 1's press on the left one
    // untouched.
    Events().PointerUp(2, {1040, 360});
    EXPECT_TRUE(left.IsPressed());
    EXPECT_EQ(rightClicks, 1);
    // The left button holds this press but the release is over the right one, so neither click
    // count changes.
    Events().PointerUp(1, {1040, 360});  // released over the other button
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(rightClicks, 1);
    Events().PointerUp(3, {640, 360});
    // A pointer's record is dropped once it is released, so looking it up gives null.
    EXPECT_EQ(Events().Pointer(1), nullptr);
}

TEST_F(PointerTest, AHandlerThatDestroysItsButtonEndsThePressQuietly) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& closer = MakeButton(canvas, "closer", {0, 0}, {200, 100});
    // Destroys the button from inside its own click, while the release is still being handled. The
    // reference to it must not be used after that, which is why later checks go through the
    // canvas.
    closer.onClick.AddListener([&] { DestroyImmediate(closer.GetSceneObject()); });
    Click({640, 360});
    EXPECT_EQ(canvas.FindChild("closer"), nullptr);
    Click({640, 360});  // nothing there any more
    // Runs a full frame after the destruction, so that anything still holding on to the button
    // would be exercised.
    StepFrames(1);
}

TEST_F(PointerTest, TheMouseAndFingersTellWhichDeviceIsInUseBeforeTheHitTest) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& touchOnly = MakeButton(canvas, "touch only", {0, 0}, {200, 100});
    touchOnly.GetSceneObject().SetActive(false);
    int clicks = 0;
    touchOnly.onClick.AddListener([&] { ++clicks; });
    // What shows for touch shows at once, so the touch that brought it in can hit it.
    InputService().DeviceInUseChanged.Connect(
        [&](InputDevice d) { touchOnly.GetSceneObject().SetActive(d == InputDevice::Touch); });
    // The button starts hidden and the mouse does not show it, so this click finds nothing to
    // count.
    Click({640, 360}, 0);
    EXPECT_EQ(InputService().DeviceInUse(), InputDevice::KeyboardMouse);
    // Pointer 2 is a finger. The change of device is announced before the hit test, so the
    // listener shows the button in time for this same touch to click it.
    Click({640, 360}, 2);
    EXPECT_EQ(InputService().DeviceInUse(), InputDevice::Touch);
    EXPECT_EQ(clicks, 1);
    // The mouse hides the button again before its own press is tested, so the count stays at 1.
    Click({640, 360}, 0);
    EXPECT_EQ(InputService().DeviceInUse(), InputDevice::KeyboardMouse);
    EXPECT_FALSE(touchOnly.GetSceneObject().ActiveSelf());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
