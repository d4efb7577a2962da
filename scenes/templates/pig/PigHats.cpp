#include "scenes/templates/pig/PigHats.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/render/Mesh.h"
#include "scenes/templates/pig/ShapeKit.h"

namespace vantry::scenes::pig {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

// An upright tube from y0 to y1 of one radius.
void AddBand(PartBuilder& b, float y0, float y1, float radius, const Color& color) {
    AddTube(
        b, 20, 1,
        [&](float t) {
            return Vector3{0.0f, y0 + (y1 - y0) * t, 0.0f};
        },
        [&](float) { return radius; }, engine::Vec3::Forward, color);
}

// The upper half of an ellipsoid around `centre`, open underneath (the head fills it).
void AddDome(PartBuilder& b, const Vector3& centre, const Vector3& radii, const Color& color) {
    AddSurface(
        b, 20, 6,
        [&](float u, float v) {
            const float theta = 0.5f * kPi * v;
            const float phi = 2.0f * kPi * u;
            return centre + Vector3{std::sin(theta) * std::cos(phi) * radii.x,
                                    std::cos(theta) * radii.y,
                                    std::sin(theta) * std::sin(phi) * radii.z};
        },
        [&](float, float) { return color; }, [&](float) { return centre; });
}

std::shared_ptr<engine::Mesh> Cap() {
    const Color red{0.85f, 0.15f, 0.15f, 1.0f};
    PartBuilder b;
    AddDome(b, {0.0f, -0.02f, 0.0f}, {0.19f, 0.14f, 0.2f}, red);
    AddEllipsoid(b, 20, 4, {0.0f, -0.01f, 0.2f}, {0.13f, 0.012f, 0.12f}, red);
    AddEllipsoid(b, 8, 4, {0.0f, 0.12f, 0.0f}, Vector3(0.025f), Color::White());
    return b.Build("HatCap");
}

std::shared_ptr<engine::Mesh> TopHat() {
    const Color black{0.08f, 0.08f, 0.09f, 1.0f};
    PartBuilder b;
    AddBand(b, -0.02f, 0.0f, 0.22f, black);
    AddBand(b, -0.02f, 0.28f, 0.12f, black);
    AddBand(b, 0.02f, 0.07f, 0.123f, Color{0.75f, 0.1f, 0.12f, 1.0f});
    return b.Build("HatTopHat");
}

std::shared_ptr<engine::Mesh> Crown() {
    const Color gold{1.0f, 0.8f, 0.2f, 1.0f};
    PartBuilder b;
    AddBand(b, -0.02f, 0.06f, 0.15f, gold);
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f;
        const Vector3 at{0.135f * std::sin(a), 0.06f, 0.135f * std::cos(a)};
        AddTube(
            b, 8, 1,
            [&](float t) {
                return at + Vector3{0.0f, 0.09f * t, 0.0f};
            },
            [](float t) { return 0.035f * (1.0f - t) + 0.002f; }, engine::Vec3::Forward, gold);
        AddEllipsoid(b, 8, 4, {0.153f * std::sin(a), 0.03f, 0.153f * std::cos(a)}, Vector3(0.018f),
                     Color{0.8f, 0.1f, 0.3f, 1.0f});
    }
    return b.Build("HatCrown");
}

std::shared_ptr<engine::Mesh> Horns() {
    const Color steel{0.6f, 0.62f, 0.66f, 1.0f};
    const Color ivory{0.95f, 0.92f, 0.8f, 1.0f};
    PartBuilder b;
    AddDome(b, {0.0f, -0.03f, 0.0f}, {0.2f, 0.16f, 0.21f}, steel);
    for (float side : {-1.0f, 1.0f}) {
        AddTube(
            b, 10, 10,
            [&](float t) {
                // Out of the helmet's side, then curving up.
                return Vector3{side * (0.17f + 0.12f * t), 0.02f + 0.2f * t * t, 0.0f};
            },
            [](float t) { return 0.045f * (1.0f - t) + 0.004f; }, engine::Vec3::Forward, ivory);
    }
    return b.Build("HatHorns");
}

}  // namespace

std::vector<std::shared_ptr<engine::Mesh>> MakeHatMeshes() {
    return {Cap(), TopHat(), Crown(), Horns()};
}

}  // namespace vantry::scenes::pig
