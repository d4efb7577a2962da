// The hero walked by keys in a mission's city: up a kerb onto the pavement without a jump, and
// out of the pond onto its bank, its head above the water and ripples round it while it swims.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/GameState.h"
#include "scenes/templates/feedback/SwimRipples.h"
#include "support/WholeGame.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

using engine::Vector3;

class HeroGroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Step();
        game.AnswerConsent(false);
        ASSERT_TRUE(game.GetToPlay());
        game.Press(SDL_SCANCODE_LSHIFT);  // the harness tapped the adverts away: keys again
        ASSERT_NE(GameState::instance.Get(), nullptr);
    }

    engine::Transform& Hero() { return GameState::instance->player->GetTransform(); }
    engine::LocomotionController& Legs() {
        return *GameState::instance->player->GetComponent<engine::LocomotionController>();
    }
    // The top of what the hero can stand on at x, z (not the hero itself).
    float GroundAt(float x, float z) {
        const engine::SceneObject& hero = GameState::instance->player->GetSceneObject();
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
                 {x, 10.0f, z}, engine::Vec3::Down, 20.0f, Legs().groundLayers,
                 engine::QueryTriggerInteraction::Ignore)) {
            if (hit.collider && &hit.collider->GetSceneObject().Root() != &hero) return hit.point.y;
        }
        return -std::numeric_limits<float>::infinity();
    }
    // Sets the hero down at `at` facing `facing`, and brings the camera round behind it (C).
    void PutHero(const Vector3& at, const Vector3& facing) {
        Hero().SetPosition(at);
        Hero().SetRotation(engine::QuatLookRotation(facing, engine::Vec3::Up));
        game.Step(30);
        game.Press(SDL_SCANCODE_C);
        game.Step(60);
    }
    // Holds W for up to `frames`, until `done`; the highest the feet rose on the way.
    float WalkUntil(const std::function<bool()>& done, int frames) {
        float highest = Hero().Position().y;
        game.KeyDown(SDL_SCANCODE_W);
        for (int f = 0; f < frames && !done(); ++f) {
            game.Step();
            highest = std::max(highest, Hero().Position().y);
        }
        game.KeyUp(SDL_SCANCODE_W);
        game.Step(20);
        return highest;
    }

    // The ripple rings under the hero, and how many of them show.
    std::vector<const engine::SceneObject*> RippleObjects() {
        std::vector<const engine::SceneObject*> rings;
        for (const auto& child : GameState::instance->player->GetSceneObject().Children()) {
            if (child->Name() == "Ripple" && child->ActiveInHierarchy())
                rings.push_back(child.get());
        }
        return rings;
    }
    int Ripples() { return static_cast<int>(RippleObjects().size()); }

    WholeGame game{{"--mission", "2"}};  // collecting coins: no one is after the hero
};

// A road with a clear, flat run up to a kerb and on along the pavement beyond it: where the kerb
// is and which way it is climbed.
struct Kerb {
    Vector3 at;
    Vector3 up;
};

