#include "world/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnPoses.h"

namespace {

// The widest a full shake moves the camera, and how fast a shake dies (strength a second).
constexpr float kShakeMetres = 0.25f;
constexpr float kShakeDecay = 1.6f;

// The signed angle from `from` to `to`, degrees in -180..180.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void FollowCamera::Start() {
    if (!target) return;
    yaw_ = engine::EulerFromQuat(target->Rotation()).y;
    SnapToTarget();
}

void FollowCamera::SnapToTarget() {
    if (!target) return;
    const engine::Vector3 at = engine::DrawnPosition(*target);
    lastTargetPosition_ = at;
    place_ = PlaceFor(at);
    GetTransform().SetPosition(place_);
    Aim(at);
}

void FollowCamera::Shake(float strength) {
    trauma_ = std::clamp(trauma_ + strength, 0.0f, 1.0f);
}

void FollowCamera::ShakeMain(float strength) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    if (auto* follow = camera->GetComponent<FollowCamera>()) follow->Shake(strength);
}

void FollowCamera::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (!target || dt <= 0.0f) return;
    // Where the target is drawn, blended between physics steps: following where the last step
    // left it would shake the picture.
    const engine::Vector3 at = engine::DrawnPosition(*target);
    engine::Vector3 moved = at - lastTargetPosition_;
    moved.y = 0.0f;
    lastTargetPosition_ = at;

    // The way it walks, not the way it faces: a creature turning on the spot sweeps its
    // heading through the cone without going there.
    if (glm::length(moved) > walkingSpeed * dt) {
        const float off = DeltaAngle(yaw_, glm::degrees(std::atan2(moved.x, moved.z)));
        const float step = turnSpeed * dt;
        if (std::abs(off) <= swingCone) yaw_ += std::clamp(off, -step, step);
    }

    const float follow = smoothTime > 0.0f ? 1.0f - std::exp(-dt / smoothTime) : 1.0f;
    place_ += (PlaceFor(at) - place_) * follow;
    GetTransform().SetPosition(place_);
    Aim(at);
    if (trauma_ > 0.0f) {
        // Smooth wobbles of unrelated frequencies, not random numbers: the game's random
        // sequence stays the game's.
        shakeTime_ += dt;
        const float t = shakeTime_;
        const float amount = kShakeMetres * trauma_ * trauma_;
        const engine::Vector3 wobble{std::sin(t * 37.0f) + 0.5f * std::sin(t * 71.0f),
                                     std::sin(t * 43.0f + 1.3f) + 0.5f * std::sin(t * 89.0f), 0.0f};
        engine::Transform& me = GetTransform();
        me.SetPosition(place_ + (me.Right() * wobble.x + me.Up() * wobble.y) * amount);
        trauma_ = std::max(0.0f, trauma_ - kShakeDecay * dt);
    }
}

engine::Vector3 FollowCamera::PlaceFor(const engine::Vector3& targetPosition) const {
    const float radians = glm::radians(yaw_);
    const engine::Vector3 behind{-std::sin(radians), 0.0f, -std::cos(radians)};
    return targetPosition + behind * distance + engine::Vector3{0.0f, height, 0.0f};
}

void FollowCamera::Aim(const engine::Vector3& targetPosition) {
    GetTransform().LookAt(targetPosition + engine::Vector3{0.0f, lookHeight, 0.0f});
}
