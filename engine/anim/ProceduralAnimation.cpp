/*
 * Turns the Animator's parameters into joint poses in two stages. ReadParameters consumes the
 * triggers and advances timers, blend weights and cycle positions; Pose then builds each joint's
 * transform afresh from its rest pose and those values, so errors don't pile up from frame to
 * frame. Only the flopping springs carry a state of their own per joint. The first stage runs even
 * when nothing is posed, which keeps the motion's progress independent of drawing. Rest poses must
 * be captured before the first Pose, because joints and state_ are paired by index.
 */
#include "engine/anim/ProceduralAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/AnimParams.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Flopping parts are integrated in steps no longer than this, so a slow frame stays stable.
constexpr float kMaxSpringStep = 1.0f / 120.0f;
// A jump kicks flopping parts at this many times their flopDegrees per second.
constexpr float kJumpKick = 14.0f;

// Exponential approach: a step of `seconds` covers about 63% of the gap, and two half steps land
// where one whole step does, so blending towards a steady target doesn't depend on the frame rate.
// A zero time constant jumps straight to the target.
float Blend(float current, float target, float deltaTime, float seconds) {
    if (seconds <= 0.0f) return target;
    return current + (target - current) * (1.0f - std::exp(-deltaTime / seconds));
}

float SmoothStep(float x) {
    x = Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}

// The attack motion over its progress 0..1: a short wind-up back (-0.3), a fast strike (1),
// a slower return (0).
float AttackCurve(float progress) {
    // The pieces meet at -0.3 and at 1, so the motion has no jumps. Halfway through the strike, at
    // 0.375, SmoothStep gives 0.5 and the curve -0.3 + 0.65 = 0.35.
    if (progress < 0.25f) return -0.3f * SmoothStep(progress / 0.25f);
    if (progress < 0.5f) return -0.3f + 1.3f * SmoothStep((progress - 0.25f) / 0.25f);
    return 1.0f - SmoothStep((progress - 0.5f) / 0.5f);
}

// A flinch over its progress 0..1: quickly out, slowly back.
float HitCurve(float progress) {
    if (progress < 0.2f) return SmoothStep(progress / 0.2f);
    return 1.0f - SmoothStep((progress - 0.2f) / 0.8f);
}

// Rotates `q` further by `degrees` about `axis`; nothing for no angle.
void TurnBy(Quaternion& q, float degrees, const Vector3& axis) {
    if (degrees == 0.0f) return;
    // Multiplying on the right turns about the axis as already rotated by q, so the order of
    // successive calls matters.
    q = q * glm::angleAxis(glm::radians(degrees), Normalized(axis));
}
}  // namespace

void ProceduralAnimation::Start() {
    if (!animator) animator = GetComponentInParent<Animator>();
    if (state_.size() != joints.size()) CaptureNewJoints();
}

void ProceduralAnimation::OnEnable() {
    if (state_.empty()) return;  // never posed: nothing to put back
    ResetMotion();
    // A Death trigger still pending would be consumed on the next step and lay the creature down
    // again. The Dead bool is left alone: while it is set, the creature falls anew.
    if (animator) animator->ResetTrigger(AnimParams::Death);
    // A step of zero shows the reset pose at once without advancing the springs.
    if (Poses()) Pose(0.0f);
}

bool ProceduralAnimation::Poses() const {
    return !onlyDrawn || Engine::Current().Draws();
}

void ProceduralAnimation::LateUpdate() {
    Evaluate(Time::DeltaTime());
}

void ProceduralAnimation::CaptureRestPose() {
    state_.clear();
    CaptureNewJoints();
}

void ProceduralAnimation::CaptureNewJoints() {
    // Joints already posed keep their rest: their pose now is an animated one.
    if (state_.size() > joints.size()) state_.resize(joints.size());
    // A null joint still gets an entry, which keeps state_[i] matched to joints[i]. Only the
    // counts are compared, so new joints belong at the end of the list.
    for (std::size_t i = state_.size(); i < joints.size(); ++i) {
        JointState s;
        if (const Transform* t = joints[i].joint.Get()) {
            s.restPosition = t->LocalPosition();
            s.restRotation = t->LocalRotation();
        }
        state_.push_back(s);
    }
}

float ProceduralAnimation::AttackProgress() const {
    return attackTime_ < 0.0f ? -1.0f : Clamp01(attackTime_ / std::max(attackSeconds, 1e-3f));
}

float ProceduralAnimation::HitProgress() const {
    return hitTime_ < 0.0f ? -1.0f : Clamp01(hitTime_ / std::max(hitSeconds, 1e-3f));
}

