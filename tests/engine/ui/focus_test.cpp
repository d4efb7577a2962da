// Keyboard and pad focus: the axes and "Submit" as the input system hands them over, through
// the user interface's own frame step.
#include <functional>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

class FocusTest : public vantry::test::UiTest {
protected:
    FocusTest() : keys(InputService().AddSource<ScriptedInput>()) {}
    ~FocusTest() override { Time::SetTimeScale(1.0f); }

    FocusNavigator& Focus() { return UiSystem::Get().Focus(); }
    Selectable* Focused() { return Focus().Focused(); }

    // One tap of a direction: a frame held, a frame let go.
    void Tap(MoveDirection d) {
        const bool horizontal = d == MoveDirection::Left || d == MoveDirection::Right;
        const float value = d == MoveDirection::Right || d == MoveDirection::Up ? 1.0f : -1.0f;
        const std::string_view axis = horizontal ? InputNames::Horizontal : InputNames::Vertical;
        keys.SetAxis(axis, value);
        StepFrames(1);
        keys.SetAxis(axis, 0.0f);
        StepFrames(1);
    }
    void PressSubmit() {
        keys.Press(InputNames::Submit);
        StepFrames(1);
        keys.Release(InputNames::Submit);
        StepFrames(1);
    }
    // A 3×3 grid of 100×60 buttons, 200 apart across and 120 apart down, round the centre;
    // named by row and column ("b11" in the middle).
    std::vector<Button*> Grid(SceneObject& canvas) {
        std::vector<Button*> grid;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const std::string name = "b" + std::to_string(row) + std::to_string(column);
                grid.push_back(&MakeButton(canvas, name.c_str(),
                                           {200.0f * (column - 1), 120.0f * (1 - row)}, {100, 60}));
            }
        }
        return grid;
    }

    ScriptedInput& keys;
};

TEST_F(FocusTest, TheFirstKeyOnlyShowsTheFocusThenArrowsFollowRowsAndColumns) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    std::vector<Button*> grid = Grid(canvas);
    int clicks = 0;
    for (Button* b : grid)
        b->onClick.AddListener([&] { ++clicks; });
    StepFrames(1);
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FALSE(Focus().Outline());

    PressSubmit();  // into view, on the button nearest the centre; nothing pressed unseen
    ASSERT_EQ(Focused(), grid[4]);
    EXPECT_TRUE(Focus().IsShown());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(grid[4]->CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(grid[3]->CurrentState(), SelectionState::Normal);

    const struct {
        MoveDirection move;
        const char* to;
    } moves[] = {
        {MoveDirection::Right, "b12"}, {MoveDirection::Right, "b12"},  // nothing further right
        {MoveDirection::Up, "b02"},    {MoveDirection::Left, "b01"},  {MoveDirection::Left, "b00"},
        {MoveDirection::Down, "b10"},  {MoveDirection::Down, "b20"},  {MoveDirection::Right, "b21"},
    };
    for (const auto& m : moves) {
        Tap(m.move);
        ASSERT_NE(Focused(), nullptr);
        EXPECT_EQ(Focused()->GetSceneObject().Name(), m.to);
    }
    EXPECT_EQ(grid[7]->CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(grid[4]->CurrentState(), SelectionState::Normal);
}

// Two answers side by side with a smaller button above between them, as a dialog has: across
// goes to the other answer, however near the one above is.
TEST_F(FocusTest, AWidgetInLineComesBeforeANearerOneAskew) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& no = MakeButton(canvas, "no", {-160, -60}, {280, 70});
    Button& yes = MakeButton(canvas, "yes", {160, -60}, {280, 70});
    Button& more = MakeButton(canvas, "more", {0, 30}, {300, 50});
    StepFrames(1);
    ASSERT_TRUE(Focus().SetFocus(no));
    PressSubmit();
    Tap(MoveDirection::Right);
    EXPECT_EQ(Focused(), &yes);
    Tap(MoveDirection::Up);
    EXPECT_EQ(Focused(), &more);
    Tap(MoveDirection::Right);  // nothing in line: the nearest ahead
    EXPECT_EQ(Focused(), &yes);
}

