/*
 * Models each pig part as a function of the body shape, writing vertices and triangles into a
 * PartBuilder through the surface, tube and ellipsoid helpers of ShapeKit. Grid sizes are
 * constants and no shape value decides whether a piece is added, so a part has the same vertices
 * in the same order at every shape, which blend shapes depend on. Leg length is baked into the
 * vertices: Lift lowers the body, head, ears and tail, while the leg shortens from the top and its
 * hoof stays on the ground. Joints themselves do not move with the shape.
 */
#include "scenes/templates/pig/PigParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantry::scenes::pig {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kSkin = Color::White();  // the skin texture shows as it is
// The nose and the inner ear are on submesh 0, so these two colours tint the skin texture there.
// The four below colour the detail submesh.
constexpr Color kNose{0.86f, 0.62f, 0.66f, 1.0f};
constexpr Color kInnerEar{0.9f, 0.66f, 0.7f, 1.0f};
constexpr Color kEyeWhite{0.96f, 0.96f, 0.94f, 1.0f};
constexpr Color kPupil{0.05f, 0.04f, 0.05f, 1.0f};
constexpr Color kNostril{0.3f, 0.12f, 0.15f, 1.0f};
constexpr Color kHoof{0.28f, 0.2f, 0.18f, 1.0f};

// Legs 1 is the rest pose; shorter legs lower everything above them by this much.
constexpr float kLegRange = 0.24f;
// The feet of the four legs, in a leg joint's space.
constexpr float kGround = -(Joint::kModel.y + Joint::kLegs[0].y);

// Legs 1 gives 0, Legs 0 gives -0.24 and Legs 0.5 gives -0.12. Being linear, it is reproduced
// exactly by a blend shape at any weight.
float Lift(const PigShape& s) {
    return -kLegRange * (1.0f - s[Legs]);
}

// How much wider and deeper the body is than at rest.
float Girth(const PigShape& s) {
    // Fat alone gives 1.35 and Skinny alone 0.72.
    return 1.0f + 0.35f * s[Fat] - 0.28f * s[Skinny];
}

struct HeadSize {
    Vector3 radii;
    float lift;
};

// Fat and Skinny change the width only: 0.25 becomes 0.275 or 0.2375, while height and depth stay.
HeadSize HeadOf(const PigShape& s) {
    const float g = 1.0f + 0.1f * s[Fat] - 0.05f * s[Skinny];
    return {{0.25f * g, 0.23f, 0.24f}, Lift(s)};
}

// A point of the skull: v from the back (0) to the face (1), u round, seam underneath.
Vector3 SkullPoint(const PigShape& s, float u, float v) {
    const HeadSize head = HeadOf(s);
    const float theta = kPi * v;
    const float phi = 2.0f * kPi * u - 0.5f * kPi;
    const float ring = std::sin(theta);
    float x = head.radii.x * ring * std::cos(phi);
    float y = head.radii.y * ring * std::sin(phi);
    const float z = -head.radii.z * std::cos(theta);
    // Tested before the lift is added: at Legs 0 the lift of -0.24 would put the whole skull below
    // zero and make all of it cheek. `low` is 0 at the equator, so the swelling starts without a
    // crease. With Face2 at 1 and y at -0.115, low is 0.5 and x grows by 1.15.
    if (y < 0.0f) {
        // Cheeks: the lower half swells sideways and down.
        const float low = -y / head.radii.y;
        x *= 1.0f + 0.3f * s[Face2] * low;
        y *= 1.0f + 0.15f * s[Face2];
    }
    return {x, y + head.lift, z};
}

// The skull's front surface at (x, y) of the face, before the head's lift.
float FaceDepth(const PigShape& s, float x, float y) {
    const Vector3 r = HeadOf(s).radii;
    // Solves the ellipsoid equation for z, leaving out the cheeks. Outside the outline q is
    // negative and the clamp gives depth 0 instead of NaN. At rest an eye at (0.085, 0.07) has q
    // of about 0.79, so a depth of about 0.214.
    const float q = 1.0f - (x * x) / (r.x * r.x) - (y * y) / (r.y * r.y);
    return r.z * std::sqrt(std::max(q, 0.0f));
}