void ProceduralAnimation::ResetMotion() {
    attackTime_ = -1.0f;
    hitTime_ = -1.0f;
    deathLatched_ = false;
    dead_ = false;
    death_ = 0.0f;
    stride_ = air_ = swim_ = run_ = fly_ = 0.0f;
    flopKick_ = 0.0f;
    for (JointState& s : state_) {
        s.flop = 0.0f;
        s.flopVelocity = 0.0f;
    }
}

void ProceduralAnimation::Evaluate(float deltaTime) {
    if (state_.size() != joints.size()) CaptureNewJoints();
    // Scales every timer and blend below together; a negative playback speed counts as 0, so the
    // motion stands still and never runs backwards.
    if (animator) deltaTime *= std::max(0.0f, animator->speed);
    ReadParameters(deltaTime);
    if (Poses()) {
        Pose(deltaTime);
    } else {
        flopKick_ = 0.0f;  // a jump's kick is for this frame's pose only
    }
}

void ProceduralAnimation::ReadParameters(float dt) {
    float speed = 0.0f;
    bool inAir = false;
    bool swimming = false;
    bool flying = false;
    if (Animator* a = animator.Get()) {
        speed = std::max(0.0f, a->GetFloat(AnimParams::Speed));
        inAir = a->GetBool(AnimParams::InAir);
        swimming = a->GetBool(AnimParams::Swimming);
        flying = inAir && a->GetBool(AnimParams::Flying);
        // The trigger latches until ResetMotion, whereas the Dead bool holds only while set;
        // clearing it lets the creature rise again over fallSeconds.
        if (a->ConsumeTrigger(AnimParams::Death)) deathLatched_ = true;
        dead_ = deathLatched_ || a->GetBool(AnimParams::Dead);
        // All three are consumed even when dead, so that none waits to fire after a revival.
        const bool attack = a->ConsumeTrigger(AnimParams::Attack);
        const bool jump = a->ConsumeTrigger(AnimParams::Jump);
        const bool hit = a->ConsumeTrigger(AnimParams::Hit);
        if (attack && !dead_) {
            attackTime_ = 0.0f;
            // The mask keeps the shift below 32: RandAttack 3 selects bit value 8, and so does 35.
            attackBit_ = 1u << (static_cast<unsigned>(a->GetInteger(AnimParams::RandAttack)) & 31u);
        }
        if (jump && !dead_) flopKick_ = kJumpKick;
        if (hit && !dead_) hitTime_ = 0.0f;
    }
    if (attackTime_ >= 0.0f) {
        attackTime_ += dt;
        if (attackTime_ >= attackSeconds) attackTime_ = -1.0f;
    }
    if (hitTime_ >= 0.0f) {
        hitTime_ += dt;
        if (hitTime_ >= hitSeconds) hitTime_ = -1.0f;
    }

    const bool grounded = !inAir && !swimming && !dead_;
    const float strideTarget = grounded ? Clamp01(speed / std::max(fullStrideSpeed, 1e-3f)) : 0.0f;
    // With fullStrideSpeed 3 and runSpeed 6, a speed of 4.5 gives a full stride and a run weight
    // of 0.5. The comparison also rules out dividing by zero.
    const float runTarget = grounded && runSpeed > fullStrideSpeed
                                ? Clamp01((speed - fullStrideSpeed) / (runSpeed - fullStrideSpeed))
                                : 0.0f;
    stride_ = Blend(stride_, strideTarget, dt, blendSeconds);
    run_ = Blend(run_, runTarget, dt, blendSeconds);
    air_ = Blend(air_, inAir && !flying && !swimming && !dead_ ? 1.0f : 0.0f, dt, blendSeconds);
    fly_ = Blend(fly_, flying && !swimming && !dead_ ? 1.0f : 0.0f, dt, blendSeconds * 2.0f);
    swim_ = Blend(swim_, swimming && !dead_ ? 1.0f : 0.0f, dt, blendSeconds);
    const float fall = dt / std::max(fallSeconds, 1e-3f);
    death_ = dead_ ? std::min(1.0f, death_ + fall) : std::max(0.0f, death_ - fall);
    idle_ = std::fmod(idle_ + dt / std::max(idleCycleSeconds, 1e-3f), 1.0f);

    if (!dead_) {
        const float stride = strideLength * (1.0f + (runStrideScale - 1.0f) * run_);
        // Cycles per second: ground speed over stride length, crossfaded with the paddle rate by
        // the swim weight. At a full run the default stride is 1.2 * 1.4 = 1.68 m, so 6 m/s gives
        // about 3.6 cycles. Death freezes the cycle, and the swing fades out in Pose.
        const float rate = (1.0f - swim_) * speed / std::max(stride, 1e-3f) +
                           swim_ / std::max(swimCycleSeconds, 1e-3f);
        cycle_ = std::fmod(cycle_ + rate * dt, 1.0f);
    }
}