TEST_F(FocusTest, SubmitRaisesTheClickListAPointerClickRaises) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& button = MakeButton(canvas, "button", {0, 0}, {200, 100});
    int fromData = 0;
    int fromCode = 0;
    button.onClick.AddPersistent([&] { ++fromData; });
    button.onClick.AddListener([&] { ++fromCode; });
    StepFrames(1);
    PressSubmit();  // shows the focus
    PressSubmit();
    EXPECT_EQ(fromData, 1);
    EXPECT_EQ(fromCode, 1);
    // Held down, Submit presses once; a press needs a new push.
    keys.Press(InputNames::Submit);
    StepFrames(5);
    keys.Release(InputNames::Submit);
    StepFrames(1);
    EXPECT_EQ(fromCode, 2);
    Click({640, 360});
    EXPECT_EQ(fromCode, 3);
}

TEST_F(FocusTest, OnlyWhatAPointerCouldPressNowTakesTheFocus) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& plain = MakeButton(canvas, "plain", {0, 0}, {100, 60});
    Button& disabled = MakeButton(canvas, "disabled", {-300, 0}, {100, 60});
    disabled.SetInteractable(false);
    Button& hidden = MakeButton(canvas, "hidden", {-450, 0}, {100, 60});
    hidden.GetSceneObject().SetActive(false);
    Button& offScreen = MakeButton(canvas, "off screen", {900, 0}, {100, 60});
    Button& keyOnly = MakeButton(canvas, "pause", {300, 200}, {100, 60});
    keyOnly.navigation.mode = NavigationMode::None;
    Button& covered = MakeButton(canvas, "covered", {300, 0}, {100, 60});
    Button& halfCovered = MakeButton(canvas, "half covered", {0, -200}, {100, 60});
    // Later siblings are on top: a panel over the whole of one button and the left half of
    // another.
    SceneObject& cover = MakeRect(canvas, "cover", {300, 0}, {140, 100}).GetSceneObject();
    cover.AddComponent<Image>();
    SceneObject& half = MakeRect(canvas, "half", {-30, -200}, {60, 80}).GetSceneObject();
    half.AddComponent<Image>();
    // Text that lets the pointer through covers nothing.
    SceneObject& label = MakeRect(canvas, "label", {0, 0}, {200, 200}).GetSceneObject();
    label.AddComponent<Image>().raycastTarget = false;
    StepFrames(1);

    std::vector<std::string> names;
    for (Selectable* s : Focus().Focusables())
        names.push_back(s->GetSceneObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"plain", "half covered"}));
    EXPECT_FALSE(Focus().SetFocus(covered));
    EXPECT_FALSE(Focus().SetFocus(disabled));
    EXPECT_FALSE(Focus().SetFocus(offScreen));
    EXPECT_FALSE(Focus().SetFocus(keyOnly));
    EXPECT_TRUE(Focus().SetFocus(halfCovered));
    EXPECT_TRUE(Focus().SetFocus(plain));
}

