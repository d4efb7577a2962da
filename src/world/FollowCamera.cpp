#include "world/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnPoses.h"

namespace vantry {

namespace {

// The widest a full shake moves the camera, and how fast a shake dies (strength a second).
constexpr float kShakeMetres = 0.25f;
constexpr float kShakeDecay = 1.6f;
// Below this push of the movement keys or stick nothing moves (the locomotion's dead zone).
constexpr float kMoveDeadZone = 0.1f;
// A push turned further than this from the one the control bearing was taken for takes the
// camera's bearing again.
constexpr float kRelatchDegrees = 25.0f;
// Seconds to close two thirds of the way when following by itself, and backing out from a wall.
constexpr float kFollowSeconds = 0.6f;
constexpr float kBackOutSeconds = 0.35f;
constexpr float kPitchSettleSeconds = 1.2f;

// The signed angle from `from` to `to`, degrees in -180..180.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float Ease(float dt, float seconds) {
    return seconds > 0.0f ? 1.0f - std::exp(-dt / seconds) : 1.0f;
}

}  // namespace

engine::Transform& FollowCamera::ControlFrame() {
    if (!controlFrame_) {
        engine::SceneObject& frame = GetSceneObject().CreateChild("Controls");
        controlFrame_ = &frame.GetTransform();
        UpdateControlFrame(0.0f);
    }
    return *controlFrame_;
}

void FollowCamera::Start() {
    pitch_ = pitch;
    currentDistance_ = distance;
    if (!target) return;
    yaw_ = engine::EulerFromQuat(target->Rotation()).y;
    controlYaw_ = yaw_;
    SnapToTarget();
}

void FollowCamera::SnapToTarget() {
    if (!target) return;
    const engine::Vector3 at = engine::DrawnPosition(*target);
    lastTargetPosition_ = at;
    aim_ = AimPoint(at);
    currentDistance_ = AllowedDistance(aim_);
    recentering_ = false;
    Place();
    UpdateControlFrame(0.0f);
}

void FollowCamera::Recenter() {
    if (!target) return;
    const engine::Vector3 f = target->Forward();
    if (f.x * f.x + f.z * f.z < 1e-6f) return;
    recenterYaw_ = glm::degrees(std::atan2(f.x, f.z));
    recentering_ = true;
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

    const float yawBefore = yaw_;
    bool turned = false;
    ReadPlayer(dt, turned);
    const float turnedBy = turned ? DeltaAngle(yawBefore, yaw_) : 0.0f;
    if (!turned) Follow(moved, dt);

    aim_ += (AimPoint(at) - aim_) * Ease(dt, smoothTime);
    const float allowed = AllowedDistance(aim_);
    // In front of a wall at once; back out smoothly.
    currentDistance_ =
        allowed < currentDistance_
            ? allowed
            : currentDistance_ + (allowed - currentDistance_) * Ease(dt, kBackOutSeconds);
    Place();
    UpdateControlFrame(turnedBy);

    if (trauma_ > 0.0f) {
        // Smooth wobbles of unrelated frequencies, not random numbers: the game's random
        // sequence stays the game's.
        shakeTime_ += dt;
        const float t = shakeTime_;
        const float amount = kShakeMetres * trauma_ * trauma_;
        const engine::Vector2 wobble{std::sin(t * 37.0f) + 0.5f * std::sin(t * 71.0f),
                                     std::sin(t * 43.0f + 1.3f) + 0.5f * std::sin(t * 89.0f)};
        engine::Transform& me = GetTransform();
        me.SetPosition(me.Position() + (me.Right() * wobble.x + me.Up() * wobble.y) * amount);
        trauma_ = std::max(0.0f, trauma_ - kShakeDecay * dt);
    }
}

