/*
 * Connects a collider's lifecycle and setters to the physics world. OnEnable looks up the running
 * PhysicsSystem and stores it; later shape changes and removal go through that pointer, and
 * without a system they do nothing.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Collider::~Collider() {
    // A collider torn down without OnDisable (never enabled) has nothing in the world.
    if (system_ && actor_) system_->ColliderDisabled(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

int Collider::Layer() const {
    return GetSceneObject().Layer();
}

// Walks from the collider's own object up to the root, so the nearest body wins. A disabled body
// is passed over and the search goes on to the parents.
RigidBody* Collider::AttachedRigidbody() const {
    for (SceneObject* o = &GetSceneObject(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* body = dynamic_cast<RigidBody*>(c.get());
            if (body && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    system_ = Engine::Current().GetSystem<PhysicsSystem>();
    if (system_) system_->ColliderEnabled(*this);
}

void Collider::OnDisable() {
    if (system_) system_->ColliderDisabled(*this);
}

// OnDisable leaves system_ set, so the enabled state has to be tested too. A change made while
// disabled only stores the value.
void Collider::ShapeChanged() {
    if (system_ && IsActiveAndEnabled()) system_->ColliderChanged(*this);
}

}  // namespace engine
