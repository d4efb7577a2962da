/*
 * Builds rotations from angles, axes and directions, turns them back into Euler angles, and blends
 * colours. The Euler conversions share one order, Y * X * Z, and must change together.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Quaternion QuatAngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quaternion QuatFromEuler(const Vector3& degrees) {
    Quaternion qx = QuatAngleAxis(degrees.x, Vec3::Right);
    Quaternion qy = QuatAngleAxis(degrees.y, Vec3::Up);
    Quaternion qz = QuatAngleAxis(degrees.z, Vec3::Forward);
    return qy * qx * qz;
}

Vector3 EulerFromQuat(const Quaternion& q) {
    // Inverse of QuatFromEuler (Y * X * Z), results in 0..360.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes column first, so this is column 2, row 1, which holds -sin(x) in a Y * X * Z
    // rotation.
    float sx = -m[2][1];
    // Rounding can carry the value just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near 90 degrees of pitch, yaw and roll turn about the same axis, so yaw takes the whole
        // turn: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = glm::degrees(rad);
        d = std::fmod(d, 360.0f);
        // fmod keeps the sign, so -30 becomes 330.
        if (d < 0) d += 360.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion QuatLookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    // Normalized gives a length of about 1 or exactly 0, so 0.5 tells them apart.
    if (glm::length(f) < 0.5f) return QuatIdentity();
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: pick any perpendicular right vector.
        r = glm::cross(std::abs(f.x) < 0.9f ? Vec3::Right : Vec3::Forward, f);
        // Leaves the part of the chosen axis perpendicular to f: for f along +Y, r comes out as
        // +X.
        r = glm::cross(f, r);
    }
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Color LerpColor(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine
