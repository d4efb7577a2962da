#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis around the collider's centre. `Height()` is the full length,
// end caps included; a height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis axis);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
    // Scaled radius and cylinder length (height without the caps).
    void ScaledDimensions(const Vector3& scale, float& radius, float& cylinder) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace engine
