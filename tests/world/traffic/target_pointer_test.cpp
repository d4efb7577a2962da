#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CityTrafficFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "world/FollowCamera.h"
#include "world/Human.h"
#include "world/MovingObject.h"
#include "world/Player.h"
#include "world/TargetIndicator.h"
#include "world/TargetPointer.h"
#include "world/TrafficController.h"

namespace vantry::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class TargetPointerTest : public CityTrafficTest {
protected:
    TargetPointer& Pointer() {
        return *rig.player->GetSceneObject().GetComponentInChildren<TargetPointer>(true);
    }
    TargetIndicator& Indicator() {
        auto all = engine::FindObjectsOfType<TargetIndicator>(true);
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    bool Hidden() { return !Indicator().MarkerShowing() && !Indicator().ArrowShowing(); }
    // The game camera held where a test puts it, looking along +Z.
    void HoldCamera(const Vector3& at) {
        engine::Camera& camera = *rig.camera;
        if (auto* follow = camera.GetSceneObject().GetComponent<FollowCamera>())
            follow->SetEnabled(false);
        camera.GetTransform().SetPositionAndRotation(at, engine::QuatIdentity());
    }
    float Scale() {
        return engine::RectTransform::Require(*Indicator().marker).GetRootCanvas()->ScaleFactor();
    }
};

// Missions with a place to go pick the nearest thing of their kind and show the way to it;
// scores pick nothing and show nothing.
TEST_F(TargetPointerTest, TheNearestTargetOfTheMissionsKindIsShown) {
    struct Case {
        const char* kind;
        const char* goal;
        int cars, pedestrians;
        TargetPointer::TargetKind expected;
    };
    const Case cases[] = {
        {"LevelCarDestruction", R"("needDestroyedCars": 3)", 1, 0, TargetPointer::TargetKind::Car},
        {"LevelKill", R"("needKills": 3)", 0, 1, TargetPointer::TargetKind::Pedestrian},
        {"LevelScores", R"("needScores": 1000000)", 1, 1, TargetPointer::TargetKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        mission = OneMission(c.kind, c.goal);
        PlayCity(c.cars, c.pedestrians);
        TrafficController& traffic = c.cars > 0 ? *city.cars : *city.pedestrians;
        MovingObject* spawned = WaitForSpawn(traffic);
        ASSERT_NE(spawned, nullptr);
        StepFrames(20);
        EXPECT_EQ(Pointer().Kind(), c.expected);
        if (c.expected == TargetPointer::TargetKind::None) {
            EXPECT_EQ(Pointer().Target(), nullptr);
            EXPECT_TRUE(Hidden());
        } else {
            EXPECT_EQ(Pointer().Target(), &spawned->GetTransform());
            EXPECT_NE(Indicator().MarkerShowing(), Indicator().ArrowShowing())
                << "one of marker and arrow";
            const int metres = static_cast<int>(
                std::lround(engine::Distance(spawned->GetTransform().Position(), HeroPosition())));
            EXPECT_EQ(Indicator().edgeDistance->GetText(), std::to_string(metres) + " m");
        }
        ClearScene();
    }
}

// A knocked-out pedestrian is no target: with nobody else about the pointer goes; one next to
// the hero needs no pointer either.
TEST_F(TargetPointerTest, ATargetDoneWithOrCloseByIsNotShown) {
    mission = OneMission("LevelKill", R"("needKills": 3)");
    PlayCity(0, 2);
    auto* near = dynamic_cast<Human*>(WaitForSpawn(*city.pedestrians));
    ASSERT_NE(near, nullptr);
    auto* far = dynamic_cast<Human*>(WaitForSpawn(*city.pedestrians));
    ASSERT_NE(far, nullptr);
    StepFrames(20);
    ASSERT_FALSE(Hidden());

    PutHero(near->GetTransform().Position() + Vector3{1.5f, 0.0f, 0.0f});
    StepFrames(20);  // past a look for the nearest
    ASSERT_EQ(Pointer().Target(), &near->GetTransform());
    EXPECT_TRUE(Hidden()) << "within reach";

    far->GetHit(rig.player.Get(), 100.0f);
    near->GetHit(rig.player.Get(), 100.0f);
    StepFrames(2);
    EXPECT_EQ(Pointer().Target(), nullptr);
    EXPECT_TRUE(Hidden());
}

// A flight picks the next ring, and the following one once the hero has flown through it.
TEST_F(TargetPointerTest, AFlightPicksTheNextRingAndThenTheOneAfter) {
    mission = OneMission("LevelFly", "");
    PlayCity(0, 0, [](scenes::CityMissionOptions& o) { o.city.ringCount = 3; });
    StepFrames(20);
    ASSERT_EQ(Pointer().Kind(), TargetPointer::TargetKind::Ring);
    ASSERT_EQ(Pointer().Target(), &city.city.rings[0]->GetTransform());
    EXPECT_EQ(Indicator().edgeIcon->sprite, Indicator().kindIcons[TargetPointer::TargetKind::Ring]);

    const Vector3 first = city.city.rings[0]->GetTransform().Position();
    PutHero(first - Vector3{0.0f, 0.6f, 0.0f});
    StepFrames(3);
    ASSERT_FALSE(city.city.rings[0]->ActiveSelf()) << "the hero did not fly through";
    StepFrames(2);
    EXPECT_EQ(Pointer().Target(), &city.city.rings[1]->GetTransform());
}

// Seen by the camera, a marker sits on the ring; out of its view (beside, above, below or
// behind it), an arrow on the screen's edge turns the way to look.
TEST_F(TargetPointerTest, TheMarkerSitsOnASeenTargetAndTheEdgeArrowPointsTheWayToAnother) {
    mission = OneMission("LevelFly", "");
    PlayCity(0, 0, [](scenes::CityMissionOptions& o) { o.city.ringCount = 1; });
    StepFrames(20);
    const Vector3 ring = city.city.rings[0]->GetTransform().Position();
    ASSERT_GT(engine::Distance(ring, HeroPosition()), 10.0f);
    const engine::Camera& camera = *rig.camera;

    HoldCamera(ring - Vector3{0.0f, 0.0f, 20.0f});
    StepFrames(1);
    ASSERT_TRUE(Indicator().MarkerShowing());
    EXPECT_FALSE(Indicator().ArrowShowing());
    const Vector3 seen = camera.WorldToScreenPoint(ring);
    EXPECT_LT(engine::Distance(Indicator().marker->GetTransform().Position(),
                               Vector3{seen.x, seen.y, 0.0f}),
              1.0f);

    // Just past the frame's right side a shown marker stays, and so does a shown arrow.
    const float w = static_cast<float>(camera.PixelWidth());
    const float h = static_cast<float>(camera.PixelHeight());
    const float right = w - Indicator().insetSide * Scale();
    const float perMetre = camera.WorldToScreenPoint(ring + Vector3{1.0f, 0.0f, 0.0f}).x - seen.x;
    auto ringAtX = [&](float x) {
        HoldCamera(ring - Vector3{(x - w * 0.5f) / perMetre, 0.0f, 20.0f});
        StepFrames(1);
    };
    const float justPast = right + 0.5f * Indicator().keepMarker * Scale();
    ringAtX(justPast);
    EXPECT_TRUE(Indicator().MarkerShowing()) << "kept";
    ringAtX(right + 2.0f * Indicator().keepMarker * Scale());
    EXPECT_TRUE(Indicator().ArrowShowing()) << "well past";
    ringAtX(justPast);
    EXPECT_TRUE(Indicator().ArrowShowing()) << "kept";

    struct Case {
        const char* where;
        Vector3 ringFromCamera;  // the camera looks along +Z
        Vector2 way;
    };
    const Case cases[] = {
        {"right", {40.0f, 0.0f, 5.0f}, {1.0f, 0.0f}},
        {"left", {-40.0f, 0.0f, 5.0f}, {-1.0f, 0.0f}},
        {"high above", {0.0f, 40.0f, 5.0f}, {0.0f, 1.0f}},
        {"far below", {0.0f, -40.0f, 5.0f}, {0.0f, -1.0f}},
        {"behind, to the right", {15.0f, 0.0f, -20.0f}, {1.0f, 0.0f}},
        {"behind, above", {0.0f, 10.0f, -20.0f}, {0.0f, 1.0f}},
        // In view but under the display's top rows.
        {"just over the frame", {0.0f, 9.0f, 20.0f}, {0.0f, 1.0f}},
    };
    const Vector2 middle{
        w * 0.5f, (Indicator().insetBottom * Scale() + h - Indicator().insetTop * Scale()) * 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        HoldCamera(ring - c.ringFromCamera);
        StepFrames(1);
        ASSERT_TRUE(Indicator().ArrowShowing());
        EXPECT_FALSE(Indicator().MarkerShowing());
        const Vector2 way = Indicator().ArrowDirection();
        EXPECT_GT(glm::dot(way, c.way), 0.95f) << way.x << ", " << way.y;
        // The arrow's picture (drawn pointing up) is turned that way.
        const Vector3 drawn = Indicator().arrow->GetTransform().Rotation() * engine::Vec3::Up;
        EXPECT_GT(glm::dot(Vector2{drawn.x, drawn.y}, way), 0.99f) << drawn.x << ", " << drawn.y;
        // On the frame's edge on that side, inside the screen.
        const Vector3 at = Indicator().edge->GetTransform().Position();
        EXPECT_GT(glm::dot(Vector2{at.x, at.y} - middle, c.way), 0.3f * h);
        EXPECT_TRUE(at.x > 0.0f && at.x < w && at.y > 0.0f && at.y < h) << at.x << ", " << at.y;
    }
}

}  // namespace
}  // namespace vantry::test
