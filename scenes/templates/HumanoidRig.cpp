/*
 * Turns a person's style (colours, skirt or trousers, height) into three meshes and builds the
 * jointed figure that wears them. Lathed and ellipsoid shapes are gathered in a PartBuilder for
 * the body, the arm and the leg, each modelled around the point it turns about, so a mesh can hang
 * on its joint with no offset. A look bundles those meshes with one material held in common; the
 * crowd's looks are made once and kept. The rig then hangs a look's meshes on a tree of joints
 * under the root and gives ProceduralAnimation one motion for each joint. Mesh sizes and joint
 * positions depend on each other: the leg's length has to match the hip height, and the arm's top
 * the shoulder.
 */
#include "scenes/templates/HumanoidRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "scenes/templates/RigParts.h"
#include "scenes/templates/pig/ShapeKit.h"

namespace vantry::scenes {
namespace {
using engine::Color;
using engine::JointMotion;
using engine::Vector2;
using engine::Vector3;
namespace Vec3 = engine::Vec3;
using pig::PartBuilder;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The leg mesh reaches 0.94 below its pivot (shoe centre 0.885 plus radius 0.055), so at this
// height the sole sits 1 cm above the root's origin. Lengthen the leg and this has to grow with
// it.
constexpr float kHipHeight = 0.95f;
constexpr Vector3 kShoulder{0.235f, 0.46f, 0.0f};  // from the hips
constexpr float kHipSide = 0.09f;
constexpr int kAround = 14;

// The mask bit for one attack variant, so a limb can answer to several: LeftPunch (1) and
// BothFists (2) give 2 | 4 = 6. The variant must lie between 0 and 31.
constexpr std::uint32_t Bit(int variant) {
    return 1u << variant;
}

Color Darker(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// A body of revolution round the y axis from `profile`, points (radius, height) from the top
// down, squeezed front to back by `depth` and placed at `centre`. Its normals come from the
// profile, so a smooth profile shades smoothly.
void AddLathe(PartBuilder& b, const std::vector<Vector2>& profile, float depth,
              const Vector3& centre, const Color& color) {
    // Needs at least two points, and the points on either side of each one must differ: otherwise
    // the direction below has no length and the normal can't be worked out. A profile listed from
    // the bottom up would turn the shape inside out, normals and triangles alike.
    const std::size_t n = profile.size();
    // The builder may already hold other shapes, so this shape's indices start from the vertices
    // present now.
    const auto first = static_cast<std::uint32_t>(b.VertexCount());
    for (std::size_t i = 0; i < n; ++i) {
        // The slope at a point is taken between its two neighbours, which rounds the shading over
        // corners; the end points use themselves in place of the missing neighbour.
        const Vector2 before = profile[i == 0 ? 0 : i - 1];
        const Vector2 after = profile[std::min(i + 1, n - 1)];
        const Vector2 along = after - before;
        // Outward in the (radius, height) plane for a profile that runs downwards.
        const Vector2 out = glm::normalize(Vector2{-along.y, along.x});
        // One vertex more than there are sides: the last lies on the first but carries u = 1
        // instead of 0, so the texture coordinates don't run backwards across the seam.
        for (int c = 0; c <= kAround; ++c) {
            const float phi = kTwoPi * static_cast<float>(c) / static_cast<float>(kAround);
            const float cx = std::cos(phi), sz = std::sin(phi);
            const Vector3 p{profile[i].x * cx, profile[i].y, profile[i].x * sz * depth};
            // Squeezing the surface by depth means dividing the normal's z by it, or the shading
            // would no longer be square to the surface. With depth 0.5, an outward (0.71, 0, 0.71)
            // becomes about (0.45, 0, 0.89), turned towards the flattened front. Depth must not be
            // zero.
            const Vector3 normal = engine::Normalized({out.x * cx, out.y, out.x * sz / depth});
            b.Vertex(centre + p, normal,
                     {static_cast<float>(c) / kAround, static_cast<float>(i) / (n - 1)}, color);
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (int c = 0; c < kAround; ++c) {
            // Each ring holds 15 vertices, so ring 1, side 2 starts at first + 17 and the vertex
            // under it is first + 32.
            const auto a = first + static_cast<std::uint32_t>(i * (kAround + 1) + c);
            const auto below = a + static_cast<std::uint32_t>(kAround + 1);
            b.Triangle(a, below, below + 1);
            b.Triangle(a, below + 1, a + 1);
        }
    }
}

// Heights are measured from the hips, the joint this mesh hangs on. Neighbouring pieces overlap so
// that no gap shows between them: the shirt ends at 0.06 while the skirt or trousers begin at
// 0.12.
std::shared_ptr<engine::Mesh> BodyMesh(const HumanoidStyle& s) {
    PartBuilder b;
    // Shirt: shoulders, chest, waist.
    AddLathe(b,
             {{0.0f, 0.545f},
              {0.12f, 0.54f},
              {0.185f, 0.515f},
              {0.205f, 0.47f},
              {0.2f, 0.38f},
              {0.183f, 0.27f},
              {0.165f, 0.16f},
              {0.163f, 0.07f},
              {0.0f, 0.06f}},
             0.62f, Vec3::Zero, s.shirt);
    if (s.skirt) {
        AddLathe(b,
                 {{0.0f, 0.12f},
                  {0.166f, 0.12f},
                  {0.17f, 0.05f},
                  {0.21f, -0.2f},
                  {0.25f, -0.42f},
                  {0.235f, -0.445f},
                  {0.0f, -0.445f}},
                 0.78f, Vec3::Zero, s.trousers);
    } else {
        AddLathe(b,
                 {{0.0f, 0.12f},
                  {0.163f, 0.12f},
                  {0.17f, 0.04f},
                  {0.165f, -0.05f},
                  {0.135f, -0.1f},
                  {0.0f, -0.11f}},
                 0.7f, Vec3::Zero, s.trousers);
    }
    AddLathe(b, {{0.0f, 0.62f}, {0.05f, 0.615f}, {0.053f, 0.5f}, {0.0f, 0.5f}}, 1.0f, Vec3::Zero,
             s.skin);
    pig::AddEllipsoid(b, 16, 12, {0.0f, 0.69f, 0.005f}, {0.1f, 0.125f, 0.11f}, s.skin);
    // The hair is a slightly larger ellipsoid than the head, moved up and back. It covers the
    // crown and the back, but its front reaches z = 0.1 against the head's 0.115, which leaves the
    // face bare.
    pig::AddEllipsoid(b, 16, 10, {0.0f, 0.727f, -0.016f}, {0.108f, 0.104f, 0.116f}, s.hair);
    for (float side : {-1.0f, 1.0f}) {
        // Sunk into the head so that just a few millimetres stand out; a change to the head's
        // radii can bury them.
        pig::AddEllipsoid(b, 8, 6, {side * 0.038f, 0.703f, 0.1f}, {0.015f, 0.019f, 0.012f},
                          Color{0.06f, 0.05f, 0.05f, 1.0f});
        pig::AddEllipsoid(b, 8, 6, {side * 0.1f, 0.69f, 0.0f}, {0.02f, 0.036f, 0.026f},
                          Darker(s.skin, 0.92f));
    }
    pig::AddEllipsoid(b, 8, 6, {0.0f, 0.672f, 0.112f}, {0.019f, 0.026f, 0.022f},
                      Darker(s.skin, 0.93f));
    pig::AddEllipsoid(b, 8, 4, {0.0f, 0.628f, 0.098f}, {0.03f, 0.008f, 0.012f},
                      Color{0.55f, 0.25f, 0.25f, 1.0f});
    return b.Build("PersonBody");
}

// The origin is the shoulder, and the shape is the same on both sides of it, so one mesh serves
// either arm. The forearm starts at -0.2, inside the sleeve that ends at -0.27.
std::shared_ptr<engine::Mesh> ArmMesh(const HumanoidStyle& s) {
    PartBuilder b;
    AddLathe(b, {{0.0f, 0.05f}, {0.05f, 0.035f}, {0.062f, 0.0f}, {0.056f, -0.26f}, {0.0f, -0.27f}},
             1.0f, Vec3::Zero, s.shirt);
    AddLathe(b, {{0.0f, -0.2f}, {0.044f, -0.22f}, {0.038f, -0.52f}, {0.0f, -0.53f}}, 1.0f,
             Vec3::Zero, s.skin);
    pig::AddEllipsoid(b, 10, 8, {0.0f, -0.575f, 0.005f}, {0.036f, 0.058f, 0.028f}, s.skin);
    return b.Build("PersonArm");
}

std::shared_ptr<engine::Mesh> LegMesh(const HumanoidStyle& s) {
    PartBuilder b;
    // Under a skirt the leg is bare, so it takes the skin's colour and a slimmer thigh.
    const Color leg = s.skirt ? s.skin : s.trousers;
    const float thigh = s.skirt ? 0.07f : 0.086f;
    AddLathe(b,
             {{0.0f, 0.05f},
              {thigh, 0.03f},
              {thigh - 0.006f, -0.35f},
              {0.06f, -0.5f},
              {0.055f, -0.82f},
              {0.0f, -0.84f}},
             1.0f, Vec3::Zero, leg);
    pig::AddEllipsoid(b, 12, 8, {0.0f, -0.885f, 0.035f}, {0.058f, 0.055f, 0.115f}, s.shoes);
    return b.Build("PersonLeg");
}

std::shared_ptr<engine::Material> SharedMaterial() {
    // Colours are in the vertices: one material for every look keeps the crowd's draws few.
    // People keep their clothes' colours in a street's shade, as the hero does: a shadow takes
    // less of the sun from them than from the street, and a pale rim outlines them against
    // walls and tarmac as dark as they are.
    static const auto material = [] {
        auto m = RigMaterial(Color::White());
        m->SetFloat(engine::MaterialProperty::ShadowStrength, 0.25f);
        m->SetColor(engine::MaterialProperty::Rim, {0.5f, 0.5f, 0.55f, 1.0f});
        return m;
    }();
    return material;
}

}  // namespace

// Each call builds new meshes, even for an equal style, so make a look once and pass it to every
// person who wears it. The height isn't worked into the meshes; the rig applies it as a scale.
HumanoidLook MakeHumanoidLook(const HumanoidStyle& style) {
    HumanoidLook look;
    look.body = BodyMesh(style);
    look.arm = ArmMesh(style);
    look.leg = LegMesh(style);
    look.material = SharedMaterial();
    look.height = style.height;
    return look;
}

// Hair, shoes, height and the choice of trousers keep the style's defaults.
HumanoidLook MakeHumanoidLook(const Color& shirt, const Color& trousers, const Color& skin) {
    HumanoidStyle style;
    style.shirt = shirt;
    style.trousers = trousers;
    style.skin = skin;
    return MakeHumanoidLook(style);
}

const std::vector<HumanoidLook>& CrowdLooks() {
    static const std::vector<HumanoidLook> looks = [] {
        const Color skins[] = {{0.96f, 0.8f, 0.66f},
                               {0.78f, 0.57f, 0.42f},
                               {0.5f, 0.34f, 0.24f},
                               {0.92f, 0.72f, 0.58f}};
        const Color hairs[] = {{0.28f, 0.18f, 0.1f},
                               {0.08f, 0.07f, 0.07f},
                               {0.85f, 0.7f, 0.4f},
                               {0.62f, 0.6f, 0.58f},
                               {0.55f, 0.25f, 0.1f}};
        struct Outfit {
            Color shirt, bottom;
            bool skirt;
            float height;
        };
        const Outfit outfits[] = {
            {{0.2f, 0.4f, 0.8f}, {0.22f, 0.22f, 0.28f}, false, 1.0f},
            {{0.85f, 0.25f, 0.2f}, {0.25f, 0.3f, 0.5f}, false, 1.05f},
            {{0.95f, 0.85f, 0.3f}, {0.3f, 0.45f, 0.7f}, true, 0.94f},
            {{0.3f, 0.65f, 0.35f}, {0.45f, 0.35f, 0.25f}, false, 1.02f},
            {{0.92f, 0.92f, 0.9f}, {0.15f, 0.15f, 0.18f}, false, 0.97f},
            {{0.7f, 0.3f, 0.6f}, {0.2f, 0.2f, 0.22f}, true, 0.92f},
            {{0.95f, 0.55f, 0.2f}, {0.35f, 0.35f, 0.38f}, false, 1.08f},
            {{0.35f, 0.75f, 0.8f}, {0.85f, 0.8f, 0.7f}, true, 0.96f},
        };
        std::vector<HumanoidLook> made;
        int i = 0;
        for (const Outfit& o : outfits) {
            HumanoidStyle style;
            style.shirt = o.shirt;
            style.trousers = o.bottom;
            style.skirt = o.skirt;
            style.height = o.height;
            style.skin = skins[i % std::size(skins)];
            // Stepping by 3 through five hair colours while the skins go round in fours keeps the
            // pairs varied: outfit 0 takes skin 0 with hair 1, and outfit 4 takes skin 0 again but
            // with hair 3. No pair repeats within these eight outfits.
            style.hair = hairs[(i * 3 + 1) % std::size(hairs)];
            made.push_back(MakeHumanoidLook(style));
            ++i;
        }
        return made;
    }();
    return looks;
}

// Joints are added parents first: the model, the hips, then the limbs. The component is returned
// so that the caller can go on to read or adjust its settings.
engine::ProceduralAnimation& BuildHumanoidRig(engine::SceneObject& root, const HumanoidLook& look) {
    auto& animation = root.AddComponent<engine::ProceduralAnimation>();
    animation.strideLength = 1.3f;
    animation.fullStrideSpeed = 1.5f;
    animation.runSpeed = 3.0f;
    animation.runStrideScale = 1.35f;
    animation.attackSeconds = 0.5f;
    animation.fallSeconds = 0.7f;
    animation.hitSeconds = 0.35f;

    auto& blob = root.AddComponent<engine::BlobShadow>();
    // A fixed size, whatever the look's height.
    blob.size = {0.85f, 0.85f};

    // Falls backwards about the feet and comes to rest on its back.
    engine::SceneObject& model = AddJoint(root, "Model", Vec3::Zero);
    // The scale goes on the model rather than the root, so what the caller puts on the root keeps
    // its own size. As the feet are at the model's origin they stay on the ground: at 0.92 the
    // hips come down to about 0.87.
    model.GetTransform().SetLocalScale(Vector3{look.height});
    JointMotion modelMotion;
    modelMotion.joint = &model.GetTransform();
    modelMotion.deathDegrees = -90.0f;
    modelMotion.deathAxis = Vec3::Right;
    // The widest ring of the shirt is 0.205 with depth 0.62, about 0.127 from the middle to the
    // back; keep this in step if the trunk's profile changes.
    modelMotion.deathDrop = -0.12f;  // half the chest's depth, so the back lies on the ground
    animation.joints.push_back(modelMotion);

    engine::SceneObject& hips = AddJoint(model, "Hips", {0.0f, kHipHeight, 0.0f});
    JointMotion hipsMotion;
    hipsMotion.joint = &hips.GetTransform();
    hipsMotion.bobHeight = 0.035f;
    hipsMotion.leanDegrees = 12.0f;  // into a run
    hipsMotion.idleHeight = 0.006f;
    hipsMotion.idleDegrees = 1.2f;
    hipsMotion.hitDegrees = -18.0f;  // thrown back
    hipsMotion.hitThrust = -0.06f;
    animation.joints.push_back(hipsMotion);
    AddPart(hips, "Body", look.body, look.material, Vec3::Zero);

    struct Limb {
        const char* name;
        engine::SceneObject* parent;
        Vector3 pivot;
        float outwards;  // degrees about Forward at rest: arms hang a little away from the body
        float phase;
        const std::shared_ptr<engine::Mesh>* mesh;
        float strikeDegrees;  // about Right: negative lifts the limb forwards
        std::uint32_t variants;
    };
    // Legs hang from the model, so the bob and lean of the hips don't drag the feet along; arms
    // hang from the hips and follow the trunk. The phases pair each arm with the opposite leg. A
    // limb with no variant bits, like the left leg, takes no part in attacks.
    const Limb limbs[4] = {
        {"LegLeft", &model, {-kHipSide, kHipHeight, 0.0f}, 0.0f, 0.0f, &look.leg, 0.0f, 0},
        {"LegRight",
         &model,
         {kHipSide, kHipHeight, 0.0f},
         0.0f,
         0.5f,
         &look.leg,
         -75.0f,
         Bit(HumanoidAttack::Kick)},
        // Arms swing against the leg on their side.
        {"ArmLeft",
         &hips,
         {-kShoulder.x, kShoulder.y, kShoulder.z},
         -5.0f,
         0.5f,
         &look.arm,
         -90.0f,
         Bit(HumanoidAttack::LeftPunch) | Bit(HumanoidAttack::BothFists)},
        {"ArmRight", &hips, kShoulder, 5.0f, 0.0f, &look.arm, -90.0f,
         Bit(HumanoidAttack::RightPunch) | Bit(HumanoidAttack::BothFists)},
    };
    for (const Limb& limb : limbs) {
        engine::SceneObject& joint = AddJoint(*limb.parent, limb.name, limb.pivot);
        // Turning by +5 degrees about Forward moves the right hand, some 0.63 below the shoulder,
        // about 5 cm towards +x, away from the body; the left arm needs the opposite sign.
        joint.GetTransform().SetLocalRotation(engine::QuatAngleAxis(limb.outwards, Vec3::Forward));
        AddPart(joint, "Segment", *limb.mesh, look.material, Vec3::Zero);
        JointMotion motion;
        motion.joint = &joint.GetTransform();
        motion.swingDegrees = 28.0f;
        motion.runSwingDegrees = 16.0f;
        motion.swingPhase = limb.phase;
        motion.swimDegrees = 50.0f;
        motion.attackDegrees = limb.strikeDegrees;
        motion.attackVariants = limb.variants;
        animation.joints.push_back(motion);
    }
    return animation;
}

}  // namespace vantry::scenes
