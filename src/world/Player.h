#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "world/IDamagable.h"

namespace engine {
class LocomotionController;
class Text;
}  // namespace engine

namespace vantry {

class Jetpack;

// The hero as the rest of the game sees it: health (kept in the locomotion controller's life),
// attack strength, the hit interface, the jump sound, and the jetpack switch and count-down.
// Its death is decided by the head-up display, which listens to HealthChanged.
class Player : public engine::Behaviour, public IDamagable {
public:
    static constexpr const char* PIG_GET_HIT = "pigGetHit";
    static constexpr const char* PIG_JUMP = "pigJump";

    // Scene data.
    engine::Ref<engine::SceneObject> jetpackButton;
    engine::Ref<Jetpack> jetpack;
    engine::Ref<engine::Text> jetpackTimerText;
    engine::Ref<engine::SceneObject> jetpackGameobject;

    engine::Event<> HealthChanged;

    // The locomotion controller's life; writing raises HealthChanged.
    float Health() const;
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth; }
    // Refills: both the maximum and the current life, without HealthChanged.
    void SetMaxHealth(float value);
    float Damage() const;
    float TimeJetpackEnabled() const { return timeJetpackEnabled; }
    void SetTimeJetpackEnabled(float seconds) { timeJetpackEnabled = seconds; }

    void GetHit(IDamagable* damager, float damage) override;
    engine::Vector3 Position() const override;

    void PlayJumpSound();
    // Switches the jetpack on and restarts its count-down at the full TimeJetpackEnabled.
    void EnableJetpack();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ActivateJetpack(bool active);
    engine::Routine CountdownJetpack();

    float timeJetpackEnabled = 20.0f;  // seconds per pick-up
    float maxHealth = 0.0f;
    engine::Ref<engine::LocomotionController> playerAnimal;
    bool subscribedToJump = false;
};

}  // namespace vantry
