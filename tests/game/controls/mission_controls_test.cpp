/*
 * Plays the mission through its on-screen controls: the thumb area, the three action buttons and
 * the map. SetUp builds a one-mission game, steps a frame and closes the opening message, so that
 * each test starts in running play. Touches are written in layout units, turned into pixels and
 * sent to the event system, and a frame is stepped before an axis or virtual button is read.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/MissionFixture.h"
#include "world/MapController.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

using engine::Input;
using engine::Vector2;

// The mission's display on the default 1280×720 screen: its 1920×1080 layout at 2/3 scale.
class MissionControlsTest : public MissionTest {
protected:
    void SetUp() override {
        Build(OneMission("LevelKill", R"("needKills": 5)"));
        StepFrames(1);
        CloseMessage();
    }
    // For example, the map button's (1830, 990) in the layout becomes (1220, 660) on the screen.
    static Vector2 FromLayout(Vector2 reference) { return reference * (2.0f / 3.0f); }
    static engine::EventSystem& Events() { return engine::EventSystem::Current(); }
};

TEST_F(MissionControlsTest, AThumbAnywhereLowerLeftSteersTheHero) {
    const Vector2 touch = FromLayout({200, 500});
    Events().PointerDown(1, touch);
    const Vector2 knob(rig.joystickKnob->GetTransform().Position());
    EXPECT_NEAR(knob.x, touch.x, 1e-3f);
    EXPECT_NEAR(knob.y, touch.y, 1e-3f);
    Events().PointerMove(1, touch + Vector2(0, 40));
    StepFrames(1);
    // 40 pixels of a 100-unit range at 2/3 scale.
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.6f, 1e-3f);
    Events().PointerUp(1, touch + Vector2(0, 40));
    StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(MissionControlsTest, TheAttackJumpAndFlyButtonsHoldTheirVirtualButtons) {
    rig.player->EnableJetpack();  // shows the fly button
    StepFrames(1);
    struct Case {
        const char* button;
        Vector2 at;  // layout units
    } cases[] = {
        // From the lower-right corner.
        {"Fire1", {1920 - 150, 170}},
        {"Jump", {1920 - 370, 130}},
        {"Flying", {1920 - 150, 420}},
    };
    // Each button gets a frame while held and another after its release, so one case cannot leave
    // its virtual button down for the next.
    for (const Case& c : cases) {
        Events().PointerDown(2, FromLayout(c.at));
        StepFrames(1);
        EXPECT_TRUE(Input::GetButton(c.button)) << c.button;
        Events().PointerUp(2, FromLayout(c.at));
        StepFrames(1);
        EXPECT_FALSE(Input::GetButton(c.button)) << c.button;
    }
}

TEST_F(MissionControlsTest, TheMapButtonOpensTheMapOverAPausedGameWithTheHerosMarker) {
    MapController& map = *rig.map;
    EXPECT_FALSE(map.mapGameobject->ActiveSelf());
    EXPECT_FALSE(map.renderCamera->Enabled());
    // Markers are for the map camera only.
    engine::SceneObject* marker = ActiveScene().Find("Pig marker");
    ASSERT_NE(marker, nullptr);
    // A camera's mask has one bit for each layer, so a marker on layer 5 would be tested with 1 <<
    // 5, or 32. The bit has to be clear here and set for the map camera.
    EXPECT_EQ(rig.camera->cullingMask & (1u << marker->Layer()), 0u);
    EXPECT_NE(map.renderCamera->cullingMask & (1u << marker->Layer()), 0u);

    // Down and up at the same point make a click on the map button, near the upper right corner.
    Events().PointerDown(0, FromLayout({1830, 990}));
    Events().PointerUp(0, FromLayout({1830, 990}));
    EXPECT_TRUE(map.mapGameobject->ActiveSelf());
    EXPECT_TRUE(map.renderCamera->Enabled());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The time scale is 0, so no game time passes in these frames. The marker must still be found
    // 50 units above the hero.
    StepFrames(70);  // over a second of real time
    const engine::Vector3 hero = rig.player->GetTransform().Position();
    EXPECT_NEAR(
        engine::Distance(marker->GetTransform().Position(), hero + engine::Vector3(0, 50, 0)), 0.0f,
        1e-3f);

    // Closing the map has to set the time scale back to 1 as well as hide the map.
    Click(*map.closeButton);
    EXPECT_FALSE(map.mapGameobject->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace vantry::test
