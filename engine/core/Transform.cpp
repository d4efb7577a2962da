/*
 * Keeps the local pose as the truth and works out world values on demand. Setters write local
 * values and mark the transform and its descendants dirty; the next world read rebuilds the
 * matrix, ancestors first, and clears the flag. World setters convert through the parent before
 * storing. Const getters fill mutable caches, so even reads need outside locking if threads share
 * a hierarchy.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
std::uint64_t lastStamp = 0;
}

void Transform::MarkDirty() {
    // Stamped before the early return, so a second change with no read in between still alters
    // Version().
    stamp_ = ++lastStamp;
    if (dirty_) return;
    dirty_ = true;
    MarkDescendantsDirty();
}

void Transform::MarkDescendantsDirty() {
    for (const auto& child : GetSceneObject().Children()) {
        Transform& t = child->transform_;
        if (t.dirty_) continue;
        // No stamp here: descendants learn of the move because Version() climbs to the ancestor
        // that was stamped.
        t.dirty_ = true;
        t.MarkDescendantsDirty();
    }
}

std::uint64_t Transform::Version() const {
    // One shared count makes the maximum work: with the parent at 9 and the child at 5, moving the
    // child stamps it 10 or more. A count per transform would give 6 and hide the move behind the
    // 9.
    std::uint64_t v = stamp_;
    for (const Transform* p = Parent(); p; p = p->Parent())
        v = std::max(v, p->stamp_);
    return v;
}

const Matrix4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: (1,0,0) scaled by 2, turned 90
        // degrees about Z and moved by (5,0,0) lands on (5,2,0).
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) *
                        glm::mat4_cast(localRotation_) * glm::scale(Matrix4(1.0f), localScale_);
        if (const Transform* p = Parent()) {
            // Cleans every ancestor before this flag is cleared, so a clean transform never sits
            // below a dirty one. The early stops when marking dirty rely on that.
            localToWorld_ = p->LocalToWorld() * local;
            // Tracked apart from the matrix, whose axes also carry scale; normalizing stops
            // rounding errors from building up down the chain.
            worldRotation_ = glm::normalize(p->Rotation() * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
        inverseValid_ = false;
    }
    return localToWorld_;
}

const Matrix4& Transform::WorldToLocal() const {
    // Must come first: a rebuild here is what clears inverseValid_ when the pose has changed.
    const Matrix4& m = LocalToWorld();
    if (!inverseValid_) {
        if (!worldToLocal_) worldToLocal_ = std::make_unique<Matrix4>();
        *worldToLocal_ = glm::inverse(m);
        inverseValid_ = true;
    }
    return *worldToLocal_;
}

Transform* Transform::Parent() const {
    SceneObject* p = GetSceneObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    return Vector3(LocalToWorld()[3]);
}

void Transform::SetPosition(const Vector3& world) {
    if (const Transform* p = Parent()) {
        // Needs an invertible parent matrix, so no ancestor may have a scale of 0 on an axis.
        localPosition_ = Vector3(p->WorldToLocal() * Vector4(world, 1.0f));
    } else {
        localPosition_ = world;
    }
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    LocalToWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    if (const Transform* p = Parent()) {
        // Solves parent * local = world: under a parent turned 90 degrees about Y, a world turn of
        // 120 about Y stores 30.
        localRotation_ = glm::normalize(glm::inverse(p->Rotation()) * world);
    } else {
        localRotation_ = glm::normalize(world);
    }
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = Parent(); p; p = p->Parent())
        s *= p->localScale_;
    return s;
}

void Transform::Translate(const Vector3& delta, Space space) {
    // Only rotation is applied to a Self delta, so the distance moved in the world does not depend
    // on scale.
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& degrees, Space space) {
    if (space == Space::Self) {
        // Multiplying on the right turns about the own axes; the world case multiplies on the
        // left.
        SetLocalRotation(localRotation_ * QuatFromEuler(degrees));
    } else {
        SetRotation(QuatFromEuler(degrees) * Rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - Position();
    // A target at the own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(QuatLookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    // Undoes rotation only, so length is kept, unlike InverseTransformPoint, which also undoes
    // scale and position.
    return glm::inverse(Rotation()) * world;
}

int Transform::ChildCount() const {
    return static_cast<int>(GetSceneObject().Children().size());
}

Transform& Transform::GetChild(int index) const {
    // An index out of range throws std::out_of_range; a negative one converts to a huge size and
    // throws too.
    return GetSceneObject().Children().at(static_cast<std::size_t>(index))->GetTransform();
}

Transform* Transform::Find(std::string_view name) const {
    SceneObject* c = GetSceneObject().FindChild(name);
    return c ? &c->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetSceneObject().SetParent(parent ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

}  // namespace engine