// A dialog whose full-screen shade keeps the pointer off the screen under it keeps the focus
// off it too; when it closes, the focus goes back where it was.
TEST_F(FocusTest, ADialogTakesTheFocusAndGivesItBackWhenItCloses) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    std::vector<Button*> grid = Grid(canvas);
    SceneObject& dialog = MakeRect(canvas, "dialog", {0, 0}, {1280, 720}).GetSceneObject();
    dialog.AddComponent<Image>().color = {0, 0, 0, 0.6f};
    Button& no = MakeButton(dialog, "no", {-120, 0}, {160, 80});
    Button& yes = MakeButton(dialog, "yes", {120, 0}, {160, 80});
    dialog.SetActive(false);
    bool closed = false;
    no.onClick.AddListener([&] {
        dialog.SetActive(false);
        closed = true;
    });
    grid[2]->onClick.AddListener([&] { dialog.SetActive(true); });
    StepFrames(1);

    PressSubmit();
    Tap(MoveDirection::Up);
    Tap(MoveDirection::Right);
    ASSERT_EQ(Focused(), grid[2]);
    PressSubmit();  // opens the dialog
    StepFrames(1);
    ASSERT_TRUE(dialog.ActiveSelf());
    EXPECT_TRUE(Focused() == &no || Focused() == &yes);
    for (MoveDirection d : {MoveDirection::Up, MoveDirection::Down, MoveDirection::Left}) {
        Tap(d);
        ASSERT_NE(Focused(), nullptr);
        EXPECT_EQ(&Focused()->GetSceneObject().Parent()->GetTransform(), &dialog.GetTransform())
            << "nothing under the shade";
    }
    EXPECT_EQ(Focused(), &no);
    PressSubmit();
    EXPECT_TRUE(closed);
    StepFrames(1);
    EXPECT_EQ(Focused(), grid[2]) << "back on the button that opened it";
}

TEST_F(FocusTest, ANewScreenPutsTheFocusOnItsDefaultElseNearTheCentre) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    SceneObject& first = MakeRect(canvas, "first", {0, 0}, {1280, 720}).GetSceneObject();
    Button& back = MakeButton(first, "back", {-560, 300}, {100, 80});
    Button& middle = MakeButton(first, "middle", {0, 0}, {100, 80});
    SceneObject& second = MakeRect(canvas, "second", {0, 0}, {1280, 720}).GetSceneObject();
    MakeButton(second, "back2", {-560, 300}, {100, 80});
    MakeButton(second, "centre2", {0, 20}, {100, 80});
    Button& play = MakeButton(second, "play", {0, -200}, {100, 80});
    play.defaultFocus = true;
    second.SetActive(false);
    StepFrames(1);
    PressSubmit();
    EXPECT_EQ(Focused(), &middle);

    first.SetActive(false);
    second.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Focused(), &play);
    (void)back;
}

TEST_F(FocusTest, ExplicitNeighboursAreFollowedAndNothingElse) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    std::vector<Button*> grid = Grid(canvas);
    Button& middle = *grid[4];
    middle.navigation.mode = NavigationMode::Explicit;
    middle.navigation.selectOnRight = grid[0];  // a wrap of the game's choosing
    middle.navigation.selectOnUp = grid[8];
    grid[8]->SetInteractable(false);
    StepFrames(1);
    PressSubmit();
    ASSERT_EQ(Focused(), &middle);
    Tap(MoveDirection::Up);  // its neighbour that way cannot be pressed
    EXPECT_EQ(Focused(), &middle);
    Tap(MoveDirection::Left);  // none named
    EXPECT_EQ(Focused(), &middle);
    Tap(MoveDirection::Right);
    EXPECT_EQ(Focused(), grid[0]);
}

TEST_F(FocusTest, AHeldDirectionRepeatsInRealTimeAlsoWhilePaused) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    std::vector<Button*> row;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "r" + std::to_string(i);
        row.push_back(&MakeButton(canvas, name.c_str(), {-560.0f + 160.0f * i, 0.0f}, {100, 60}));
    }
    StepFrames(1);
    ASSERT_TRUE(Focus().SetFocus(*row[0]));
    PressSubmit();  // into view
    ASSERT_EQ(Focused(), row[0]);
    Time::SetTimeScale(0.0f);

    auto index = [&] {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (Focused() == row[i]) return static_cast<int>(i);
        }
        return -1;
    };
    keys.SetAxis(InputNames::Horizontal, 1.0f);
    StepFrames(1, 0.05f);
    EXPECT_EQ(index(), 1) << "at once";
    StepFrames(7, 0.05f);  // 0.35 s in
    EXPECT_EQ(index(), 1) << "not before the repeat delay";
    StepFrames(1, 0.05f);  // 0.40 s
    EXPECT_EQ(index(), 2);
    StepFrames(5, 0.05f);  // 0.65 s: repeats at 0.52 and 0.64
    EXPECT_EQ(index(), 4);
    keys.SetAxis(InputNames::Horizontal, 0.0f);
    StepFrames(20, 0.05f);
    EXPECT_EQ(index(), 4);
}