void FollowCamera::ReadPlayer(float dt, bool& turned) {
    namespace Names = engine::InputNames;
    if (engine::Input::GetButtonDown(Names::Recenter)) Recenter();
    const float yawRate = engine::Input::GetAxis(Names::LookHorizontal);
    const float pitchRate = engine::Input::GetAxis(Names::LookVertical);
    const float mouseX = engine::Input::GetAxisRaw(Names::MouseX);
    const float mouseY = engine::Input::GetAxisRaw(Names::MouseY);
    const float yawBy = yawRate * stickTurnSpeed * dt + mouseX * mouseDegrees;
    // Pushing up looks up: less pitch.
    const float pitchBy = -(pitchRate * stickTurnSpeed * 0.6f * dt + mouseY * mouseDegrees);
    turned = std::abs(yawBy) > 1e-4f || std::abs(pitchBy) > 1e-4f;
    if (turned) {
        yaw_ += yawBy;
        pitch_ = std::clamp(pitch_ + pitchBy, minPitch, maxPitch);
        sinceTurned_ = 0.0f;
        recentering_ = false;
    } else {
        sinceTurned_ += dt;
    }
}

void FollowCamera::Follow(const engine::Vector3& moved, float dt) {
    if (recentering_) {
        const float off = DeltaAngle(yaw_, recenterYaw_);
        yaw_ += off * Ease(dt, recenterSeconds * 0.5f);
        if (std::abs(off) < 0.5f) recentering_ = false;
        return;
    }
    if (sinceTurned_ < autoFollowDelay) return;
    pitch_ += (pitch - pitch_) * Ease(dt, kPitchSettleSeconds);
    // The way it walks, not the way it faces: a creature turning on the spot sweeps its
    // heading round without going anywhere.
    if (glm::length(moved) <= walkingSpeed * dt) return;
    const float off = DeltaAngle(yaw_, glm::degrees(std::atan2(moved.x, moved.z)));
    if (std::abs(off) > swingCone) return;
    const float step = turnSpeed * dt;
    yaw_ += std::clamp(off * Ease(dt, kFollowSeconds), -step, step);
}

void FollowCamera::UpdateControlFrame(float turnedBy) {
    const engine::Vector2 push{engine::Input::GetAxis(engine::InputNames::Horizontal),
                               engine::Input::GetAxis(engine::InputNames::Vertical)};
    const float pushed = glm::length(push);
    if (pushed < kMoveDeadZone) {
        controlYaw_ = yaw_;
        latchedInput_ = engine::Vector2(0.0f);
    } else {
        const float latched = glm::length(latchedInput_);
        const float cosine =
            latched > 0.0f ? glm::dot(push, latchedInput_) / (pushed * latched) : -1.0f;
        if (cosine < std::cos(glm::radians(kRelatchDegrees))) {
            controlYaw_ = yaw_;
            latchedInput_ = push;
        } else {
            // The player steers with the camera.
            controlYaw_ += turnedBy;
        }
    }
    if (controlFrame_) {
        controlFrame_->SetPositionAndRotation(GetTransform().Position(),
                                              engine::QuatAngleAxis(controlYaw_, engine::Vec3::Up));
    }
}

engine::Vector3 FollowCamera::AimPoint(const engine::Vector3& targetPosition) const {
    return targetPosition + engine::Vector3{0.0f, lookHeight, 0.0f};
}

engine::Vector3 FollowCamera::ViewDirection() const {
    const float y = glm::radians(yaw_);
    const float p = glm::radians(pitch_);
    return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

float FollowCamera::AllowedDistance(const engine::Vector3& aim) const {
    if (obstacleMask == 0) return distance;
    engine::RaycastHit hit;
    const engine::Vector3 back = -ViewDirection();
    if (!engine::Physics::Raycast(aim, back, hit, distance + wallMargin, obstacleMask,
                                  engine::QueryTriggerInteraction::Ignore)) {
        return distance;
    }
    return std::clamp(hit.distance - wallMargin, std::min(minDistance, distance), distance);
}

void FollowCamera::Place() {
    const engine::Vector3 view = ViewDirection();
    engine::Transform& me = GetTransform();
    me.SetPosition(aim_ - view * currentDistance_);
    me.SetRotation(engine::QuatLookRotation(view, engine::Vec3::Up));
}

}  // namespace vantry
