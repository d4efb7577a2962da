#include "engine/render/DrawnPoses.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/norm.hpp>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

Matrix4 Pose(const Vector3& position, const Quaternion& rotation) {
    return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
}

bool SamePose(const Transform& t, const BodyPose& pose) {
    return glm::distance2(t.Position(), pose.position) < 1e-8f &&
           std::abs(glm::dot(t.Rotation(), pose.rotation)) > 1.0f - 1e-6f;
}

// What moves `body`'s object from where it is to where it is drawn at `blend`, or nothing when
// it is drawn where it is.
std::optional<Matrix4> BlendOffset(const RigidBody& body, float blend) {
    if (body.IsKinematic()) return std::nullopt;
    const BodyPose& from = body.PreviousPose();
    const BodyPose& to = body.CurrentPose();
    if (from.position == to.position && from.rotation == to.rotation) return std::nullopt;
    const Transform& t = body.GetTransform();
    if (!SamePose(t, to)) return std::nullopt;
    const Vector3 position = glm::mix(from.position, to.position, blend);
    const Quaternion rotation = glm::slerp(from.rotation, to.rotation, blend);
    return Pose(position, rotation) * glm::inverse(Pose(to.position, to.rotation));
}

// The same for the body `transform` is or rides on, found by walking up from it: what
// DrawnPoses::OffsetFor gives, for one transform, with no render system needed.
std::optional<Matrix4> RideOffset(const Transform& transform) {
    const float blend = Time::FixedStepBlend();
    for (const Transform* t = &transform; t; t = t->Parent()) {
        for (const auto& c : t->GetSceneObject().Components()) {
            const auto* body = dynamic_cast<const RigidBody*>(c.get());
            if (!body || !body->InWorld()) continue;
            if (std::optional<Matrix4> offset = BlendOffset(*body, blend)) return offset;
        }
    }
    return std::nullopt;
}

}  // namespace

void DrawnPoses::Refresh() {
    offsets_.clear();
    if (!Engine::Exists()) return;
    auto* physics = Engine::Current().GetSystem<PhysicsSystem>();
    if (!physics) return;
    bodies_.clear();
    physics->CollectBodies(bodies_);
    const float blend = Time::FixedStepBlend();
    for (const RigidBody* body : bodies_) {
        if (const std::optional<Matrix4> offset = BlendOffset(*body, blend))
            offsets_[&body->GetTransform()] = *offset;
    }
}

const Matrix4* DrawnPoses::OffsetFor(const Transform& transform) const {
    if (offsets_.empty()) return nullptr;
    for (const Transform* t = &transform; t; t = t->Parent()) {
        if (auto it = offsets_.find(t); it != offsets_.end()) return &it->second;
    }
    return nullptr;
}

Matrix4 DrawnPoses::LocalToWorld(const Transform& transform) const {
    const Matrix4* offset = OffsetFor(transform);
    return offset ? *offset * transform.LocalToWorld() : transform.LocalToWorld();
}

Vector3 DrawnPoses::Position(const Transform& transform) const {
    const Matrix4* offset = OffsetFor(transform);
    return offset ? Vector3(*offset * Vector4(transform.Position(), 1.0f)) : transform.Position();
}

// Computed for the one transform: the same with or without a render system, so that a headless
// run follows the hero as a windowed one does.
Vector3 DrawnPosition(const Transform& transform) {
    const std::optional<Matrix4> offset = RideOffset(transform);
    return offset ? Vector3(*offset * Vector4(transform.Position(), 1.0f)) : transform.Position();
}

Matrix4 DrawnLocalToWorld(const Transform& transform) {
    const std::optional<Matrix4> offset = RideOffset(transform);
    return offset ? *offset * transform.LocalToWorld() : transform.LocalToWorld();
}

}  // namespace engine
