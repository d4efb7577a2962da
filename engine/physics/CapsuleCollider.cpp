/*
 * Turns a radius, a full height and an axis into a Bullet capsule. Shape creation and volume both
 * go through ScaledDimensions, so the simulated shape and the weight it gets in a body agree under
 * any scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <numbers>

#include <btBulletCollisionCommon.h>

#include "engine/platform/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

// Bullet capsules have a round cross-section, so the larger of the two scales across the axis sets
// the radius. With radius 0.5, height 2, axis Y and scale (1, 3, 2), the radius is 1 and the
// cylinder 6 - 2 = 4.
void CapsuleCollider::ScaledDimensions(const Vector3& scale, float& radius, float& cylinder) const {
    const int axis = static_cast<int>(direction_);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, scale[i]);
    }
    radius = radius_ * across;
    cylinder = std::max(0.0f, height_ * scale[axis] - 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float radius = 0.0f;
    float cylinder = 0.0f;
    ScaledDimensions(scale, radius, cylinder);
    // Only the radius can rule out a shape, because a cylinder length of zero still leaves a
    // sphere.
    if (!(radius > 0.0f)) {
        Log::Warning(
            "capsule collider of '{}' has radius {} at scale ({}, {}, {}); it has no "
            "shape",
            Name(), radius_, scale.x, scale.y, scale.z);
        return nullptr;
    }
    switch (direction_) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float radius = 0.0f;
    float cylinder = 0.0f;
    ScaledDimensions(scale, radius, cylinder);
    const float pi = std::numbers::pi_v<float>;
    // Cylinder plus the two caps, which together make one full sphere, with pi * r * r factored
    // out.
    return pi * radius * radius * (cylinder + 4.0f / 3.0f * radius);
}

}  // namespace engine