// Keys come as buttons too: a tap that is down and up again between two frames still moves the
// focus, once; a held one repeats as the stick does.
TEST_F(FocusTest, AKeyTapShorterThanAFrameMovesOnce) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    std::vector<Button*> grid = Grid(canvas);
    StepFrames(1);
    PressSubmit();
    ASSERT_EQ(Focused(), grid[4]);
    keys.Press(InputNames::NavigateRight);
    keys.Release(InputNames::NavigateRight);
    StepFrames(3);
    EXPECT_EQ(Focused(), grid[5]);
    keys.Press(InputNames::NavigateDown);
    StepFrames(1);
    EXPECT_EQ(Focused(), grid[8]);
    StepFrames(40);  // held past the repeat delay: nothing further down
    keys.Release(InputNames::NavigateDown);
    StepFrames(1);
    EXPECT_EQ(Focused(), grid[8]);
    keys.Press(InputNames::NavigateLeft);
    StepFrames(30);  // 0.5 s: the first step and one repeat
    keys.Release(InputNames::NavigateLeft);
    StepFrames(1);
    EXPECT_EQ(Focused(), grid[6]);
}

// What hears of "Submit" holding its object down, as a turn button would.
class HoldProbe final : public Behaviour, public ISubmitHoldHandler {
public:
    std::vector<bool> heard;
    void OnSubmitHold(bool held) override { heard.push_back(held); }
};

// "Submit" held holds the focused widget down until the key is let go, the focus moves away or
// the widget goes; each ends the hold once.
TEST_F(FocusTest, AHeldSubmitHoldsTheFocusedWidgetDownUntilItEnds) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    std::vector<Button*> grid = Grid(canvas);
    HoldProbe& probe = grid[4]->GetSceneObject().AddComponent<HoldProbe>();
    int clicks = 0;
    grid[4]->onClick.AddListener([&] { ++clicks; });
    StepFrames(1);
    PressSubmit();  // into view only
    ASSERT_EQ(Focused(), grid[4]);
    ASSERT_TRUE(probe.heard.empty());

    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"let go", [&] { keys.Release(InputNames::Submit); }},
        {"the focus moved",
         [&] {
             keys.SetAxis(InputNames::Horizontal, 1.0f);
             StepFrames(1);
             keys.SetAxis(InputNames::Horizontal, 0.0f);
         }},
        {"the widget hidden", [&] { grid[4]->GetSceneObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid[4]->GetSceneObject().SetActive(true);
        ASSERT_TRUE(Focus().SetFocus(*grid[4]));
        probe.heard.clear();
        const int clicksBefore = clicks;
        keys.Press(InputNames::Submit);
        StepFrames(4);
        EXPECT_EQ(clicks, clicksBefore + 1) << "the press clicks once";
        EXPECT_EQ(Focus().SubmitHeld(), grid[4]);
        EXPECT_EQ(grid[4]->CurrentState(), SelectionState::Pressed);
        EXPECT_EQ(probe.heard, std::vector<bool>{true});
        c.end();
        StepFrames(2);
        keys.Release(InputNames::Submit);
        StepFrames(2);
        EXPECT_EQ(Focus().SubmitHeld(), nullptr);
        EXPECT_NE(grid[4]->CurrentState(), SelectionState::Pressed);
        // A hidden object's handlers hear nothing, as with a pointer.
        const std::vector<bool> heard = grid[4]->GetSceneObject().ActiveSelf()
                                            ? std::vector<bool>{true, false}
                                            : std::vector<bool>{true};
        EXPECT_EQ(probe.heard, heard);
    }
    grid[4]->GetSceneObject().SetActive(true);
    ASSERT_TRUE(Focus().SetFocus(*grid[4]));
    StepFrames(1);

    // A tap within one frame is a hold begun and ended at once.
    probe.heard.clear();
    keys.Press(InputNames::Submit);
    keys.Release(InputNames::Submit);
    StepFrames(2);
    EXPECT_EQ(probe.heard, (std::vector<bool>{true, false}));

    // A press that closes its own screen holds nothing.
    probe.heard.clear();
    grid[4]->onClick.AddListener([&] { grid[4]->GetSceneObject().SetActive(false); });
    keys.Press(InputNames::Submit);
    StepFrames(3);
    EXPECT_EQ(Focus().SubmitHeld(), nullptr);
    EXPECT_TRUE(probe.heard.empty());
    keys.Release(InputNames::Submit);
    StepFrames(1);
}

