#include "world/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawnPoses.h"

namespace {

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
    GetTransform().SetPosition(PlaceFor(at));
    Aim(at);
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
    const engine::Vector3 from = GetTransform().Position();
    GetTransform().SetPosition(from + (PlaceFor(at) - from) * follow);
    Aim(at);
}

engine::Vector3 FollowCamera::PlaceFor(const engine::Vector3& targetPosition) const {
    const float radians = glm::radians(yaw_);
    const engine::Vector3 behind{-std::sin(radians), 0.0f, -std::cos(radians)};
    return targetPosition + behind * distance + engine::Vector3{0.0f, height, 0.0f};
}

void FollowCamera::Aim(const engine::Vector3& targetPosition) {
    GetTransform().LookAt(targetPosition + engine::Vector3{0.0f, lookHeight, 0.0f});
}
