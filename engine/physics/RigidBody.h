#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsSystem;
namespace physics_detail {
struct Actor;
}

// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,           // newtons (N·m for torque), spread over the next physics step
    Acceleration,    // m/s² (rad/s²), spread over the next physics step, mass ignored
    Impulse,         // N·s (N·m·s), applied at once
    VelocityChange,  // m/s (rad/s), applied at once, mass ignored
};

// Axes a body may not move along or turn about, in world axes. Bits combine with `|`.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) ==
           static_cast<std::uint32_t>(bits);
}

// The pose of a body's object after a physics step.
struct BodyPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Makes its object (and the solid colliders on it and on child objects without a body of their
// own) one moving body. Dynamic bodies are moved by the simulation, which writes their pose
// into the Transform after each step; code that moves the Transform teleports the body (its
// velocity is kept). Kinematic bodies are moved only by code (Transform or MovePosition), push
// dynamic bodies out of the way and report trigger contacts.
//
// Added to a live object it takes over that object's colliders at once; destroyed, it leaves
// them static where they are. Every value can be set before or after the body is in the world.
class RigidBody final : public Behaviour {
public:
    ~RigidBody() override;
    bool IsBuiltIn() const override { return true; }

    // Kilograms, > 0 (other values are logged and ignored). Default 1.
    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Per-second damping >= 0: each step scales the velocity by 1 / (1 + drag × step).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    // The same for the angular velocity. Default 0.05.
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Below this speed (m/s) for a while a body falls asleep; 0 keeps it always awake.
    float SleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float metresPerSecond);

    // World m/s. Setting wakes the body; a kinematic body ignores it (code moves it).
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // World radians per second.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // Both wake the body. Force and Acceleration act during the next physics step only; call
    // them every FixedUpdate for a lasting push. Kinematic bodies and bodies outside the world
    // ignore them.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Moves the body's object to a world pose at the next physics step (a kinematic body
    // sweeps there and pushes what is in the way; a dynamic one is put there). The Transform
    // follows after that step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // The object's pose as the physics world has it now.
    Vector3 Position() const;
    Quaternion Rotation() const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Poses of the object after the last two physics steps, for a renderer that blends between
    // steps. Both are the current pose until the body has stepped twice.
    const BodyPose& PreviousPose() const { return previousPose_; }
    const BodyPose& CurrentPose() const { return currentPose_; }
    // Whether the body is in a physics world now (enabled, its object active, a PhysicsSystem
    // running).
    bool InWorld() const { return actor_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    // The Bullet body, after the world has taken in every pending change; null when the body
    // is not in a world.
    physics_detail::Actor* SyncedActor() const;

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float sleepThreshold_ = 0.5f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    // Runtime.
    PhysicsSystem* system_ = nullptr;
    physics_detail::Actor* actor_ = nullptr;
    bool syncPending_ = false;
    // Velocities for a body that is not in the world yet (or is being rebuilt).
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    BodyPose previousPose_;
    BodyPose currentPose_;
};

}  // namespace engine
