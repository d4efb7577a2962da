#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `Radius()` (local units) around the collider's centre; the largest axis of the
// object's scale scales it.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

    float radius_ = 0.5f;
};

}  // namespace engine
