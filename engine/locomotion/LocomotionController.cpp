#include "engine/locomotion/LocomotionController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/AnimParams.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {
constexpr float kStep = Time::kFixedDeltaTime;
// Probe rays start this far above the highest climbable ledge, so that ledges up to there are
// seen as too high to climb (a rounded body pushed into one would ride up its edge).
constexpr float kProbeAbove = 0.3f;
// The legs close a gap between feet and ground in about this long, at most this fast.
constexpr float kRideSeconds = 0.05f;
constexpr float kMaxRideSpeed = 5.0f;
// A probe ray ahead that finds ground this much above the plane under the feet found a ledge.
constexpr float kLedgeRise = 0.05f;
// Ground is found again from the air only when the body no longer moves up faster than this.
constexpr float kLandingRise = 0.1f;
// Swimming: upward speed per metre below the swimming depth, and its limit.
constexpr float kBuoyancy = 6.0f;
constexpr float kMaxFloatSpeed = 2.0f;
// A water volume stays a candidate while the feet are this near it, so that wading in from
// the side (the body touched the volume before the feet were in) still ends in a swim.
constexpr float kWaterMargin = 1.5f;
// Upward speed an outside force must add in one held step before the ground yields to it; a
// blocking contact (pressing into a high ledge) slows the body by more than this and lifts
// nothing.
constexpr float kOutsideLiftThreshold = 0.05f;
// Climbing out of water: how far ahead of the body's front a bank is looked for, how high over
// its edge the hop goes, and how fast forwards.
constexpr float kClimbReach = 0.9f;
constexpr float kClimbClearance = 0.25f;
constexpr float kClimbForwardSpeed = 2.5f;
// The push of the stick that climbs out.
constexpr float kClimbPush = 0.3f;
constexpr float kBlockedSlowdown = 0.05f;

float FlatLength(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxChange) {
    const Vector3 change = to - from;
    const float len = glm::length(change);
    return len <= maxChange || len < 1e-6f ? to : from + change * (maxChange / len);
}

float WrapRadians(float a) {
    constexpr float kPi = std::numbers::pi_v<float>;
    while (a > kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    return a;
}
}  // namespace

void LocomotionController::Awake() {
    body_ = GetComponent<RigidBody>();
    animator_ = GetComponent<Animator>();
    if (body_) body_->SetConstraints(RigidbodyConstraints::FreezeRotation);
    if (attackCollider) attackCollider->SetEnabled(false);
}

void LocomotionController::OnDisable() {
    EndAttack();
    heldLastStep_ = false;
    outsideLift_ = 0.0f;
}

void LocomotionController::Attack() {
    if (attackTimeLeft_ > 0.0f || IsDead()) return;
    attacking_ = true;
    attackTimeLeft_ = attackSeconds;
    if (attackCollider) attackCollider->SetEnabled(true);
    if (animator_) animator_->SetTrigger(AnimParams::Attack);
}

void LocomotionController::EndAttack() {
    attacking_ = false;
    attackTimeLeft_ = 0.0f;
    if (attackCollider) attackCollider->SetEnabled(false);
}

void LocomotionController::SetSwimming(bool swimming) {
    swimming_ = swimming;
    if (!swimming) swimLock_ = true;
}

void LocomotionController::EnterWater(WaterVolume& water) {
    water_ = &water;
}

bool LocomotionController::IsOwnCollider(const Collider& collider) const {
    if (body_ && collider.AttachedRigidbody() == body_.Get()) return true;
    return collider.GetTransform().IsChildOf(GetTransform());
}

LocomotionController::GroundHit LocomotionController::ProbeGround(const Vector3& feet,
                                                                  const Vector3& travel,
                                                                  float reach) const {
    const float top = stepHeight + kProbeAbove;
    const float length = top + reach;
    const float minNormalY = std::cos(glm::radians(slopeLimit));
    enum class Found { Nothing, Ground, Obstacle };
    // The first collider below `offset` that is not the creature's own: ground, or a face too
    // steep or more than a step above `reference` (which hides whatever lies beneath it).
    auto cast = [&](const Vector3& offset, float reference, GroundHit& out) {
        Physics::RaycastAll(feet + offset + Vec3::Up * top, Vec3::Down, probeHits_, length,
                            groundLayers, QueryTriggerInteraction::Ignore);
        for (const RaycastHit& hit : probeHits_) {
            if (!hit.collider || IsOwnCollider(*hit.collider)) continue;
            if (hit.normal.y < minNormalY || hit.point.y > reference + stepHeight + 1e-3f)
                return Found::Obstacle;
            out.found = true;
            out.height = hit.point.y;
            out.normal = hit.normal;
            return Found::Ground;
        }
        return Found::Nothing;
    };

    GroundHit centre;
    cast(Vec3::Zero, feet.y, centre);
    GroundHit best = centre;
    // Ledges count from the ground stood on, not from the feet: a bump may have lifted them.
    const float reference = centre.found ? centre.height : feet.y;
    for (const Vector3& axis : {Vec3::Right, Vec3::Left, Vec3::Forward, Vec3::Back}) {
        const Vector3 offset = axis * footRadius;
        const bool ahead = glm::dot(axis, travel) > 0.0f;
        GroundHit hit;
        const Found found = cast(offset, reference, hit);
        if (found == Found::Obstacle && ahead) best.blocked += axis;
        if (found != Found::Ground) continue;
        if (!centre.found) {
            // Standing over a hole or an edge: the rim carries the body.
            if (!best.found || hit.height > best.height) {
                best.found = true;
                best.height = hit.height;
                best.normal = hit.normal;
            }
            continue;
        }
        // Ground ahead that rises above the plane under the feet is a ledge to climb.
        const Vector3& n = centre.normal;
        const float planeHeight = centre.height - (n.x * offset.x + n.z * offset.z) / n.y;
        if (ahead && hit.height > planeHeight + kLedgeRise && hit.height > best.height) {
            best.found = true;
            best.height = hit.height;
        }
    }
    return best;
}

