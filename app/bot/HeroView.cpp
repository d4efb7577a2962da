/*
 * Reads the hero's state through references to its player, locomotion and body, and converts a
 * world direction into joystick axes. Find must succeed before the getters are used, since they
 * follow those references without a check; Valid tells whether all three still hold.
 */
#include "bot/HeroView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/RigidBody.h"
#include "game/GameState.h"
#include "world/Jetpack.h"
#include "world/Player.h"

namespace vantry::bot {

engine::Vector3 FlatDirection(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = Flat(to - from);
    const float length = glm::length(d);
    // Points closer than 0.1 mm count as the same, which avoids dividing by zero.
    return length > 1e-4f ? d / length : engine::Vec3::Zero;
}

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(Flat(b - a));
}

bool HeroView::Find() {
    // Cleared first, so a failed lookup leaves Valid false even if the other two references remain
    // from an earlier hero.
    player_.Reset();
    if (!GameState::instance || !GameState::instance->player) return false;
    player_ = GameState::instance->player;
    locomotion_ = player_->GetComponent<engine::LocomotionController>();
    body_ = player_->GetComponent<engine::RigidBody>();
    return Valid();
}

bool HeroView::Valid() const {
    return player_ && locomotion_ && body_;
}

Player& HeroView::GetPlayer() const {
    return *player_;
}

engine::Vector3 HeroView::Position() const {
    return player_->GetTransform().Position();
}

engine::Vector3 HeroView::Velocity() const {
    return body_->Velocity();
}

engine::Vector3 HeroView::Facing() const {
    const engine::Vector3 f = Flat(player_->GetTransform().Forward());
    const float length = glm::length(f);
    return length > 1e-4f ? f / length : engine::Vec3::Forward;
}

float HeroView::Health() const {
    return player_->Health();
}

bool HeroView::InAir() const {
    return locomotion_->IsInAir();
}

bool HeroView::Dead() const {
    return locomotion_->IsDead();
}

bool HeroView::JetpackOn() const {
    return player_->jetpack && player_->jetpack->Active();
}

engine::Vector2 HeroView::StickFor(const engine::Vector3& move) const {
    const engine::Vector3 flat = Flat(move);
    const float push = std::min(1.0f, glm::length(flat));
    if (push < 1e-4f) return {0.0f, 0.0f};
    // The same forward the locomotion controller takes from the camera.
    engine::Vector3 forward = engine::Vec3::Forward;
    if (const engine::Transform* camera = locomotion_->cameraTransform.Get()) {
        engine::Vector3 look = camera->Forward();
        // A camera looking straight down or up has almost no flat forward, so its up vector stands
        // in. If that is flatless too, the world forward set above stays.
        if (glm::length(Flat(look)) < 1e-3f) look = camera->Up();
        look = Flat(look);
        if (glm::length(look) > 1e-3f) forward = glm::normalize(look);
    }
    const engine::Vector3 right = glm::cross(engine::Vec3::Up, forward);
    // Rescales the direction to the capped push, then splits it along the camera's axes. With the
    // camera's forward at (0, 0, 1), right is (1, 0, 0); a move of (3, 0, 4) has length 5, is
    // capped to 1 and becomes (0.6, 0, 0.8), giving the stick (0.6, 0.8).
    const engine::Vector3 d = flat / glm::length(flat) * push;
    return {glm::dot(d, right), glm::dot(d, forward)};
}

}  // namespace vantry::bot
