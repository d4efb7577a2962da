#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class PhysicsSystem;
class RigidBody;
namespace physics_detail {
struct Actor;
struct Access;
}  // namespace physics_detail

// Base of the colliders. A collider is in the physics world while it is enabled, its object is
// active and a PhysicsSystem runs; it leaves the world when disabled, deactivated or destroyed
// and comes back at its object's current pose.
//
// Solid colliders under a RigidBody (on its object or a child object without a body of its own)
// move with that body as one compound; the others are static and follow their Transform when
// code moves it. A trigger never takes part in the simulation: it reports OnTriggerEnter when it
// begins to touch another collider and follows its Transform, also under a body.
//
// Shape values are in the object's local units: the object's world scale (lossy scale) scales
// them.
class Collider : public Behaviour {
public:
    ~Collider() override;
    bool IsBuiltIn() const override { return true; }

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local axes and units.
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);

    // The object's layer: what masks and the collision matrix test.
    int Layer() const;
    // The live RigidBody this collider belongs to (its object's or the nearest parent's), or
    // nullptr for a static collider. Set for triggers under a body too.
    RigidBody* AttachedRigidbody() const;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Derived classes call this after a shape value changed, so the world gets the new shape.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    friend struct physics_detail::Access;
    // The Bullet shape at world `scale` (absolute lossy scale), centred on the collider's own
    // origin; null when the values make no shape (logged).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Volume at `scale` in cubic metres: the weight of this collider in its body's centre of
    // mass.
    virtual float Volume(const Vector3& scale) const = 0;
    // Triangle meshes stay static even under a body.
    virtual bool CanMoveWithBody() const { return true; }

    Vector3 center_{0.0f};
    bool isTrigger_ = false;

    // Runtime: where the collider lives in the world, owned by the PhysicsSystem.
    PhysicsSystem* system_ = nullptr;
    physics_detail::Actor* actor_ = nullptr;
    // New on every enable, so a collider that comes back begins new contacts.
    std::uint32_t contactId_ = 0;
    bool syncPending_ = false;
    bool warnedStaticUnderBody_ = false;
};

}  // namespace engine