Vector3 LocomotionController::DesiredDirection() const {
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    Vector3 forward = Vec3::Forward;
    if (cameraTransform) {
        // A camera looking straight down still has a forward: its up.
        Vector3 look = cameraTransform->Forward();
        if (FlatLength(look) < 1e-3f) look = cameraTransform->Up();
        look.y = 0.0f;
        if (FlatLength(look) > 1e-3f) forward = Normalized(look);
    }
    const Vector3 right = glm::cross(Vec3::Up, forward);
    const Vector3 dir = forward * v + right * h;
    const float amount = std::min(1.0f, glm::length(dir));
    return amount < kDeadZone ? Vec3::Zero : Normalized(dir) * amount;
}

void LocomotionController::Steer(const Vector3& direction) {
    Transform& t = GetTransform();
    const Vector3 f = t.Forward();
    const float current = std::atan2(f.x, f.z);
    const float delta = WrapRadians(std::atan2(direction.x, direction.z) - current);
    if (std::abs(delta) < 1e-4f) return;
    const float maxTurn = glm::radians(turnSpeed) * kStep;
    const float turn = std::clamp(delta, -maxTurn, maxTurn);
    t.SetRotation(glm::angleAxis(current + turn, Vec3::Up));
}

void LocomotionController::UpdateWater(const Vector3& feet, const GroundHit& ground) {
    if (water_ && !water_->Contains(feet, kWaterMargin)) water_ = nullptr;
    if (!water_) {
        swimming_ = false;
        return;
    }
    const float surface = water_->SurfaceHeight();
    // Ground close under the feet and less than swimming depth under water: wading, not swimming.
    const bool wading = ground.found && ground.height > surface - swimDepth;
    if (!water_->Contains(feet) || wading) {
        swimming_ = false;
    } else if (!swimLock_ && feet.y < surface - swimDepth * 0.5f) {
        swimming_ = true;
    }
}

bool LocomotionController::ClimbOutVelocity(const Vector3& feet, const Vector3& travel,
                                            Vector3& velocity) const {
    // Just beyond the body's front, from above the highest bank it climbs.
    const Vector3 from =
        feet + travel * (footRadius + kClimbReach) + Vec3::Up * (climbOutHeight + kProbeAbove);
    const float minNormalY = std::cos(glm::radians(slopeLimit));
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, Vec3::Down, climbOutHeight + kProbeAbove, groundLayers,
                             QueryTriggerInteraction::Ignore)) {
        if (!hit.collider || IsOwnCollider(*hit.collider)) continue;
        const float rise = hit.point.y - feet.y;
        if (hit.normal.y < minNormalY || rise > climbOutHeight || rise < stepHeight) return false;
        // High enough to clear the edge with a little to spare, and on over it.
        const float up = std::sqrt(2.0f * -Physics::Gravity().y * (rise + kClimbClearance));
        velocity = travel * kClimbForwardSpeed + Vec3::Up * up;
        return true;
    }
    return false;
}

float LocomotionController::HeldVerticalSpeed(float wanted, const Vector3& velocity,
                                              float flatSpeedSet) {
    if (heldLastStep_) {
        const float added = velocity.y - lastHeldVy_;
        const bool unblocked = FlatLength(velocity) >= lastFlatSpeed_ - kBlockedSlowdown;
        outsideLift_ = added > kOutsideLiftThreshold && unblocked ? outsideLift_ + added : 0.0f;
    } else {
        outsideLift_ = 0.0f;
    }
    // Legs push; they do not hold down a body that something lifts.
    if (outsideLift_ > 0.0f) wanted = std::max(wanted, 0.0f);
    const float vy = wanted + outsideLift_;
    heldLastStep_ = true;
    // What the step will leave of it: the step's gravity acts on the velocity as on any body.
    lastHeldVy_ = vy + Physics::Gravity().y * kStep;
    lastFlatSpeed_ = flatSpeedSet;
    return vy;
}

