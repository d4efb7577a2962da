#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// World space: Y is up, a rotation of identity looks along +Z (forward) with +X to its right.
// Angles in the API are degrees unless a name says otherwise. Units are metres.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
}  // namespace Vec3

inline Quaternion QuatIdentity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), the usual order
// for a character that turns about the vertical axis.
Quaternion QuatFromEuler(const Vector3& degrees);
Vector3 EulerFromQuat(const Quaternion& q);
Quaternion QuatAngleAxis(float degrees, const Vector3& axis);
// Rotation that looks along `forward` with `up` as close to up as possible. A zero forward gives
// the identity.
Quaternion QuatLookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);

inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3::Zero;
}

// RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // The engine's yellow, (1, 0.92, 0.016), as floating coin texts expect it.
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

Color LerpColor(const Color& a, const Color& b, float t);

}  // namespace engine
