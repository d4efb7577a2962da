// The mission's display at several window shapes: every control on screen, pressable where it is
// drawn, and nothing on top of anything else.
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GUIComboCounter.h"
#include "game/GameMessage.h"
#include "game/HUDController.h"
#include "game/Tutorial.h"
#include "support/MissionFixture.h"
#include "world/MapController.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

// The rectangle is in screen pixels after canvas scaling, so widgets under different parents can
// be compared directly.
Rect ScreenRectOf(SceneObject& o) {
    return engine::RectTransform::Require(o).ScreenRect();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting at x = 10 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
    // A hundredth of a pixel absorbs the rounding that comes from scaling the layout, so a widget
    // lying exactly on the edge still counts as inside.
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The graphic under the point may be a child of the control, so the walk goes up through its
// parents until it meets the object. A point that hits nothing, or hits something drawn over the
// control, gives false.
bool HitsObject(const Vector2& at, const SceneObject& object) {
    const engine::Graphic* hit = engine::UiSystem::Get().Raycast(at);
    for (const SceneObject* o = hit ? &hit->GetSceneObject() : nullptr; o; o = o->Parent()) {
        if (o == &object) return true;
    }
    return false;
}

// Brings the mission's display to its fullest state, then lays it out for the screen size given as
// the test's parameter. Controls have to be pressable as well as visible, while Readouts only have
// to be visible and clear of the rest.
class HudLayoutTest : public MissionTest, public testing::WithParamInterface<Vector2> {
protected:
    void SetUp() override {
        Build(OneMission("LevelKill", R"("needKills": 5)"));
        StepFrames(1);
        CloseMessage();
        // Everything the display can show at once: touch controls, the jetpack, a count-down,
        // the speed button and the tutorial's next-step button.
        InputService().UseDevice(engine::InputDevice::Touch);
        rig.player->EnableJetpack();
        rig.hud->levelTimerText->GetSceneObject().SetActive(true);
        rig.speedButton->SetActive(true);
        rig.nextStepButton->GetSceneObject().SetActive(true);
        // The size comes after the widgets are switched on. The frame lets the display's own parts
        // react to both, and the explicit layout pass makes the rectangles current for tests that
        // read them straight away.
        engine::UiSystem::Get().SetScreenSize(GetParam());
        StepFrames(1);
        engine::UiSystem::Get().UpdateLayout();
    }
    std::vector<std::pair<std::string, SceneObject*>> Controls() {
        return {
            {"pause", &rig.pauseButton->GetSceneObject()},
            {"map", &rig.map->openButton->GetSceneObject()},
            {"speed", rig.speedButton.Get()},
            {"next step", &rig.nextStepButton->GetSceneObject()},
            {"attack", ActiveScene().Find("AttackButton", true)},
            {"jump", ActiveScene().Find("JumpButton", true)},
            {"fly", ActiveScene().Find("FlyButton", true)},
        };
    }
    // Objects looked up by name can come back null, so the test using these lists asserts on each
    // pointer before it reads a rectangle.
    std::vector<std::pair<std::string, SceneObject*>> Readouts() {
        return {
            {"coins", ActiveScene().Find("Coins", true)},
            {"life", ActiveScene().Find("Life", true)},
            {"mission line", &rig.hud->levelStateText->GetSceneObject()},
            {"score", ActiveScene().Find("Score", true)},
            {"timer", &rig.hud->levelTimerText->GetSceneObject()},
            {"combo", rig.combo->comboHitGameobject.Get()},
            {"jetpack time", ActiveScene().Find("JetpackTimer", true)},
        };
    }
};

TEST_P(HudLayoutTest, EveryControlIsOnScreenPressableAndClearOfTheOthers) {
    const Vector2 size = GetParam();
    const Rect screen{0, 0, size.x, size.y};
    auto all = Controls();
    for (auto& readout : Readouts())
        all.push_back(readout);
    for (const auto& [name, object] : all) {
        // A failed assert leaves the test here, so the loops below can dereference every entry.
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(Inside(ScreenRectOf(*object), screen)) << name << " is off screen";
    }
    // Only the controls are probed, each at its centre, since a readout need not take the pointer.
    for (const auto& [name, object] : Controls()) {
        EXPECT_TRUE(HitsObject(ScreenRectOf(*object).Center(), *object)) << name;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a widget with itself: 14 widgets
        // make 91 pairs.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_FALSE(Overlap(ScreenRectOf(*all[i].second), ScreenRectOf(*all[j].second)))
                << all[i].first << " and " << all[j].first << " overlap";
        }
    }
    // The combo's label sits above its number, not over it.
    EXPECT_FALSE(Overlap(ScreenRectOf(rig.combo->comboTextStatic->GetSceneObject()),
                         ScreenRectOf(rig.combo->comboText->GetSceneObject())));
}

TEST_P(HudLayoutTest, TutorialHintsFrameTheirWidgetsAndTheNextButtonKeepsClearOfOk) {
    Tutorial& tutorial = *rig.tutorial;
    // The numbers are tutorial steps counted from 1, while setActiveGestures counts from 0. The
    // hint for step 4 is therefore at index 3, and the one for step 8 at index 7.
    const std::pair<int, SceneObject*> framed[] = {
        {4, ActiveScene().Find("Life", true)},
        {5, ActiveScene().Find("Coins", true)},
        {7, &rig.map->openButton->GetSceneObject()},
        {8, ActiveScene().Find("Score", true)},
    };
    for (const auto& [step, target] : framed) {
        SCOPED_TRACE(step);
        SceneObject& hint = *tutorial.setActiveGestures[step - 1];
        // Each hint is shown only while it is measured, so the frames are checked one at a time.
        hint.SetActive(true);
        const Rect frame = ScreenRectOf(hint);
        EXPECT_TRUE(Inside(ScreenRectOf(*target), frame));
        hint.SetActive(false);
    }
    // Nor does a frame reach a neighbour: the life frame not the coins, the score frame not MAP.
    SceneObject& lifeHint = *tutorial.setActiveGestures[3];
    SceneObject& scoreHint = *tutorial.setActiveGestures[7];
    EXPECT_FALSE(Overlap(ScreenRectOf(lifeHint), ScreenRectOf(*ActiveScene().Find("Coins", true))));
    EXPECT_FALSE(
        Overlap(ScreenRectOf(scoreHint), ScreenRectOf(rig.map->openButton->GetSceneObject())));

    rig.message->ShowWithPause("tutorialLife", "tutorialLifeShort");
    // The message has just been opened, so the layout is brought up to date before the place of
    // its button is read.
    engine::UiSystem::Get().UpdateLayout();
    const Rect ok = ScreenRectOf(rig.message->closeButton->GetSceneObject());
    const Rect next = ScreenRectOf(rig.nextStepButton->GetSceneObject());
    // At least 20 layout units apart.
    const float scale =
        rig.nextStepButton->GetComponent<engine::Graphic>()->GetCanvas()->ScaleFactor();
    // Screen y grows upwards, so this is the gap from the top of the next-step button to the
    // bottom of OK, and it is negative if OK sits lower. The scale turns layout units into pixels:
    // at 1280×720 it is 2/3, so 20 units become about 13.3 pixels.
    EXPECT_GE(ok.y - (next.y + next.height), 20.0f * scale);
}

// Both tests run once for each shape, which makes twelve runs from ultra-wide to portrait.
INSTANTIATE_TEST_SUITE_P(Shapes, HudLayoutTest,
                         testing::Values(Vector2{1280, 720}, Vector2{800, 600}, Vector2{1024, 768},
                                         Vector2{2560, 1080}, Vector2{720, 1280},
                                         Vector2{1920, 1200}),
                         [](const auto& info) {
                             // The result becomes part of the test's name, where gtest accepts
                             // only letters, digits and underscores. Keep the sizes whole, since a
                             // decimal point would not be allowed.
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace vantry::test
