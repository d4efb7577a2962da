/*
 * Drives menu screens through their buttons' events and through the back key, and checks which
 * panels are active, what the controller's static call stack holds and in what order the screens
 * announce themselves. Screens and controller are put together inside a BuildScope, which lets
 * their fields be filled after the components are added; once the scope has closed, the start
 * screen is already open without a frame being stepped. Each test then clicks and compares the
 * stack, bottom first, and the journal with the expected names. Since the stack is static, it
 * outlives a single controller, and two of the tests deal with that directly.
 */
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/MenuBackKey.h"
#include "menu/NavigationController.h"
#include "menu/NavigationElement.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

// Screens made by hand, each with an open button, reporting what they announce to one journal.
class NavigationTest : public EngineTest {
protected:
    // The panel is what opening shows. The Open button hangs beside it under the holder, not
    // inside it, so hiding the panel leaves the button alone.
    template <class Screen = NavigationElement>
    Screen& MakeScreen(const std::string& name, bool closeAll) {
        engine::SceneObject& holder = ActiveScene().CreateObject(name);
        auto& screen = holder.AddComponent<Screen>();
        engine::SceneObject& panel = holder.CreateChild("Panel");
        // Hidden from the outset, so a Close that reaches a screen not yet opened finds nothing to
        // close and announces nothing.
        panel.SetActive(false);
        screen.element = &panel;
        screen.closeAllOtherWindows = closeAll;
        screen.openButtons.push_back(&holder.CreateChild("Open").AddComponent<engine::Button>());
        // The condition depends on the template argument, so for a plain NavigationElement the
        // branch is dropped at compile time and backButton need not exist there. The button goes
        // inside the panel and is hidden along with it.
        if constexpr (std::is_same_v<Screen, BackButtonNavigationElement>) {
            screen.backButton = &panel.CreateChild("Back").AddComponent<engine::Button>();
        }
        // The name is captured by copy: the parameter refers to a temporary made from the caller's
        // literal, which is gone by the time the handler runs.
        screen.ElementOpened.Connect([this, name] { journal.push_back(name + " opened"); });
        screen.ElementClosed.Connect([this, name] { journal.push_back(name + " closed"); });
        return screen;
    }
    // To be called while a BuildScope is open, as startElement is set only after the component has
    // been added.
    NavigationController& MakeController(NavigationElement& start) {
        auto& controller =
            ActiveScene().CreateObject("Navigation").AddComponent<NavigationController>();
        controller.startElement = &start;
        return controller;
    }
    // Raises the event directly, with no pointer and no hit test, so most tests here need neither
    // canvas nor layout.
    static void ClickOpen(NavigationElement& screen) { screen.openButtons[0]->onClick.Invoke(); }
    static void ClickBack(BackButtonNavigationElement& screen) {
        screen.backButton->onClick.Invoke();
    }
    // Bottom first: {"S", "A"} means that A is on top and Back leads to S.
    static std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (const auto& screen : NavigationController::elementCallStack)
            names.push_back(screen->Name());
        return names;
    }

    // One list for all screens, so the order between two screens can be checked, such as the old
    // one closing before the new one opens.
    std::vector<std::string> journal;
};

using Names = std::vector<std::string>;

TEST_F(NavigationTest, StartingTheMenuOpensTheStartScreenAloneOnTheStack) {
    NavigationElement* start = nullptr;
    {
        engine::BuildScope build;
        start = &MakeScreen("S", true);
        MakeScreen("A", true);
        MakeController(*start);
    }
    EXPECT_TRUE(start->IsOpen());
    EXPECT_EQ(Stack(), Names{"S"});
    // S was closed already, so only its opening is announced.
    EXPECT_EQ(journal, Names{"S opened"});
    // A is listed although it has not been opened; the stack above holds S alone.
    EXPECT_EQ(NavigationController::allNavigationElements.size(), 2u);
}

TEST_F(NavigationTest, OpeningAScreenReplacesTheStartScreenAndBackReturnsToIt) {
    NavigationElement* start = nullptr;
    BackButtonNavigationElement* a = nullptr;
    {
        engine::BuildScope build;
        start = &MakeScreen("S", true);
        a = &MakeScreen<BackButtonNavigationElement>("A", true);
        MakeController(*start);
    }
    // Start-up has already written "S opened"; clearing it leaves the effect of one click to
    // compare.
    journal.clear();
    ClickOpen(*a);
    // The extra parentheses keep the preprocessor from taking the comma inside the braces for one
    // between macro arguments.
    EXPECT_EQ(journal, (Names{"S closed", "A opened"}));
    EXPECT_FALSE(start->IsOpen());
    EXPECT_TRUE(a->IsOpen());
    // S is closed yet stays below A on the stack, which is how Back finds the screen to return to.
    EXPECT_EQ(Stack(), (Names{"S", "A"}));

    journal.clear();
    ClickBack(*a);
    EXPECT_EQ(journal, (Names{"A closed", "S opened"}));
    EXPECT_TRUE(start->IsOpen());
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(Stack(), Names{"S"});
    EXPECT_EQ(a->backButton->onClick.ListenerCount(), 1u) << "each opening replaces the handler";
}

