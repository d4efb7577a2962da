/*
 * Builds the five hats in code from tubes, domes and ellipsoids. Each hat function fills a
 * PartBuilder with shapes placed round the mount's origin and hands it to Hat, which makes the
 * mesh and a material in the default colour. Parts that should follow the material are given white
 * vertices; details carry a colour of their own.
 */
#include "scenes/templates/pig/PigHats.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "scenes/templates/pig/ShapeKit.h"

namespace vantry::scenes::pig {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kTinted = Color::White();  // takes the material's colour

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
            // u runs round the dome and v from the top down to the rim: v = 0 gives the point
            // radii.y above the centre, v = 1 a ring level with the centre.
            const float theta = 0.5f * kPi * v;
            const float phi = 2.0f * kPi * u;
            return centre + Vector3{std::sin(theta) * std::cos(phi) * radii.x,
                                    std::cos(theta) * radii.y,
                                    std::sin(theta) * std::sin(phi) * radii.z};
        },
        [&](float, float) { return color; }, [&](float) { return centre; });
}

PigHat Hat(PartBuilder& b, const char* name, const Color& color,
           std::string_view shader = engine::Shaders::Lit) {
    auto material = std::make_shared<engine::Material>(shader);
    material->SetName(std::string("Hat") + name);
    material->SetColor(color);
    return {b.Build(std::string("Hat") + name), std::move(material)};
}

PigHat Cap() {
    PartBuilder b;
    AddDome(b, {0.0f, -0.02f, 0.0f}, {0.19f, 0.14f, 0.2f}, kTinted);
    // The cap's peak: a thin ellipsoid pushed 0.2 forward along +Z, so it stands out in front of
    // the dome.
    AddEllipsoid(b, 20, 4, {0.0f, -0.01f, 0.2f}, {0.13f, 0.012f, 0.12f}, kTinted);
    AddEllipsoid(b, 8, 4, {0.0f, 0.12f, 0.0f}, Vector3(0.025f), kTinted);
    return Hat(b, "Cap", {0.82f, 0.24f, 0.24f, 1.0f});
}

PigHat Bowler() {
    PartBuilder b;
    AddEllipsoid(b, 24, 3, {0.0f, -0.01f, 0.0f}, {0.24f, 0.012f, 0.25f}, kTinted);
    // The straight side ends at 0.08, where the dome above starts with the same 0.15 radius in x,
    // so the two join.
    AddBand(b, -0.01f, 0.08f, 0.15f, kTinted);
    AddDome(b, {0.0f, 0.08f, 0.0f}, {0.15f, 0.12f, 0.155f}, kTinted);
    // A band of darker cloth round the crown.
    AddBand(b, 0.0f, 0.04f, 0.153f, {0.45f, 0.45f, 0.45f, 1.0f});
    return Hat(b, "Bowler", {0.17f, 0.17f, 0.17f, 1.0f});
}

PigHat Crown() {
    PartBuilder b;
    AddBand(b, -0.02f, 0.06f, 0.15f, kTinted);
    for (int i = 0; i < 6; ++i) {
        // Six spikes 60 degrees apart. Each is a tube whose radius narrows from 0.037 to 0.002
        // over a height of 0.09, with a gem below it on the band at the same angle.
        const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f;
        const Vector3 at{0.135f * std::sin(a), 0.06f, 0.135f * std::cos(a)};
        AddTube(
            b, 8, 1,
            [&](float t) {
                return at + Vector3{0.0f, 0.09f * t, 0.0f};
            },
            [](float t) { return 0.035f * (1.0f - t) + 0.002f; }, engine::Vec3::Forward, kTinted);
        AddEllipsoid(b, 8, 4, {0.153f * std::sin(a), 0.03f, 0.153f * std::cos(a)}, Vector3(0.018f),
                     {0.8f, 0.1f, 0.3f, 1.0f});
    }
    return Hat(b, "Crown", {0.95f, 0.76f, 0.2f, 1.0f});
}

PigHat Viking() {
    const Color steel{0.6f, 0.62f, 0.66f, 1.0f};
    const Color ivory{0.95f, 0.92f, 0.8f, 1.0f};
    PartBuilder b;
    AddDome(b, {0.0f, -0.03f, 0.0f}, {0.2f, 0.16f, 0.21f}, steel);
    for (float side : {-1.0f, 1.0f}) {
        // At t = 0 the horn starts at x 0.17, y 0.02, inside the helmet's 0.2 radius, so no gap
        // shows at its root; at t = 1 it ends at x 0.29, y 0.22. side mirrors it.
        AddTube(
            b, 10, 10,
            [&](float t) {
                // Out of the helmet's side, then curving up.
                return Vector3{side * (0.17f + 0.12f * t), 0.02f + 0.2f * t * t, 0.0f};
            },
            [](float t) { return 0.045f * (1.0f - t) + 0.004f; }, engine::Vec3::Forward, ivory);
    }
    // White, since steel and ivory are already in the vertices; another colour here would tint
    // helmet and horns alike.
    return Hat(b, "Viking", Color::White());
}

PigHat Halo() {
    PartBuilder b;
    AddTube(
        b, 8, 32,
        [](float t) {
            // t from 0 to 1 is one full turn, so the tube's end meets its start in a closed ring
            // floating 0.2 above the mount.
            const float a = 2.0f * kPi * t;
            return Vector3{0.16f * std::sin(a), 0.2f, 0.16f * std::cos(a)};
        },
        [](float) { return 0.02f; }, engine::Vec3::Up, kTinted);
    return Hat(b, "Halo", {1.0f, 0.95f, 0.55f, 0.8f}, engine::Shaders::UnlitTransparent);
}

}  // namespace

// Position is what ties a hat to its entry in kHatNames, so a hat added or moved here needs the
// same change there.
std::vector<PigHat> MakePigHats() {
    return {Cap(), Bowler(), Crown(), Viking(), Halo()};
}

}  // namespace vantry::scenes::pig
