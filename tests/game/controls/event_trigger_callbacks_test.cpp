/*
 * Exercises the component that reports presses and releases of the UI object it sits on.
 * MakeReporter puts it on the same object as a button, and the tests then send pointer events to
 * the button's place on the screen. Configured entries run before the Pressed subscribers, on the
 * way down and on the way up, and the button keeps its own click.
 */
#include <string>
#include <vector>

#include "engine/ui/UiTest.h"
#include "utils/EventTriggerCallbacks.h"

namespace vantry {

using namespace engine;

namespace {

class EventTriggerCallbacksTest : public vantry::test::UiTest {
protected:
    // A 200×100 button at the screen's centre with the reporter beside it.
    EventTriggerCallbacks& MakeReporter() {
        SceneObject& canvas = MakeCanvas().GetSceneObject();
        button_ = &MakeButton(canvas, "RotateLeft", {0, 0}, {200, 100});
        return button_->GetSceneObject().AddComponent<EventTriggerCallbacks>();
    }
    Button* button_ = nullptr;
};

TEST_F(EventTriggerCallbacksTest, ReportsDownAndUpAfterTheConfiguredEntries) {
    EventTriggerCallbacks& reporter = MakeReporter();
    std::vector<std::string> log;
    reporter.EntryFor(EventTriggerType::PointerDown).AddPersistent([&] {
        log.push_back("down entry");
    });
    reporter.EntryFor(EventTriggerType::PointerUp).AddPersistent([&] {
        log.push_back("up entry");
    });
    reporter.Pressed.Connect([&](EventTriggerCallbacks* sender, bool pressed) {
        EXPECT_EQ(sender, &reporter);
        log.push_back(pressed ? "pressed" : "released");
    });
    int clicks = 0;
    button_->onClick.AddListener([&] { ++clicks; });

    Events().PointerDown(1, {640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"down entry", "pressed"}));
    // The button spans 540 to 740 across and 310 to 410 up, so (700, 380) is still on it and the
    // release makes a click.
    Events().PointerMove(1, {700, 380});
    Events().PointerUp(1, {700, 380});
    EXPECT_EQ(log, (std::vector<std::string>{"down entry", "pressed", "up entry", "released"}));
    // The button beside it still takes its click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTriggerCallbacksTest, WithNoSubscriberOnlyTheEntriesRun) {
    EventTriggerCallbacks& reporter = MakeReporter();
    int entries = 0;
    reporter.EntryFor(EventTriggerType::PointerDown).AddPersistent([&] { ++entries; });
    reporter.EntryFor(EventTriggerType::PointerUp).AddPersistent([&] { ++entries; });
    Click({640, 360});
    // One click is a press and a release, so each entry adds one.
    EXPECT_EQ(entries, 2);
}

TEST_F(EventTriggerCallbacksTest, IsAGameBehaviourThatFindsItsButtonOnCreation) {
    EventTriggerCallbacks& reporter = MakeReporter();
    EXPECT_FALSE(reporter.IsBuiltIn());
    // No frame is stepped after the component is added, so the reference has to be filled on
    // creation and not on a first frame.
    EXPECT_EQ(reporter.button.Get(), button_);
}

}  // namespace

}  // namespace vantry
