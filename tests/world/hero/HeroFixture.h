#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/templates/HeroTemplate.h"
#include "scenes/ui/UiKit.h"
#include "support/EngineFixture.h"
#include "utils/SoundController.h"
#include "world/IDamagable.h"
#include "world/Jetpack.h"
#include "world/Player.h"

namespace vantry::test {

// Something that takes hits and remembers them.
class HitDummy final : public engine::Behaviour, public IDamagable {
public:
    void GetHit(IDamagable* damager, float damage) override {
        ++hits;
        lastDamager = damager;
        lastDamage = damage;
    }
    engine::Vector3 Position() const override { return GetTransform().Position(); }

    int hits = 0;
    IDamagable* lastDamager = nullptr;
    float lastDamage = 0.0f;
};

// The hero from its template on a flat static ground (top at y = 0) with real Bullet, the run's
// data (GameData, whose upgrade levels the hero's statistics come from), the sound player the
// game uses (with the null audio backend behind it), the on-screen fly button
// and count-down text, and a scripted input source.
class HeroTest : public EngineTest {
protected:
    HeroTest() { input = &InputService().AddSource<engine::ScriptedInput>(); }

    // Builds the world; `extra` adds objects inside the same build, before anything wakes.
    void Build(const engine::Vector3& heroAt = {0.0f, 0.0f, 0.0f},
               const std::function<void(engine::Scene&)>& extra = {}) {
        engine::Scene& scene = ActiveScene();
        engine::BuildScope build;
        if (!scenes::BootGame(scene)) throw std::runtime_error("the run's data cannot be read");
        AddBox(scene, "Ground", groundCentre, {200.0f, 1.0f, 200.0f});

        engine::SceneObject& sound = scene.CreateObject("SoundController");
        auto& controller = sound.AddComponent<SoundController>();
        for (int i = 0; i < 6; ++i) {
            controller.sources.emplace_back(
                &sound.CreateChild("Voice").AddComponent<engine::AudioSource>());
        }
        for (const char* name : {"pigGetHit", "pigJump", "pigAttack"}) {
            controller.sounds.emplace_back(
                &GetEngine().Assets().Create<engine::AudioClip>(name, 0.05f));
        }

        engine::SceneObject& canvas = scene.CreateObject("HUD");
        scenes::ui::MakeCanvas(canvas);
        flyButton =
            &scenes::ui::MakeButton(canvas, "FlyButton", {1, 0}, {-180, 360}, {200, 200}, "FLY")
                 .GetSceneObject();
        timerText =
            &scenes::ui::MakeText(canvas, "JetpackTimer", {0.5f, 1}, {0, -140}, {300, 70}, 48);

        if (extra) extra(scene);

        engine::ObjectTemplate hero = GetEngine().Templates().Find(scenes::kHeroTemplate);
        if (!hero) hero = scenes::RegisterHeroTemplate(GetEngine().Templates());
        const engine::Quaternion facing = engine::QuatIdentity();
        engine::SceneObject* pig = engine::Instantiate(hero, heroAt, facing);
        player = pig->GetComponent<Player>();
        player->jetpackButton = flyButton;
        player->jetpackTimerText = timerText;
        jetpack = pig->GetComponent<Jetpack>();
        animal = pig->GetComponent<engine::LocomotionController>();
        body = pig->GetComponent<engine::RigidBody>();
    }

    static engine::SceneObject& AddBox(engine::Scene& scene, const std::string& name,
                                       const engine::Vector3& centre, const engine::Vector3& size,
                                       const engine::Vector3& eulerDegrees = {0, 0, 0}) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPositionAndRotation(centre, engine::QuatFromEuler(eulerDegrees));
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    }

    // A trigger box of water centred on `centreXZ` (y unused) with its surface at `surface`;
    // `size` is width, depth below the surface, length.
    static engine::WaterVolume& AddWater(engine::Scene& scene, const engine::Vector3& centreXZ,
                                         float surface, const engine::Vector3& size) {
        engine::SceneObject& o = scene.CreateObject("Water");
        o.GetTransform().SetPosition({centreXZ.x, surface - size.y * 0.5f, centreXZ.z});
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        auto& water = o.AddComponent<engine::WaterVolume>();
        water.size = size;
        return water;
    }

    // Destroys everything, so that a test can build again.
    void Clear() {
        for (const auto& root : ActiveScene().Roots())
            engine::Destroy(*root);
        StepFrames(1);
    }

    engine::Vector3 Feet() const { return player->GetTransform().Position(); }

    void Press(const std::string& button) { input->Press(button); }
    void Release(const std::string& button) { input->Release(button); }
    // One frame with the button going down and up again.
    void Tap(const std::string& button) {
        input->Press(button);
        StepFrames(1);
        input->Release(button);
        StepFrames(1);
    }
    void Stick(float horizontal, float vertical) {
        input->SetAxis("Horizontal", horizontal);
        input->SetAxis("Vertical", vertical);
    }

    // Steps until the hero stands on something, at most 3 s.
    void Settle() {
        ASSERT_TRUE(StepUntil([&] { return animal->IsGrounded(); }, 180))
            << "the hero never came to stand; feet at y = " << Feet().y;
        StepFrames(10);
    }

    int Plays(const std::string& clip) { return NullAudio().PlayCount(clip); }

    // Where Build puts the 200 × 1 × 200 ground box (its top at y = 0 by default).
    engine::Vector3 groundCentre{0.0f, -0.5f, 0.0f};

    engine::ScriptedInput* input = nullptr;
    engine::SceneObject* flyButton = nullptr;
    engine::Text* timerText = nullptr;
    Player* player = nullptr;
    Jetpack* jetpack = nullptr;
    engine::LocomotionController* animal = nullptr;
    engine::RigidBody* body = nullptr;
};

}  // namespace vantry::test
