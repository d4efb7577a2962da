#include <gtest/gtest.h>

#include "CityTrafficFixture.h"
#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "scenes/templates/CarLook.h"
#include "scenes/templates/feedback/HitFlash.h"
#include "world/Car.h"
#include "world/FollowCamera.h"
#include "world/Human.h"
#include "world/Player.h"
#include "world/TrafficController.h"

namespace vantry::test {
namespace {

class HitFeedbackTest : public CityTrafficTest {
protected:
    Human& SpawnHuman() {
        auto* human = dynamic_cast<Human*>(WaitForSpawn(*city.pedestrians));
        if (!human) throw std::runtime_error("no pedestrian spawned");
        return *human;
    }
    FollowCamera& Follow() { return *rig.camera->GetComponent<FollowCamera>(); }
    // Whether every drawn part of `o` shows the flash now.
    static bool Lit(const engine::SceneObject& o) {
        int parts = 0;
        for (const engine::Renderer* r : o.GetComponentsInChildren<engine::Renderer>()) {
            if (r->Kind() != engine::RendererKind::Mesh &&
                r->Kind() != engine::RendererKind::SkinnedMesh)
                continue;
            if (!r->OverrideMaterial()) return false;
            ++parts;
        }
        return parts > 0;
    }
};

// Every hit the hero lands on a pedestrian shows: the body flashes for a moment, the camera
// shakes and the rig flinches; the killing blow flashes and shakes too, and the body falls and
// lies there.
TEST_F(HitFeedbackTest, APedestrianHitFlashesFlinchesAndShakesTheCameraAndTheDeadLieStill) {
    PlayCity(0, 1);
    Human& human = SpawnHuman();
    StepFrames(10);
    const auto& animation = *human.GetComponent<engine::ProceduralAnimation>();
    ASSERT_FALSE(Lit(human.GetSceneObject()));

    human.GetHit(rig.player.Get(), 1.0f);
    StepFrames(1);
    EXPECT_TRUE(Lit(human.GetSceneObject()));
    EXPECT_GT(Follow().ShakeStrength(), 0.2f);
    StepFrames(1);
    EXPECT_GE(animation.HitProgress(), 0.0f) << "no flinch";
    StepFrames(30);
    EXPECT_FALSE(Lit(human.GetSceneObject())) << "the flash lasts a moment only";
    EXPECT_LT(animation.HitProgress(), 0.0f);
    EXPECT_LT(Follow().ShakeStrength(), 0.01f) << "the shake dies away";

    human.GetHit(rig.player.Get(), 2.0f);
    StepFrames(1);
    EXPECT_TRUE(human.Dead());
    EXPECT_TRUE(Lit(human.GetSceneObject()));
    EXPECT_GT(Follow().ShakeStrength(), 0.3f);
    StepFrames(60);
    EXPECT_FLOAT_EQ(animation.DeathProgress(), 1.0f);
    StepFrames(150);
    EXPECT_TRUE(human.GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(animation.DeathProgress(), 1.0f) << "the body gets up before it is recycled";
}

// A hit the hero takes flashes it red and shakes the camera harder than a hit it lands.
TEST_F(HitFeedbackTest, AHitTakenFlashesTheHeroAndShakesTheCamera) {
    PlayCity(0, 0);
    StepFrames(5);
    engine::SceneObject& hero = rig.player->GetSceneObject();
    ASSERT_FALSE(Lit(hero));
    rig.player->GetHit(nullptr, 3.0f);
    StepFrames(1);
    EXPECT_TRUE(Lit(hero));
    EXPECT_GT(Follow().ShakeStrength(), 0.5f);
    StepFrames(30);
    EXPECT_FALSE(Lit(hero));
}

// A car's wheels turn as it drives; its wreck flashes, shakes the camera, throws sparks and
// leaves it burnt with its lamps out; the pool hands it out whole again.
TEST_F(HitFeedbackTest, ACarsWheelsTurnAndItsWreckBurnsItOut) {
    PlayCity(1, 0);
    auto* car = dynamic_cast<Car*>(WaitForSpawn(*city.cars));
    ASSERT_NE(car, nullptr);
    auto& wheels = *car->GetComponent<scenes::CarWheels>();
    const float before = wheels.Turned();
    StepFrames(30);
    EXPECT_GT(std::abs(wheels.Turned() - before), 30.0f) << "the wheels stand while it drives";
    ASSERT_TRUE(wheels.lamps->Enabled());

    car->GetHit(rig.player.Get(), 10.0f);
    StepFrames(1);
    ASSERT_TRUE(car->destroyed);
    EXPECT_TRUE(Lit(car->GetSceneObject()));
    EXPECT_GT(Follow().ShakeStrength(), 0.4f);
    const auto& debris =
        *car->GetSceneObject().FindChild("Debris")->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(debris.ParticleCount(), 0);
    StepFrames(30);
    EXPECT_EQ(wheels.body->mesh, scenes::SharedCarLook().wreck) << "charred, whatever its paint";
    EXPECT_FALSE(wheels.lamps->Enabled());

    ASSERT_TRUE(StepUntil([&] { return !car->GetSceneObject().ActiveSelf(); }, 60 * 7));
    ASSERT_EQ(WaitForSpawn(*city.cars), car) << "the pool's one copy";
    EXPECT_EQ(wheels.body->mesh, scenes::SharedCarLook().bodies[wheels.paint]) << "in its paint";
    EXPECT_TRUE(wheels.lamps->Enabled());
}

}  // namespace
}  // namespace vantry::test
