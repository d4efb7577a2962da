/*
 * Keeps the hero's health in the locomotion controller and runs the timed jetpack. Awake fetches
 * that controller, so health and damage calls need it to have run. EnableJetpack starts a routine
 * that switches the jetpack off again when its time is up.
 */
#include "world/Player.h"

#include "engine/locomotion/LocomotionController.h"
#include "engine/ui/Text.h"
#include "game/GameTime.h"
#include "world/Jetpack.h"
#include "world/VariedSound.h"

namespace vantry {

void Player::Awake() {
    playerAnimal = GetComponent<engine::LocomotionController>();
    // The life the controller holds at this moment becomes the maximum.
    SetMaxHealth(playerAnimal->life);
    ActivateJetpack(false);
    playerAnimal->OnJump.Subscribe(this, &Player::PlayJumpSound);
    subscribedToJump = true;
}

void Player::OnDisable() {
    if (playerAnimal && subscribedToJump) {
        playerAnimal->OnJump.Unsubscribe(this, &Player::PlayJumpSound);
        subscribedToJump = false;
    }
    StopAllRoutines();
}

float Player::Health() const {
    return playerAnimal->life;
}

void Player::SetHealth(float value) {
    // Not clamped: a hit of 30 at life 20 stores -10, and HealthChanged listeners see that value.
    playerAnimal->life = value;
    HealthChanged.Raise();
}

void Player::SetMaxHealth(float value) {
    playerAnimal->life = value;
    maxHealth = value;
}

float Player::Damage() const {
    return playerAnimal->attackStrength;
}

engine::Vector3 Player::Position() const {
    return GetTransform().Position();
}

void Player::GetHit(IDamagable*, float damage) {
    SetHealth(Health() - damage);
    PlayVariedSound(PIG_GET_HIT, Position());
}

void Player::PlayJumpSound() {
    PlayVariedSound(PIG_JUMP, Position());
}

void Player::ActivateJetpack(bool active) {
    jetpackButton->SetActive(active);
    jetpack->SetActive(active);
    jetpackGameobject->SetActive(active);
    jetpackTimerText->GetSceneObject().SetActive(active);
}

void Player::EnableJetpack() {
    ActivateJetpack(true);
    // Ends a count-down already running; otherwise the older one would switch the jetpack off
    // early.
    StopAllRoutines();
    StartRoutine(CountdownJetpack());
}

engine::Routine Player::CountdownJetpack() {
    float counter = 0.0f;
    while (counter < timeJetpackEnabled) {
        // The cast drops fractions: 2.5 seconds would show 2, 1, 0 and last three one-second
        // waits.
        jetpackTimerText->SetText(
            GameTime(static_cast<float>(static_cast<int>(timeJetpackEnabled - counter)))
                .ToString());
        co_await engine::WaitSeconds{1.0f};
        counter += 1.0f;
    }
    ActivateJetpack(false);
    // ActivateJetpack leaves this flag alone. Left true, it would resume thrust at the next
    // pick-up without a press.
    jetpack->currentFlyState = false;
}

}  // namespace vantry
