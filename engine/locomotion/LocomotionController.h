#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class RigidBody;
class Transform;
class WaterVolume;

// The creature-locomotion controller of the hero: it reads the input axes ("Horizontal",
// "Vertical", relative to `cameraTransform`) and the buttons "Jump" and "Fire1", and moves the
// rigid body on its object: trotting, running, jumping, swimming in water volumes, attacking.
// It keeps the creature's life and attack strength for the game to read and write.
class LocomotionController : public Behaviour {
public:
    // Scene data (the upgrades write life, attack strength and the gait speeds).
    float life = 20.0f;              // current life; the game reads and writes it
    float attackStrength = 1.0f;     // damage of one attack
    float trotSpeed = 3.0f;          // metres per second at a light push of the stick
    float runSpeed = 3.0f;           // metres per second at a full push
    float jumpSpeed = 6.0f;          // upward speed at take-off, metres per second
    float turnSpeed = 540.0f;        // degrees per second towards the direction of travel
    float attackSeconds = 0.4f;      // how long one attack lasts
    float airControl = 8.0f;         // metres per second² of steering while in the air
    float groundProbe = 0.25f;       // how far below the feet still counts as standing
    Ref<Transform> cameraTransform;  // movement is relative to it; null: world axes

    // Raised when a jump starts.
    Event<> OnJump;

    // Raised for each attack; the game clears it when the attack lands, so it lands once.
    bool IsAttacking() const { return attacking_; }
    void SetAttacking(bool attacking) { attacking_ = attacking; }
    // Starts an attack now (what "Fire1" does).
    void Attack();

    bool IsInAir() const { return inAir_; }
    bool IsSwimming() const { return swimming_; }
    // Ending the swim is how a jetpack take-off leaves the water.
    void SetSwimming(bool swimming) { swimming_ = swimming; }

    // The horizontal speed the creature moves with now, metres per second.
    float CurrentSpeed() const { return currentSpeed_; }
    // Standing on something solid (not in the air, not swimming).
    bool IsGrounded() const { return grounded_; }

    // Called by a water volume the body touched.
    void EnterWater(WaterVolume& water);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool ProbeGround() const;
    Vector3 DesiredDirection() const;
    void Steer(const Vector3& direction, float stickAmount);
    void Float(WaterVolume& water);

    Ref<RigidBody> body_;
    Ref<WaterVolume> water_;
    bool attacking_ = false;
    bool inAir_ = false;
    bool grounded_ = false;
    bool swimming_ = false;
    float attackTimeLeft_ = 0.0f;
    float currentSpeed_ = 0.0f;
};

}  // namespace engine
