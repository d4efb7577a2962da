/*
 * Grows, transforms and measures boxes; growing goes through the min and max corners and back to
 * centre and extents.
 */
#include "engine/render/Bounds.h"

namespace engine {

void Bounds::Encapsulate(const Vector3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    // The new extents are the old ones through the absolute values of the linear part.
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    Vector3 e{0.0f};
    // Extents (1, 2, 3) turned 90 degrees about z give (2, 1, 3); with signs kept, terms could
    // cancel and the box come out too small.
    for (int axis = 0; axis < 3; ++axis) {
        for (int col = 0; col < 3; ++col)
            e[axis] += std::abs(m[col][axis]) * extents[col];
    }
    return {c, e};
}

float Bounds::SqrDistance(const Vector3& point) const {
    // Overshoot past the face on each axis, 0 within it: offset 3 with extent 1 leaves 2.
    Vector3 d = glm::max(glm::abs(point - center) - extents, Vector3(0.0f));
    return glm::dot(d, d);
}

bool Bounds::Contains(const Vector3& point) const {
    Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

}  // namespace engine
