/*
 * Builds a Bullet sphere from a local radius and computes its volume, using the same scaled radius
 * for both.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <numbers>

#include <btBulletCollisionCommon.h>

#include "engine/platform/Log.h"

namespace engine {

namespace {
float ScaledRadius(float radius, const Vector3& scale) {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5.
    return radius * std::max({scale.x, scale.y, scale.z});
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
    // An unchanged radius does not trigger a shape change.
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    const float r = ScaledRadius(radius_, scale);
    // The negated test also catches NaN, so btSphereShape gets only positive radii.
    if (!(r > 0.0f)) {
        Log::Warning(
            "sphere collider of '{}' has radius {} at scale ({}, {}, {}); it has no "
            "shape",
            Name(), radius_, scale.x, scale.y, scale.z);
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = ScaledRadius(radius_, scale);
    return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

}  // namespace engine
