#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `Size()` (full edge lengths, local units) around the collider's centre.
class BoxCollider final : public Collider {
public:
    const Vector3& Size() const { return size_; }
    // Every edge must be positive; other values are logged and the box makes no shape.
    void SetSize(const Vector3& size);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

    Vector3 size_{1.0f};
};

}  // namespace engine