TEST_F(NavigationTest, BackWalksDownNestedScreensOneAtATimeAndStopsAtTheStart) {
    NavigationElement* start = nullptr;
    BackButtonNavigationElement* a = nullptr;
    BackButtonNavigationElement* b = nullptr;
    {
        engine::BuildScope build;
        start = &MakeScreen("S", true);
        a = &MakeScreen<BackButtonNavigationElement>("A", true);
        b = &MakeScreen<BackButtonNavigationElement>("B", true);
        MakeController(*start);
    }
    ClickOpen(*a);
    ClickOpen(*b);
    EXPECT_EQ(Stack(), (Names{"S", "A", "B"}));
    // B comes off the stack and A is opened again. If that pushed A a second time, the stack would
    // be {S, A, A} and the next Back would lead from A to A.
    ClickBack(*b);
    EXPECT_TRUE(a->IsOpen());
    EXPECT_EQ(Stack(), (Names{"S", "A"})) << "the screen returned to stands once";
    ClickBack(*a);
    EXPECT_TRUE(start->IsOpen());
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(Stack(), Names{"S"});

    // Nothing below the start screen: Back stays where it is.
    EXPECT_EQ(NavigationController::BackMenuElement(), nullptr);
    // The null result comes without a pop, so the start screen keeps its place.
    EXPECT_EQ(Stack(), Names{"S"});
}

// There is no controller here: a screen opens and closes without one.
TEST_F(NavigationTest, ClosingAClosedScreenAnnouncesNothing) {
    NavigationElement* a = nullptr;
    {
        engine::BuildScope build;
        a = &MakeScreen("A", false);
    }
    a->Close();
    EXPECT_TRUE(journal.empty());
    a->Open();
    a->Close();
    EXPECT_EQ(journal, (Names{"A opened", "A closed"}));
    EXPECT_FALSE(a->element->ActiveSelf());
}

// The order inside Open is seen from two sides: a handler on the overlay samples whether the panel
// of S is already active, and the journal shows the overlay's announcement ahead of that of S.
TEST_F(NavigationTest, AScreenOpenedAlongOpensAfterThePanelAndBeforeTheAnnouncement) {
    NavigationElement* s = nullptr;
    NavigationElement* overlay = nullptr;
    {
        engine::BuildScope build;
        s = &MakeScreen("S", true);
        overlay = &MakeScreen("Overlay", false);
        s->otherNavigationElementsToOpen.push_back(overlay);
    }
    // Starts false, so the test also fails if the overlay is not opened at all.
    bool panelShownFirst = false;
    overlay->ElementOpened.Connect([&] { panelShownFirst = s->IsOpen(); });
    journal.clear();
    // The stack is static and no controller is made here to start a fresh one, so the test empties
    // it itself.
    NavigationController::elementCallStack.clear();
    s->Open();
    EXPECT_TRUE(panelShownFirst);
    EXPECT_EQ(journal, (Names{"Overlay opened", "S opened"}));
    EXPECT_EQ(Stack(), Names{"S"}) << "a screen that closes nothing never enters the stack";
}

TEST_F(NavigationTest, EveryClickOpensTheScreenAgain) {
    NavigationElement* start = nullptr;
    NavigationElement* a = nullptr;
    NavigationElement* popup = nullptr;
    {
        engine::BuildScope build;
        start = &MakeScreen("S", true);
        a = &MakeScreen("A", true);
        popup = &MakeScreen("Popup", false);
        MakeController(*start);
    }
    ClickOpen(*a);
    journal.clear();
    // A click on an open screen is not ignored. A is closed along with the others and opened
    // again, while S, closed already, stays silent; the stack does not grow.
    ClickOpen(*a);
    EXPECT_EQ(journal, (Names{"A closed", "A opened"}));
    EXPECT_EQ(Stack(), (Names{"S", "A"}));

    journal.clear();
    ClickOpen(*popup);
    ClickOpen(*popup);
    // The popup closes nothing, not even itself, so two clicks give two openings with no closing
    // between them.
    EXPECT_EQ(journal, (Names{"Popup opened", "Popup opened"}));
    EXPECT_TRUE(a->IsOpen()) << "a screen that closes nothing opens over the others";
}