void LocomotionController::FixedUpdate() {
    if (!body_) return;
    const bool alive = !IsDead();

    if (attackTimeLeft_ > 0.0f) {
        attackTimeLeft_ -= kStep;
        // A swing that landed nothing ends here; one that landed ends too.
        if (attackTimeLeft_ <= 1e-6f) EndAttack();
    }
    if (alive && Input::GetButtonDown("Fire1")) Attack();
    // A kinematic body is moved by code (a cut-scene, a test holding it in place): hands off.
    if (body_->IsKinematic()) {
        heldLastStep_ = false;
        currentSpeed_ = 0.0f;
        WriteAnimator();
        return;
    }

    const Vector3 feet = GetTransform().Position();
    Vector3 v = body_->Velocity();
    if (airborneLock_ && v.y <= 0.0f) airborneLock_ = false;
    if (swimLock_ && v.y <= 0.0f) swimLock_ = false;

    const Vector3 dir = alive ? DesiredDirection() : Vec3::Zero;
    const float stick = glm::length(dir);
    const Vector3 travel = stick > 0.0f ? dir / stick : Vec3::Zero;

    const bool wasGrounded = grounded_;
    const float reach = std::max(groundProbe, -v.y * kStep + 0.05f);
    const GroundHit ground = ProbeGround(feet, travel, reach);
    UpdateWater(feet, ground);
    grounded_ =
        ground.found && !swimming_ && !airborneLock_ && (wasGrounded || v.y <= kLandingRise);
    inAir_ = !grounded_ && !swimming_;
    groundNormal_ = grounded_ ? ground.normal : Vec3::Up;

    if (stick > 0.0f) Steer(travel);

    // Horizontal: towards the gait speed in the direction asked, slower while still turning.
    const float gait = swimming_ ? swimSpeed : (stick < kRunThreshold ? trotSpeed : runSpeed);
    Vector3 facing = GetTransform().Forward();
    facing.y = 0.0f;
    const float alignment = std::max(0.0f, glm::dot(Normalized(facing), travel));
    Vector3 wanted = travel * (gait * (0.5f + 0.5f * alignment));
    if (!inAir_) {
        // No pushing into a ledge too high to climb or a face too steep: slide along it.
        if (wanted.x * ground.blocked.x > 0.0f) wanted.x = 0.0f;
        if (wanted.z * ground.blocked.z > 0.0f) wanted.z = 0.0f;
    }
    Vector3 flat{v.x, 0.0f, v.z};
    if (inAir_) {
        // Momentum is kept; the stick only steers, and the air slows everything down.
        if (stick > 0.0f) flat = MoveTowards(flat, wanted, airControl * kStep);
        v.x = flat.x;
        v.z = flat.z;
        const float speed = glm::length(v);
        v *= 1.0f / (1.0f + airDrag * speed * kStep);
        heldLastStep_ = false;
    } else {
        flat = MoveTowards(flat, wanted, groundAcceleration * kStep);
        v.x = flat.x;
        v.z = flat.z;
        float vy = 0.0f;
        if (swimming_) {
            const float depth = water_->SurfaceHeight() - swimDepth - feet.y;
            vy = std::clamp(depth * kBuoyancy, -kMaxFloatSpeed, kMaxFloatSpeed);
        } else {
            // Ride the ground: follow its slope, close the gap to it.
            const Vector3& n = ground.normal;
            const float slope = -(n.x * flat.x + n.z * flat.z) / n.y;
            const float gap = (ground.height - feet.y) / kRideSeconds;
            vy = slope + std::clamp(gap, -kMaxRideSpeed, kMaxRideSpeed);
        }
        v.y = HeldVerticalSpeed(vy, body_->Velocity(), FlatLength(flat));
    }
    bool held = !inAir_;

    Vector3 climb{0.0f};
    if (alive && swimming_ && stick > kClimbPush && ClimbOutVelocity(feet, travel, climb)) {
        v = climb;
        swimLock_ = true;
        airborneLock_ = true;
        swimming_ = false;
        inAir_ = true;
        heldLastStep_ = false;
        held = false;
        groundNormal_ = Vec3::Up;
    } else if (alive && Input::GetButtonDown("Jump") && (grounded_ || swimming_)) {
        v.y = jumpSpeed;
        if (swimming_) swimLock_ = true;
        airborneLock_ = true;
        swimming_ = false;
        grounded_ = false;
        inAir_ = true;
        heldLastStep_ = false;
        held = false;
        groundNormal_ = Vec3::Up;
        if (animator_) animator_->SetTrigger(AnimParams::Jump);
        OnJump.Raise();
    }
    body_->SetVelocity(v);
    if (held) {
        // The legs carry the body through the step: what the step's gravity will take off its
        // height is put back beforehand, as a position (the velocity stays the body's own, so
        // an impulse in the same step, a jetpack's take-off, acts on it as on a falling body).
        GetTransform().Translate(Vec3::Up * (-Physics::Gravity().y * kStep * kStep), Space::World);
    }
    currentSpeed_ = FlatLength(v);
    WriteAnimator();
}

void LocomotionController::WriteAnimator() {
    if (!animator_) return;
    animator_->SetFloat(AnimParams::Speed, currentSpeed_);
    animator_->SetBool(AnimParams::InAir, inAir_);
    animator_->SetBool(AnimParams::Swimming, swimming_);
    animator_->SetBool(AnimParams::Dead, IsDead());
}

}  // namespace engine
