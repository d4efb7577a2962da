#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent. The hierarchy itself
// lives in SceneObject; the parent and children here are the transforms of those objects.
// World values are derived and cached; setting one writes the local value that produces it.
class Transform final : public Component {
public:
    Transform() = default;
    bool IsBuiltIn() const override { return true; }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);
    // Degrees, as QuatFromEuler reads them.
    Vector3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuatFromEuler(degrees)); }

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    // World scale, ignoring shear.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vec3::Forward; }
    Vector3 Up() const { return Rotation() * Vec3::Up; }
    Vector3 Right() const { return Rotation() * Vec3::Right; }

    // Moves by `delta`, read in this transform's own axes (Space::Self) or the world's.
    void Translate(const Vector3& delta, Space space = Space::Self);
    // Rotates by Euler degrees about the own axes (Self) or the world's.
    void Rotate(const Vector3& degrees, Space space = Space::Self);
    // Turns so that forward points at `target`, keeping `worldUp` as up as possible.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vec3::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::Up) {
        LookAt(target.Position(), worldUp);
    }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    const Matrix4& LocalToWorld() const;

    Transform* Parent() const;
    // Re-parents the object; `worldPositionStays` keeps its world pose. nullptr means the root
    // of the object's scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform& GetChild(int index) const;
    // A direct child by exact name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Changes whenever this transform or an ancestor moves, and never comes back to an earlier
    // value; physics and rendering use it to see that code moved an object.
    std::uint64_t Version() const;

private:
    friend class SceneObject;
    // This transform's own values changed (or its parent did).
    void MarkDirty();
    // An ancestor changed. A dirty transform's descendants are all dirty already, which is what
    // lets both stop at the first one that is.
    void MarkDescendantsDirty();
    // The inverse of LocalToWorld(), kept until the matrix is next worked out: children placed
    // in world space (moved by physics, the navigation, code) all need it.
    const Matrix4& WorldToLocal() const;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    mutable Matrix4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    mutable bool inverseValid_ = false;
    mutable std::unique_ptr<Matrix4> worldToLocal_;  // made the first time it is asked for
    // When this transform's own values last changed, from one count shared by all transforms:
    // the newest stamp along the chain of ancestors is the Version().
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