void ProceduralAnimation::Pose(float dt) {
    const float deathEase = death_ * death_;  // falling speeds up
    const float alive = 1.0f - death_;
    const float attack =
        attackTime_ >= 0.0f ? AttackCurve(attackTime_ / std::max(attackSeconds, 1e-3f)) : 0.0f;
    const float hit = hitTime_ >= 0.0f ? HitCurve(hitTime_ / std::max(hitSeconds, 1e-3f)) : 0.0f;
    // Breathing shows only standing on the ground.
    const float still = (1.0f - stride_) * (1.0f - air_) * (1.0f - swim_) * (1.0f - fly_) * alive;
    const float breath = std::sin(kTwoPi * idle_) * still;
    const float omega = kTwoPi * flopFrequency;
    // A step of 0.02 s makes ceil(2.4) = 3 spring steps of about 0.0067 s; a step of 0 makes none
    // and leaves the springs where they are.
    const int springSteps = dt > 0.0f ? static_cast<int>(std::ceil(dt / kMaxSpringStep)) : 0;
    const float h = springSteps > 0 ? dt / static_cast<float>(springSteps) : 0.0f;

    for (std::size_t i = 0; i < joints.size(); ++i) {
        const JointMotion& m = joints[i];
        Transform* t = m.joint.Get();
        if (!t) continue;
        JointState& s = state_[i];

        const float phase = kTwoPi * (cycle_ + m.swingPhase);
        const float wave = std::sin(phase);
        // 1 when the limb passes under the body (the body is highest), 0 at full reach.
        const float bounce = 1.0f - std::abs(wave);
        // The weights overlap while they blend, so gait, swim, air and flight poses crossfade
        // instead of switching.
        const float swing = ((m.swingDegrees + m.runSwingDegrees * run_) * wave * stride_ +
                             (m.swimDegrees * wave + m.swimHoldDegrees) * swim_ +
                             m.airDegrees * air_ + m.flyDegrees * fly_) *
                            alive;
        const float bob = m.bobHeight * bounce * stride_ * (1.0f + run_) * alive;
        const float strike = (m.attackVariants & attackBit_) ? attack * alive : 0.0f;

        if (m.flopDegrees != 0.0f) {
            // Bounce 0..1 is mapped to -0.5..0.5 of flopDegrees at full stride; being in the air
            // adds a whole flopDegrees, and the clamp limits the sum.
            const float target =
                m.flopDegrees *
                std::clamp(stride_ * (2.0f * bounce - 1.0f) * 0.5f + air_, -1.0f, 1.0f) * alive;
            // Added once as velocity, outside the step loop, so the kick doesn't grow with the
            // number of steps: 20 flopDegrees give 280 degrees per second.
            s.flopVelocity += m.flopDegrees * flopKick_;
            for (int k = 0; k < springSteps; ++k) {
                const float accel =
                    omega * omega * (target - s.flop) - 2.0f * flopDamping * omega * s.flopVelocity;
                // Velocity is updated before position; using the new velocity keeps the
                // oscillation from gaining energy at these short steps.
                s.flopVelocity += accel * h;
                s.flop += s.flopVelocity * h;
            }
        }

        Quaternion rotation = s.restRotation;
        // Death turns first, about the rest axes, so the later turns happen within the fallen
        // pose.
        TurnBy(rotation, m.deathDegrees * deathEase, m.deathAxis);
        TurnBy(rotation, swing, m.swingAxis);
        TurnBy(rotation, m.leanDegrees * run_ * alive, m.leanAxis);
        TurnBy(rotation, m.idleDegrees * breath, m.idleAxis);
        TurnBy(rotation, m.attackDegrees * strike, m.attackAxis);
        TurnBy(rotation, m.hitDegrees * hit * alive, m.hitAxis);
        TurnBy(rotation, s.flop, m.flopAxis);
        const Vector3 offset =
            Vec3::Up * (bob + m.idleHeight * breath) +
            Vec3::Forward * (m.attackThrust * strike + m.hitThrust * hit * alive);
        // The offset follows the rest axes, not the animated rotation, so a swing doesn't tilt the
        // bob. The drops below are taken from y in the parent's space.
        Vector3 position = s.restPosition + s.restRotation * offset;
        position.y -= m.deathDrop * deathEase + m.swimDrop * swim_ * alive;
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
    }
    // Cleared only after the loop, because every flopping joint reads the same kick.
    flopKick_ = 0.0f;
}

}  // namespace engine
