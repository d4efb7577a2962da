#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in whatever space its user says (a mesh's local space, the world).
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis; never negative

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    // Grows to hold `point` as well.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // The box that holds this box after `matrix` moved, turned and scaled it.
    Bounds Transformed(const Matrix4& matrix) const;
    // Squared distance from `point` to the nearest point of the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
    bool Contains(const Vector3& point) const;
};

}  // namespace engine
