#include <gtest/gtest.h>

#include "CityTrafficFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "world/Human.h"
#include "world/MovingObject.h"
#include "world/Player.h"
#include "world/TargetPointer.h"
#include "world/TrafficController.h"

namespace vantry::test {
namespace {

using engine::Vector3;

class TargetPointerTest : public CityTrafficTest {
protected:
    TargetPointer& Pointer() {
        return *rig.player->GetSceneObject().GetComponentInChildren<TargetPointer>(true);
    }
    // How well the arrow points at `at` from where it is (1: straight at it).
    float Aim(const Vector3& at) {
        const engine::Transform& arrow = *Pointer().arrow;
        return glm::dot(arrow.Forward(),
                        engine::Normalized(at + Vector3{0.0f, 1.0f, 0.0f} - arrow.Position()));
    }
};

// Missions with a place to go show the arrow at the nearest thing of their kind; scores do not.
TEST_F(TargetPointerTest, TheArrowPointsAtTheNearestTargetOfTheMissionsKind) {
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
            EXPECT_FALSE(Pointer().Showing());
        } else {
            EXPECT_EQ(Pointer().Target(), &spawned->GetTransform());
            ASSERT_TRUE(Pointer().Showing());
            EXPECT_GT(Aim(spawned->GetTransform().Position()), 0.97f);
        }
        ClearScene();
    }
}

// A knocked-out pedestrian is no target: with nobody else about the arrow goes.
TEST_F(TargetPointerTest, ATargetDoneWithIsLetGoOf) {
    mission = OneMission("LevelKill", R"("needKills": 3)");
    PlayCity(0, 1);
    auto* human = dynamic_cast<Human*>(WaitForSpawn(*city.pedestrians));
    ASSERT_NE(human, nullptr);
    StepFrames(20);
    ASSERT_EQ(Pointer().Target(), &human->GetTransform());
    human->GetHit(rig.player.Get(), 100.0f);
    StepFrames(2);
    EXPECT_EQ(Pointer().Target(), nullptr);
    EXPECT_FALSE(Pointer().Showing());
}

// A flight's arrow points at the next ring, up into the sky, and on to the following one once
// the hero has flown through it.
TEST_F(TargetPointerTest, AFlightPointsUpAtTheNextRingAndThenTheOneAfter) {
    mission = OneMission("LevelFly", "");
    PlayCity(0, 0, [](scenes::CityMissionOptions& o) { o.city.ringCount = 3; });
    StepFrames(20);
    ASSERT_EQ(Pointer().Kind(), TargetPointer::TargetKind::Ring);
    ASSERT_EQ(Pointer().Target(), &city.city.rings[0]->GetTransform());
    const Vector3 first = city.city.rings[0]->GetTransform().Position();
    EXPECT_GT(Aim(first - Vector3{0.0f, 1.0f, 0.0f}), 0.97f);
    EXPECT_GT(Pointer().arrow->Forward().y, 0.1f) << "the ring is high up";

    PutHero(first - Vector3{0.0f, 0.6f, 0.0f});
    StepFrames(3);
    ASSERT_FALSE(city.city.rings[0]->ActiveSelf()) << "the hero did not fly through";
    StepFrames(2);
    EXPECT_EQ(Pointer().Target(), &city.city.rings[1]->GetTransform());
}

}  // namespace
}  // namespace vantry::test
