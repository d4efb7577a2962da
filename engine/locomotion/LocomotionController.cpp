#include "engine/locomotion/LocomotionController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {
// A push of the stick below this trots; above it runs.
constexpr float kRunThreshold = 0.6f;
constexpr float kDeadZone = 0.1f;
// Swimming keeps the feet this far below the surface.
constexpr float kSwimDepth = 0.4f;
constexpr float kBuoyancy = 6.0f;  // metres per second of upward speed per metre below
}  // namespace

void LocomotionController::Awake() {
    body_ = GetComponent<RigidBody>();
    if (body_) body_->SetConstraints(RigidbodyConstraints::FreezeRotation);
}

void LocomotionController::Attack() {
    attacking_ = true;
    attackTimeLeft_ = attackSeconds;
}

void LocomotionController::EnterWater(WaterVolume& water) {
    water_ = &water;
}

void LocomotionController::Update() {
    if (Input::GetButtonDown("Fire1")) Attack();
    if (attackTimeLeft_ > 0.0f) {
        attackTimeLeft_ -= Time::DeltaTime();
        // An attack that landed nothing ends with its swing.
        if (attackTimeLeft_ <= 0.0f) attacking_ = false;
    }
}

bool LocomotionController::ProbeGround() const {
    const Vector3 feet = GetTransform().Position();
    const SceneObject& self = GetSceneObject().Root();
    for (const RaycastHit& hit :
         Physics::RaycastAll(feet + Vec3::Up * 0.5f, Vec3::Down, 0.5f + groundProbe,
                             LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        if (hit.collider && &hit.collider->GetSceneObject().Root() != &self) return true;
    }
    return false;
}

Vector3 LocomotionController::DesiredDirection() const {
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    Vector3 forward = Vec3::Forward;
    Vector3 right = Vec3::Right;
    if (cameraTransform) {
        forward = cameraTransform->Forward();
        forward.y = 0.0f;
        forward = Normalized(forward);
        if (glm::length(forward) < 0.5f) forward = Vec3::Forward;
        right = glm::cross(Vec3::Up, forward);
    }
    Vector3 dir = forward * v + right * h;
    const float amount = std::min(1.0f, glm::length(dir));
    return amount < kDeadZone ? Vec3::Zero : Normalized(dir) * amount;
}

void LocomotionController::Steer(const Vector3& direction, float stickAmount) {
    if (stickAmount < kDeadZone) return;
    Transform& t = GetTransform();
    const Quaternion target = QuatLookRotation(direction, Vec3::Up);
    const float maxStep = turnSpeed * Time::kFixedDeltaTime;
    const float angle =
        glm::degrees(glm::angle(glm::normalize(glm::inverse(t.Rotation()) * target)));
    const float t01 = angle <= maxStep || angle < 1e-3f ? 1.0f : maxStep / angle;
    t.SetRotation(glm::slerp(t.Rotation(), target, t01));
}

void LocomotionController::Float(WaterVolume& water) {
    Vector3 v = body_->Velocity();
    const float depth = water.SurfaceHeight() - kSwimDepth - GetTransform().Position().y;
    v.y = std::clamp(depth * kBuoyancy, -2.0f, 2.0f);
    body_->SetVelocity(v);
}

void LocomotionController::FixedUpdate() {
    if (!body_) return;
    grounded_ = ProbeGround();

    // In the water while the feet are inside a volume below its surface.
    if (water_ && !water_->Contains(GetTransform().Position())) water_ = nullptr;
    const bool inWater =
        water_ && GetTransform().Position().y < water_->SurfaceHeight() - kSwimDepth * 0.5f;
    if (inWater) swimming_ = true;
    if (!water_) swimming_ = false;
    inAir_ = !grounded_ && !swimming_;

    const Vector3 dir = DesiredDirection();
    const float stick = glm::length(dir);
    const float speed = stick < kDeadZone ? 0.0f : (stick < kRunThreshold ? trotSpeed : runSpeed);
    const Vector3 wanted = stick < kDeadZone ? Vec3::Zero : Normalized(dir) * speed;

    Vector3 v = body_->Velocity();
    if (inAir_) {
        // Keep momentum in the air (a jetpack drifts); steer only when asked.
        if (stick >= kDeadZone) {
            Vector3 flat{v.x, 0.0f, v.z};
            const Vector3 change = wanted - flat;
            const float maxChange = airControl * Time::kFixedDeltaTime;
            const float len = glm::length(change);
            flat += len > maxChange ? change * (maxChange / len) : change;
            v.x = flat.x;
            v.z = flat.z;
        }
    } else {
        v.x = wanted.x;
        v.z = wanted.z;
    }
    body_->SetVelocity(v);
    if (swimming_ && water_) Float(*water_);
    currentSpeed_ = glm::length(Vector3{v.x, 0.0f, v.z});
    Steer(dir, stick);

    if (Input::GetButtonDown("Jump") && (grounded_ || swimming_)) {
        Vector3 jv = body_->Velocity();
        jv.y = jumpSpeed;
        body_->SetVelocity(jv);
        swimming_ = false;
        inAir_ = true;
        OnJump.Raise();
    }
}

}  // namespace engine