void AddEye(PartBuilder& b, const PigShape& s, float side) {
    const float radius = 0.022f + 0.045f * s[Eyes];
    const float x = side * (0.085f + 0.06f * s[EyesDist]);
    const float y = 0.07f;
    const float lift = HeadOf(s).lift;
    const Vector3 r = HeadOf(s).radii;
    // The centre lies 0.35 of a radius behind the surface, so the eye is bedded in the skull at
    // any size.
    const float z = FaceDepth(s, x, y) - 0.35f * radius;
    const Vector3 centre{x, y + lift, z};
    // The gradient of the skull's ellipsoid, which is its outward direction here. The floor on z
    // keeps it pointing forwards.
    const Vector3 out =
        engine::Normalized({x / (r.x * r.x), y / (r.y * r.y), std::max(z, 0.01f) / (r.z * r.z)});
    AddEllipsoid(b, 10, 6, centre, Vector3(radius), kEyeWhite);
    // The pupil reaches 0.62 + 0.5 = 1.12 eye radii from the centre, so it stands 0.12 proud of
    // the white.
    AddEllipsoid(b, 8, 5, centre + out * (0.62f * radius), Vector3(0.5f * radius), kPupil);
}

}  // namespace

void BuildBody(PartBuilder& b, const PigShape& s) {
    const float girth = Girth(s);
    const Vector3 radii{0.33f * girth, 0.31f * girth,
                        0.52f * (1.0f + 0.06f * s[Fat] - 0.04f * s[Skinny])};
    const float lift = Lift(s);
    AddSurface(
        b, 28, 18,
        [&](float u, float v) {
            const float theta = kPi * v;
            const float phi = 2.0f * kPi * u - 0.5f * kPi;
            const float ring = std::sin(theta);
            const float z = -radii.z * std::cos(theta);
            float y = radii.y * ring * std::sin(phi);
            // The back dips a little behind the shoulders; the withers rise over them.
            const float top = std::max(0.0f, std::sin(phi));
            // A bell curve along the body: 1 at z = 0.2, about 0.37 at z = 0 or 0.4.
            const float shoulders = std::exp(-std::pow((z - 0.2f) / 0.2f, 2.0f));
            // `top` is 0 on the lower half and `ring` 0 at the poles, so hump and dip fade out
            // there and the belly keeps its shape.
            y += top * ring * (0.13f * s[Wither] * shoulders - 0.02f);
            return Vector3{radii.x * ring * std::cos(phi), y + lift, z};
        },
        [](float, float) { return kSkin; },
        [&](float v) {
            // The 0.9 keeps this point short of the poles. At v = 1 the surface is at z 0.52 and
            // this at 0.468, which leaves a direction to test the normal against.
            return Vector3{0.0f, lift, -radii.z * std::cos(kPi * v) * 0.9f};
        });
}

void BuildHead(PartBuilder& b, const PigShape& s) {
    const float lift = HeadOf(s).lift;
    AddSurface(
        b, 26, 16, [&](float u, float v) { return SkullPoint(s, u, v); },
        [](float, float) { return kSkin; },
        [&](float v) {
            return Vector3{0.0f, lift, -0.2f * std::cos(kPi * v)};
        });

    // The snout: an oval tube from inside the skull to the nose, then the flat nose.
    const float radius = 0.1f + 0.03f * s[Face2];
    // The snout starts well inside the skull, whose front is at 0.24, so the open end is hidden.
    // Even with Face1 at 0 the tip at 0.255 clears the face.
    const float start = 0.12f;
    const float tip = 0.255f + 0.14f * s[Face1];
    const float upturn = 0.05f * s[Face2];
    auto axis = [&](float v) {
        return Vector3{0.0f, -0.05f + lift + upturn * v * v, start + (tip - start) * v};
    };
    auto rim = [&](float u) {
        const float phi = 2.0f * kPi * u;
        return Vector3{1.1f * radius * std::cos(phi), 0.85f * radius * std::sin(phi), 0.0f};
    };
    AddSurface(
        b, 18, 3, [&](float u, float v) { return axis(v) + rim(u) * (1.0f - 0.08f * v); },
        [](float, float) { return kSkin; }, axis);
    const Vector3 nose = axis(1.0f);
    // The disc's edge at v = 1 is 0.92 of the rim, exactly where the tube ends after its 8% taper.
    // Its own vertices give the nose a hard edge.
    AddSurface(
        b, 18, 2, [&](float u, float v) { return nose + rim(u) * (0.92f * v); },
        [](float, float) { return kNose; },
        [&](float) {
            return nose - Vector3{0.0f, 0.0f, 0.1f};
        });

    // Skin surfaces must be added before this; whatever follows takes the detail material.
    b.BeginSubMesh();
    for (float side : {-1.0f, 1.0f}) {
        AddEye(b, s, side);
        AddEllipsoid(b, 8, 5, nose + Vector3{side * 0.035f * (1.0f + 0.3f * s[Face2]), 0.0f, 0.0f},
                     {0.017f, 0.026f, 0.012f}, kNostril);
    }
}