TEST_F(FocusTest, APointerPressHidesTheFocusAndMovesItToWhatItPressed) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    std::vector<Button*> grid = Grid(canvas);
    int clicks = 0;
    grid[0]->onClick.AddListener([&] { ++clicks; });
    StepFrames(1);
    PressSubmit();
    ASSERT_TRUE(Focus().IsShown());
    Click(grid[0]->GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Focus().IsShown());
    EXPECT_FALSE(Focus().Outline());
    EXPECT_EQ(grid[0]->CurrentState(), SelectionState::Normal);
    Tap(MoveDirection::Right);  // only shows it again, where the pointer left it
    EXPECT_TRUE(Focus().IsShown());
    EXPECT_EQ(Focused(), grid[0]);
    ASSERT_TRUE(Focus().Outline());
    EXPECT_EQ(Focus().Outline()->localRect.Size(), Vector2(100, 60));
    Tap(MoveDirection::Right);
    EXPECT_EQ(Focused(), grid[1]);
}

TEST_F(FocusTest, ASliderTakesMovesAlongItAndPassesMovesAcrossIt) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Button& above = MakeButton(canvas, "above", {0, 150}, {200, 60});
    SceneObject& o = MakeRect(canvas, "slider", {0, 0}, {400, 40}).GetSceneObject();
    o.AddComponent<Image>();
    auto& slider = o.AddComponent<Slider>();
    slider.SetValue(0.5f);
    SceneObject& v = MakeRect(canvas, "vertical", {400, 0}, {40, 300}).GetSceneObject();
    v.AddComponent<Image>();
    auto& whole = v.AddComponent<Slider>();
    whole.direction = SliderDirection::TopToBottom;
    whole.SetMaxValue(10.0f);
    whole.SetWholeNumbers(true);
    StepFrames(1);
    ASSERT_TRUE(Focus().SetFocus(slider));
    PressSubmit();

    Tap(MoveDirection::Right);
    EXPECT_NEAR(slider.Value(), 0.6f, 1e-5f);
    Tap(MoveDirection::Left);
    Tap(MoveDirection::Left);
    EXPECT_NEAR(slider.Value(), 0.4f, 1e-5f);
    EXPECT_EQ(Focused(), &slider);
    Tap(MoveDirection::Up);
    EXPECT_EQ(Focused(), &above);

    ASSERT_TRUE(Focus().SetFocus(whole));
    Tap(MoveDirection::Down);  // top to bottom: down is towards the maximum
    Tap(MoveDirection::Down);
    EXPECT_EQ(whole.Value(), 2.0f);
    Tap(MoveDirection::Up);
    EXPECT_EQ(whole.Value(), 1.0f);
    Tap(MoveDirection::Left);
    EXPECT_EQ(Focused(), &slider);
}

}  // namespace
