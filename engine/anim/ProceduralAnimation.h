#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Transform;

// One moving part of a procedural rig (a leg, an arm, the head, an ear, the whole model) and
// how much each motion moves it. Every motion is an offset from the joint's rest pose, taken
// when the rig first poses. Angles in degrees; lengths in metres; axes and directions in the
// joint's own rest axes; a motion left at 0 does nothing.
struct JointMotion {
    static constexpr std::uint32_t kAllAttacks = 0xFFFFFFFFu;

    Ref<Transform> joint;

    // Gait: swings ±swingDegrees about swingAxis at full stride; swingPhase (0..1) places the
    // joint in the cycle (0.5 swings opposite to 0). At a run the swing grows by
    // runSwingDegrees.
    float swingDegrees = 0.0f;
    float swingPhase = 0.0f;
    Vector3 swingAxis = Vec3::Right;
    float runSwingDegrees = 0.0f;
    // Rises by up to bobHeight along its own up at each footfall (twice a cycle); twice as
    // high at a run.
    float bobHeight = 0.0f;
    // Leans leanDegrees about leanAxis at a full run (the body tips into it).
    float leanDegrees = 0.0f;
    Vector3 leanAxis = Vec3::Right;
    // Standing still it breathes: rises by up to idleHeight and turns up to idleDegrees about
    // idleAxis, once per idle cycle.
    float idleHeight = 0.0f;
    float idleDegrees = 0.0f;
    Vector3 idleAxis = Vec3::Right;
    // Held about swingAxis while in the air (legs tucked), and instead while flying.
    float airDegrees = 0.0f;
    float flyDegrees = 0.0f;
    // Paddles ±swimDegrees about swingAxis while swimming, about swimHoldDegrees held there (a
    // snout raised, legs reaching), and sinks swimDrop along the parent's down (low in the water).
    float swimDegrees = 0.0f;
    float swimHoldDegrees = 0.0f;
    float swimDrop = 0.0f;
    // Attack: at the peak of a swing moves attackThrust along its own forward and turns
    // attackDegrees about attackAxis, in the attacks (AnimParams::RandAttack) whose bit is set.
    float attackThrust = 0.0f;
    float attackDegrees = 0.0f;
    Vector3 attackAxis = Vec3::Right;
    std::uint32_t attackVariants = kAllAttacks;
    // A springy turn about flopAxis that trails the body's bounce, kicks at a jump and lifts in
    // the air: flopDegrees at a full bounce (ears).
    float flopDegrees = 0.0f;
    Vector3 flopAxis = Vec3::Forward;
    // A hit taken: flinches hitDegrees about hitAxis and moves hitThrust along its own forward
    // (negative: back), quickly out and slowly back over hitSeconds.
    float hitDegrees = 0.0f;
    Vector3 hitAxis = Vec3::Right;
    float hitThrust = 0.0f;
    // Death: turns deathDegrees about deathAxis and sinks deathDrop along the parent's down as
    // the creature falls; the gait goes limp.
    float deathDegrees = 0.0f;
    Vector3 deathAxis = Vec3::Forward;
    float deathDrop = 0.0f;
};

// Poses the child transforms of a creature every frame from its Animator's parameters (see
// AnimParams.h): standing it breathes; legs and arms swing with the speed, from a walk (or trot)
// blended into a run above fullStrideSpeed; the body bobs and leans into a run; a part thrusts or
// punches on attack; ears flop; limbs tuck in the air, hang in flight and paddle in water; the
// body flinches from a hit; the whole falls on death. The
// same driver serves any creature: the rig (which joints, which motions) is scene data. The
// renderer draws whatever transforms it moves; colliders on moved joints move with them.
//
// Runs in LateUpdate on scaled frame time (it stands while the game is paused). Enabling it
// again puts the rig back on its feet (a pooled pedestrian comes back alive).
class ProceduralAnimation : public Behaviour {
public:
    // Scene data.
    std::vector<JointMotion> joints;
    Ref<Animator> animator;        // null: the Animator on this object or the nearest parent
    float strideLength = 1.2f;     // metres travelled in one gait cycle (two footfalls)
    float fullStrideSpeed = 3.0f;  // m/s at which swings and bob reach their full size
    // m/s at which the run pose is whole (blended in from fullStrideSpeed); at or below
    // fullStrideSpeed there is no run.
    float runSpeed = 0.0f;
    float runStrideScale = 1.4f;    // a run's stride against a walk's
    float idleCycleSeconds = 3.0f;  // one breath
    float hitSeconds = 0.35f;       // one flinch
    float swimCycleSeconds = 1.0f;  // one paddle cycle
    float attackSeconds = 0.4f;     // one attack motion: wind-up, strike, return
    float fallSeconds = 0.6f;       // from standing to lying dead
    float blendSeconds = 0.12f;     // time constant of blending gait, air and swim poses
    float flopFrequency = 3.0f;     // Hz: how springy flopping parts are
    float flopDamping = 0.3f;       // damping ratio of flopping parts (1 = no overshoot)
    // The joints carry only what is drawn (no collider, nothing game code reads): while nothing
    // draws (Engine::Draws, headless runs) they are not posed. The motion itself runs on, so its
    // progress, weights and the parameters it consumes are the same either way.
    bool onlyDrawn = false;

    // Advances the motion by `deltaTime` scaled seconds and poses the joints; LateUpdate calls
    // it with the frame time. Joints added to `joints` since the last pose have their rest pose
    // taken first (the others keep theirs).
    void Evaluate(float deltaTime);
    // Takes every joint's current local pose as its rest pose (call it with the rig at rest).
    void CaptureRestPose();

    // Where the gait cycle is, 0..1.
    float Cycle() const { return cycle_; }
    // 0..1 through the current attack motion; negative when none plays.
    float AttackProgress() const;
    // 0..1 through the current flinch; negative when none plays.
    float HitProgress() const;
    // 0 standing … 1 lying dead.
    float DeathProgress() const { return death_; }
    // Weights 0..1 of the gait, air and swim poses now.
    float StrideWeight() const { return stride_; }
    float AirWeight() const { return air_; }
    float SwimWeight() const { return swim_; }
    float RunWeight() const { return run_; }
    float FlyWeight() const { return fly_; }

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct JointState {
        Vector3 restPosition{0.0f};
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float flop = 0.0f;  // degrees
        float flopVelocity = 0.0f;
    };
    void CaptureNewJoints();
    void ReadParameters(float deltaTime);
    void Pose(float deltaTime);
    void ResetMotion();
    bool Poses() const;

    std::vector<JointState> state_;
    float cycle_ = 0.0f;
    float stride_ = 0.0f;
    float air_ = 0.0f;
    float swim_ = 0.0f;
    float run_ = 0.0f;
    float fly_ = 0.0f;
    float idle_ = 0.0f;  // 0..1 through the breath
    float death_ = 0.0f;
    float attackTime_ = -1.0f;  // seconds into the attack; negative: none
    float hitTime_ = -1.0f;     // seconds into the flinch; negative: none
    std::uint32_t attackBit_ = 1u;
    float flopKick_ = 0.0f;  // degrees per second to add to flopping parts this frame
    bool deathLatched_ = false;
    bool dead_ = false;
};

}  // namespace engine
