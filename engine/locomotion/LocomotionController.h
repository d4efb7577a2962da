#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine {

class Animator;
class Collider;
class RigidBody;
class Transform;
class WaterVolume;

// The creature-locomotion controller of the hero. It reads the input axes ("Horizontal",
// "Vertical", relative to `cameraTransform`) and the buttons "Jump" and "Fire1" on physics
// steps, and moves the dynamic RigidBody on its object: trotting, running, turning towards the
// direction of travel, jumping, swimming in water volumes, attacking. It keeps the creature's
// life and attack strength as plain values for the game.
//
// The body rides on its legs: a ground probe (rays around the feet that never see the
// creature's own colliders or triggers) holds the feet on the ground, so the solid collider must
// start at least `stepHeight` above the object's origin (the feet). Ledges up to `stepHeight`
// are climbed; higher ones and faces steeper than `slopeLimit` are not pushed into (the
// creature slides along them); ground up to `groundProbe` below is followed (stairs, slopes
// downhill); nothing slides on a walkable slope while idle. Deep water is swum in, shallower
// than `swimDepth` waded through; a swimmer pushing into a bank up to `climbOutHeight` above its
// feet climbs out. The ground only pushes: an outside upward force (a jetpack's
// thrust) lifts the creature off. A dead creature (life at or below 0) takes no input. In the air
// the controller keeps the body's momentum and only steers it (`airControl`) against a quadratic
// air drag, so a jetpack drifts.
//
// While the body is kinematic the controller leaves it to whoever moves it (only attacks run).
//
// Everything runs on fixed physics steps, so the motion is the same at any frame rate. When the
// object has an Animator, the controller writes the parameters of engine/anim/AnimParams.h:
// Speed, InAir, Swimming, Dead, and the triggers Jump and Attack.
//
// Units: metres, seconds of scaled time, degrees.
class LocomotionController : public Behaviour {
public:
    // How far the stick must be pushed (0..1) to run instead of trot, and to move at all.
    static constexpr float kRunThreshold = 0.6f;
    static constexpr float kDeadZone = 0.1f;

    // Scene data. The game writes life, attack strength and the gait speeds at any time.
    float life = 20.0f;                // current life points; at or below 0 the creature is dead
    float attackStrength = 1.0f;       // life points one attack takes
    float trotSpeed = 3.0f;            // m/s at a light push of the stick
    float runSpeed = 3.0f;             // m/s at a push of kRunThreshold or more
    float swimSpeed = 1.8f;            // m/s in the water
    float jumpSpeed = 6.0f;            // m/s upwards at take-off
    float turnSpeed = 540.0f;          // degrees per second towards the direction of travel
    float attackSeconds = 0.4f;        // how long one attack swing lasts
    float groundAcceleration = 25.0f;  // m/s² towards the wanted velocity on ground and water
    float airControl = 8.0f;           // m/s² of steering while in the air
    float airDrag = 0.09f;             // per metre: in the air the body slows by airDrag × v²
    float stepHeight = 0.3f;           // highest ledge climbed without a jump
    float groundProbe = 0.35f;         // how far below the feet the ground is still followed
    float slopeLimit = 45.0f;          // steeper ground is not stood on (degrees from level)
    float footRadius = 0.3f;           // spread of the ground probe around the feet
    float swimDepth = 0.45f;           // the feet hang this far below the surface when swimming
    // Swimming into a bank whose top is no higher than this above the feet climbs out onto it
    // (a hop up and forward, as a jump out of the water).
    float climbOutHeight = 1.0f;
    std::uint32_t groundLayers = LayerMask::kDefaultRaycastLayers;  // what can be stood on
    Ref<Transform> cameraTransform;  // movement is relative to it; null: world axes
    // The collider of the attacking body part (optional). It is enabled only while a swing
    // lasts, so that every swing begins new contacts, also with something that stood touching it.
    Ref<Collider> attackCollider;

    // Raised when a jump starts (from the ground or out of the water).
    Event<> OnJump;

    // Raised once at the start of each attack swing, cleared at its end. The game clears it
    // when the attack lands, so that one swing lands once.
    bool IsAttacking() const { return attacking_; }
    void SetAttacking(bool attacking) { attacking_ = attacking; }
    // Starts an attack swing now (what "Fire1" does). Does nothing while a swing lasts or the
    // creature is dead.
    void Attack();
    // Scaled seconds left of the current swing; 0 when not attacking.
    float AttackTimeLeft() const { return attackTimeLeft_; }

    // Neither standing nor swimming.
    bool IsInAir() const { return inAir_; }
    bool IsSwimming() const { return swimming_; }
    // Ending the swim is how a jetpack take-off leaves the water: the creature does not start
    // swimming again until it moves downwards.
    void SetSwimming(bool swimming);

    // The horizontal speed the creature moves with now, m/s.
    float CurrentSpeed() const { return currentSpeed_; }
    // Standing on something solid (not in the air, not swimming).
    bool IsGrounded() const { return grounded_; }
    // Unit normal of the ground stood on; world up when not standing.
    const Vector3& GroundNormal() const { return groundNormal_; }
    bool IsDead() const { return life <= 0.0f; }

    // Called by a water volume the creature touched.
    void EnterWater(WaterVolume& water);

protected:
    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    struct GroundHit {
        bool found = false;
        float height = 0.0f;  // world y of the ground under the feet
        Vector3 normal = Vec3::Up;
        // World axes (±X, ±Z, summed) towards which a probe ahead found a ledge too high or a
        // face too steep.
        Vector3 blocked{0.0f};
    };
    GroundHit ProbeGround(const Vector3& feet, const Vector3& travel, float reach) const;
    bool IsOwnCollider(const Collider& collider) const;
    Vector3 DesiredDirection() const;
    void Steer(const Vector3& direction);
    void UpdateWater(const Vector3& feet, const GroundHit& ground);
    // A bank within reach ahead of a swimmer pushing into it: the hop that lands on it, or
    // nothing.
    bool ClimbOutVelocity(const Vector3& feet, const Vector3& travel, Vector3& velocity) const;
    float HeldVerticalSpeed(float wanted, const Vector3& velocity, float flatSpeedSet);
    void EndAttack();
    void WriteAnimator();

    Ref<RigidBody> body_;
    Ref<Animator> animator_;
    Ref<WaterVolume> water_;
    Vector3 groundNormal_ = Vec3::Up;
    bool attacking_ = false;
    bool inAir_ = false;
    bool grounded_ = false;
    bool swimming_ = false;
    // Set by a jump or a swim ended from outside; cleared once the body moves downwards.
    bool airborneLock_ = false;
    bool swimLock_ = false;
    float attackTimeLeft_ = 0.0f;
    float currentSpeed_ = 0.0f;
    // The vertical velocity the last held step (ground or water) asked for, the horizontal
    // speed it set, and the upward speed outside forces have added since: the ground yields
    // to them.
    bool heldLastStep_ = false;
    float lastHeldVy_ = 0.0f;
    float lastFlatSpeed_ = 0.0f;
    float outsideLift_ = 0.0f;
    // The ground probe's rays, kept for their storage.
    mutable std::vector<RaycastHit> probeHits_;
};

}  // namespace engine