TEST_F(NavigationTest, ANewControllerStartsANewStackAndList) {
    NavigationElement* start = nullptr;
    BackButtonNavigationElement* a = nullptr;
    {
        engine::BuildScope build;
        start = &MakeScreen("S", true);
        a = &MakeScreen<BackButtonNavigationElement>("A", true);
        MakeController(*start);
    }
    ClickOpen(*a);
    {
        // The screens stay and only a second controller is added. Its start-up drops the {S, A}
        // left by the first, closes A and opens S.
        engine::BuildScope build;
        MakeController(*start);
    }
    EXPECT_EQ(Stack(), Names{"S"});
    EXPECT_TRUE(start->IsOpen());
    EXPECT_FALSE(a->IsOpen());
}

// The back key presses what the player would: an open overlay's close button first, else the
// back button of the screen on top, else (on the start screen) its last button, the Quit; and
// only what a pointer could press now.
TEST_F(NavigationTest, TheBackKeyClosesTheOverlayFirstThenGoesBackThenQuits) {
    auto& script = InputService().AddSource<engine::ScriptedInput>();
    engine::UiSystem::Get().SetScreenSize({1280.0f, 720.0f});
    NavigationElement* start = nullptr;
    BackButtonNavigationElement* a = nullptr;
    engine::SceneObject* overlay = nullptr;
    engine::SceneObject* cover = nullptr;
    int overlayClosed = 0;
    int quits = 0;
    {
        engine::BuildScope build;
        engine::SceneObject& canvas = ActiveScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // Five buttons are placed in a row, 100 wide and 150 apart, with centres from -500 to 100.
        // The leftmost edge, -550, is still inside half the screen width of 640.
        float x = -500.0f;
        // Each button where no other is, so a pointer could press it.
        auto place = [&x](engine::Button& button) {
            auto& rect = engine::RectTransform::Require(button.GetSceneObject());
            rect.PlaceAt({0.5f, 0.5f}, {x, 0.0f}, {100.0f, 100.0f});
            button.GetSceneObject().AddComponent<engine::Image>();
            x += 150.0f;
        };
        start = &MakeScreen("S", true);
        a = &MakeScreen<BackButtonNavigationElement>("A", true);
        // The list needs one element type, hence the cast of the derived pointer to the base.
        for (NavigationElement* screen : {start, static_cast<NavigationElement*>(a)}) {
            // MakeScreen leaves its holders at the top of the scene; they have to move under the
            // canvas to be laid out. Holder and panel both fill their parent, so place counts from
            // the same centre for each button, however deep it is nested.
            screen->GetSceneObject().SetParent(&canvas);
            engine::RectTransform::Require(screen->GetSceneObject()).FillParent();
            engine::RectTransform::Require(*screen->element).FillParent();
            place(*screen->openButtons[0]);
        }
        place(*a->backButton);
        // Quit is part of the start screen's panel, so it is hidden while A is open.
        engine::Button& quit = start->element->CreateChild("Quit").AddComponent<engine::Button>();
        place(quit);
        quit.onClick.AddListener([&] { ++quits; });
        overlay = &canvas.CreateChild("Overlay");
        engine::RectTransform::Require(*overlay).FillParent();
        auto& close = overlay->CreateChild("Close").AddComponent<engine::Button>();
        place(close);
        // Hiding the overlay is what lets the next key press get past this button to the back
        // button of A.
        close.onClick.AddListener([&] {
            ++overlayClosed;
            overlay->SetActive(false);
        });
        // A dialog of someone else's over everything, hidden for now.
        cover = &canvas.CreateChild("Dialog");
        // It fills the canvas and is the last of its children, so while active it lies over all
        // the buttons.
        engine::RectTransform::Require(*cover).FillParent();
        cover->AddComponent<engine::Image>();
        cover->SetActive(false);
        auto& key = ActiveScene().CreateObject("BackKey").AddComponent<MenuBackKey>();
        key.overlayCloseButtons.push_back(&close);
        key.lastButton = &quit;
        MakeController(*start);
    }
    // One frame down and one frame up make each call a fresh press; without the release the next
    // call would find the key still held.
    auto press = [&] {
        script.Press(engine::InputNames::Cancel);
        StepFrames(1);
        script.Release(engine::InputNames::Cancel);
        StepFrames(1);
    };
    ClickOpen(*a);
    cover->SetActive(true);
    press();  // nothing under the dialog takes the key
    EXPECT_EQ(overlayClosed, 0);
    cover->SetActive(false);
    // Nothing has changed since the last press except that the dialog is gone, so it was the
    // dialog that held the key back.
    press();
    EXPECT_EQ(overlayClosed, 1);
    EXPECT_TRUE(a->IsOpen());
    press();
    EXPECT_TRUE(start->IsOpen());
    EXPECT_EQ(Stack(), Names{"S"});
    EXPECT_EQ(quits, 0);
    press();  // the start screen has no back button: its last button
    EXPECT_TRUE(start->IsOpen());
    EXPECT_EQ(quits, 1);
    // The overlay's close button is still in the key's list, but being hidden it is not pressed
    // again.
    EXPECT_EQ(overlayClosed, 1);
}

}  // namespace
}  // namespace vantry::test