void BuildEar(PartBuilder& b, const PigShape& s, float side) {
    const float size = 1.0f + 0.8f * s[Ears];
    const float length = 0.13f * size;
    const float width = 0.085f * (1.0f + 0.4f * s[Ears]);
    const float thickness = 0.022f;
    // Ears lean out to the side; big ones tip forwards over the eyes.
    const engine::Quaternion lean =
        engine::QuatAngleAxis(-side * 30.0f, engine::Vec3::Forward) *
        engine::QuatAngleAxis(15.0f + 30.0f * s[Ears], engine::Vec3::Right);
    // Added after the lean, so shorter legs lower the ear straight down instead of along its tilt.
    const Vector3 lift{0.0f, Lift(s), 0.0f};
    auto local = [&](float u, float v) {
        const float theta = kPi * v;
        const float phi = 2.0f * kPi * u;
        const float along = 0.5f * (1.0f - std::cos(theta));
        const float taper = 1.0f - 0.55f * along;
        return Vector3{width * std::sin(theta) * std::cos(phi) * taper, along * length,
                       thickness * std::sin(theta) * std::sin(phi)};
    };
    // The half with u between 0 and 0.5 has positive local z, which is the front of the ear.
    AddSurface(
        b, 14, 8, [&](float u, float v) { return lift + lean * local(u, v); },
        [](float u, float) { return std::sin(2.0f * kPi * u) > 0.0f ? kInnerEar : kSkin; },
        [&](float v) {
            return lift + lean * Vector3{0.0f, 0.5f * (1.0f - std::cos(kPi * v)) * length, 0.0f};
        });
}

void BuildLeg(PartBuilder& b, const PigShape& s) {
    const float radius = 0.085f * (1.0f + 0.3f * s[Fat] - 0.3f * s[Skinny]);
    // The top falls by the same 0.24 as the body, from 0.14 to -0.1, while hoofTop stays at -0.4 +
    // 0.065 = -0.335.
    const float top = -0.1f + kLegRange * s[Legs];
    const float hoofTop = kGround + 0.065f;
    AddTube(
        b, 12, 3,
        [&](float t) {
            return Vector3{0.0f, top + (hoofTop - top) * t, 0.0f};
        },
        [&](float t) { return radius * (1.0f - 0.12f * t); }, engine::Vec3::Forward, kSkin);
    b.BeginSubMesh();
    AddTube(
        b, 12, 1,
        [&](float t) {
            // Runs from -0.33, just inside the shank's end, down to -0.4, which is kGround.
            return Vector3{0.0f, hoofTop + 0.005f - 0.07f * t, 0.0f};
        },
        [&](float) { return radius * 0.95f; }, engine::Vec3::Forward, kHoof);
}

void BuildTail(PartBuilder& b, const PigShape& s) {
    const float lift = Lift(s);
    AddTube(
        b, 8, 24,
        [&](float t) {
            // 3.5 pi is one and three quarter turns. The curl begins on the axis at z 0.1, inside
            // the body, and tightens from 0.045 to 0.0315 on its way out.
            const float turn = 3.5f * kPi * t;
            const float curl = 0.045f * (1.0f - 0.3f * t);
            return Vector3{curl * std::sin(turn), lift + curl * (1.0f - std::cos(turn)) + 0.03f * t,
                           0.1f - 0.2f * t};
        },
        [](float t) { return 0.02f - 0.008f * t; }, engine::Vec3::Forward, kSkin);
}

}  // namespace vantry::scenes::pig
