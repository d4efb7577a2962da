/*
 * Builds the Bullet box from edge lengths and reports its volume. A size change goes through
 * ShapeChanged, and CreateShape derives the scaled shape afresh on each call.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/platform/Log.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    const Vector3 half = 0.5f * size_ * scale;
    // Written as a negated test so that NaN is rejected along with zero and negative edges.
    if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) {
        Log::Warning(
            "box collider of '{}' has size ({}, {}, {}) at scale ({}, {}, {}); it has "
            "no shape",
            Name(), size_.x, size_.y, size_.z, scale.x, scale.y, scale.z);
        return nullptr;
    }
    // btBoxShape takes half extents. A smallest half extent of 0.05 gives a margin of 0.01; from
    // 0.2 upwards the margin stays at 0.04.
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps its margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 s = size_ * scale;
    return s.x * s.y * s.z;
}

}  // namespace engine