TEST_F(HeroGroundTest, TheHeroWalksUpAKerbOntoThePavementWithoutAJump) {
    const Vector3 start = Hero().Position();
    std::optional<Kerb> kerb;
    for (const Vector3 dir : {engine::Vec3::Right, -engine::Vec3::Right, engine::Vec3::Forward,
                              -engine::Vec3::Forward}) {
        for (float s = 0.0f; s < 80.0f && !kerb; s += 0.05f) {
            const Vector3 p = start + dir * s;
            if (std::abs(GroundAt(p.x, p.z) - 0.15f) > 0.01f) continue;
            // Road for 4 m behind, pavement for 2 m ahead, nothing standing on either.
            bool clear = true;
            for (float b = 0.1f; b < 4.0f && clear; b += 0.1f) {
                const Vector3 q = p - dir * b;
                clear = std::abs(GroundAt(q.x, q.z)) < 0.01f;
            }
            for (float a = 0.0f; a < 2.0f && clear; a += 0.1f) {
                const Vector3 q = p + dir * a;
                clear = std::abs(GroundAt(q.x, q.z) - 0.15f) < 0.01f;
            }
            if (clear) kerb = Kerb{p, dir};
        }
        if (kerb) break;
    }
    ASSERT_TRUE(kerb) << "no kerb by a clear road near the start";

    PutHero({kerb->at.x - kerb->up.x * 3.0f, 0.0f, kerb->at.z - kerb->up.z * 3.0f}, kerb->up);
    ASSERT_TRUE(Legs().IsGrounded());
    ASSERT_NEAR(Hero().Position().y, 0.0f, 0.02f) << "on the road";
    const float highest =
        WalkUntil([&] { return glm::dot(Hero().Position() - kerb->at, kerb->up) > 1.0f; }, 180);
    EXPECT_GT(glm::dot(Hero().Position() - kerb->at, kerb->up), 1.0f) << "stuck at the kerb";
    EXPECT_NEAR(Hero().Position().y, 0.15f, 0.02f) << "on the pavement";
    EXPECT_TRUE(Legs().IsGrounded());
    EXPECT_LT(highest, 0.15f + 0.1f) << "it jumped";
}

TEST_F(HeroGroundTest, TheHeroSwimsWithItsHeadOutAndClimbsOutOfThePondOntoItsBank) {
    engine::WaterVolume* pond = engine::FindObjectOfType<engine::WaterVolume>();
    ASSERT_NE(pond, nullptr);
    const Vector3 centre = pond->GetTransform().Position();
    const Vector3 half = pond->size * 0.5f;
    const float restHeight = GameState::instance->player->GetSceneObject()
                                 .FindChild("Model")
                                 ->GetTransform()
                                 .LocalPosition()
                                 .y;
    // In the water 2 m from its south wall, facing it.
    PutHero({centre.x, pond->SurfaceHeight(), centre.z - half.z + 2.0f}, -engine::Vec3::Forward);
    ASSERT_TRUE(game.StepUntil([&] { return Legs().IsSwimming(); }, 120, "the hero swims"));
    game.Step(60);
    const engine::SceneObject* model =
        GameState::instance->player->GetSceneObject().FindChild("Model");
    const engine::SceneObject* head = model ? model->FindChild("Head") : nullptr;
    ASSERT_NE(head, nullptr);
    EXPECT_GT(head->GetTransform().Position().y, pond->SurfaceHeight() + 0.2f)
        << "its head under water";
    // It shows swimming: the rig's swim pose, its body low in the water, and ripples on the
    // surface round it.
    const auto* rig = GameState::instance->player->GetComponent<engine::ProceduralAnimation>();
    ASSERT_NE(rig, nullptr);
    EXPECT_GT(rig->SwimWeight(), 0.9f);
    EXPECT_LT(model->GetTransform().LocalPosition().y, restHeight - 0.08f)
        << "not low in the water";
    EXPECT_EQ(Ripples(), scenes::SwimRipples::kRings);
    for (const engine::SceneObject* ring : RippleObjects()) {
        EXPECT_NEAR(ring->GetTransform().Position().y, pond->SurfaceHeight(), 0.05f);
    }

    WalkUntil([&] { return Legs().IsGrounded(); }, 300);
    game.Step(30);
    EXPECT_EQ(Ripples(), 0) << "ripples on dry land";
    EXPECT_LT(rig->SwimWeight(), 0.05f);
    EXPECT_FALSE(Legs().IsSwimming());
    EXPECT_TRUE(Legs().IsGrounded());
    EXPECT_FALSE(pond->Contains(Hero().Position())) << "still in the pond";
    EXPECT_NEAR(Hero().Position().y, GroundAt(Hero().Position().x, Hero().Position().z), 0.02f);
    EXPECT_GT(Hero().Position().y, pond->SurfaceHeight()) << "on the bank";
}

}  // namespace
}  // namespace vantry::test
