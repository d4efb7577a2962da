/*
 * Makes the meshes and materials of the cars in code, puts a car together from them and moves its
 * wheels. SharedCarLook builds the parts once, and every car draws with those same meshes and
 * materials. BuildCarModel hangs the parts under a "Model" child and puts a CarWheels on the root,
 * which keeps references to the renderers and wheel transforms. From then on CarWheels works from
 * the root's motion alone: each LateUpdate compares its pose with the last one, so whatever moves
 * the car need not tell it anything.
 */
#include "scenes/templates/CarLook.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scenes/templates/pig/ShapeKit.h"

namespace vantry::scenes {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using pig::PartBuilder;

// The car faces +z, with x across it and y = 0 at the foot of the wheels.
constexpr float kHalfWidth = 0.9f;
constexpr Color kGlass{0.16f, 0.2f, 0.27f};
constexpr Color kTrim{0.18f, 0.18f, 0.19f};
constexpr Color kArch{0.07f, 0.07f, 0.08f};
// A car's paint number is an index into this list, and each entry costs one body mesh.
constexpr Color kPaints[] = {
    {0.82f, 0.12f, 0.1f},  {0.15f, 0.3f, 0.72f}, {0.95f, 0.78f, 0.12f}, {0.92f, 0.92f, 0.9f},
    {0.18f, 0.19f, 0.22f}, {0.2f, 0.55f, 0.32f}, {0.66f, 0.68f, 0.7f},  {0.9f, 0.45f, 0.12f},
};

// The side view from the front bumper round over the roof to the rear bumper, (z, y).
constexpr Vector2 kProfile[] = {
    {2.0f, 0.32f},   {2.06f, 0.52f}, {2.0f, 0.74f}, {1.0f, 0.88f},  {0.32f, 1.36f},
    {-0.92f, 1.38f}, {-1.5f, 0.94f}, {-2.0f, 0.9f}, {-2.06f, 0.6f}, {-2.0f, 0.32f},
};
constexpr int kProfileCount = static_cast<int>(std::size(kProfile));
// The edges (from point i to i + 1) of glass and of bumper.
bool IsGlassEdge(int i) {
    // The windscreen and the rear window. These indices, like those of the bumpers, must be
    // changed along with kProfile when points are added or moved.
    return i == 3 || i == 5;
}
bool IsBumperEdge(int i) {
    return i == 0 || i == 1 || i == 7 || i == 8;
}

// The mean of the corner points, about (-0.11, 0.80), not the centre of area. It serves as a point
// inside the outline, from which the sides are fanned and outward directions are judged.
Vector2 Centroid() {
    Vector2 c{0.0f};
    for (const Vector2& p : kProfile)
        c += p;
    return c / static_cast<float>(kProfileCount);
}

// A flat polygon on the side at `x` (outwards along x), fanned from `centre`.
void AddSidePolygon(PartBuilder& b, const std::vector<Vector2>& points, const Vector2& centre,
                    float x, const Color& color) {
    // Points are (z, y) pairs, so a point's x becomes the vertex's z. Both sides of the car take
    // the same point order and differ only in this normal.
    const Vector3 normal{x > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f};
    const auto c = b.Vertex({x, centre.y, centre.x}, normal, {0, 0}, color);
    std::vector<std::uint32_t> ring;
    for (const Vector2& p : points)
        ring.push_back(b.Vertex({x, p.y, p.x}, normal, {0, 0}, color));
    // The remainder joins the last point to the first, so n points give n triangles. `centre` must
    // see every corner in a straight line, or the fan would spill over the outline.
    for (std::size_t i = 0; i < ring.size(); ++i)
        b.Triangle(c, ring[i], ring[(i + 1) % ring.size()]);
}

// A flat rectangle on the side at `x`, from (z0, y0) to (z1, y1).
void AddSideRect(PartBuilder& b, float x, float z0, float y0, float z1, float y1,
                 const Color& color) {
    AddSidePolygon(b, {{z0, y0}, {z1, y0}, {z1, y1}, {z0, y1}},
                   {(z0 + z1) * 0.5f, (y0 + y1) * 0.5f}, x, color);
}

// The colours of a car's body.
struct BodyColors {
    Color paint, glass, trim, arch;
};
// A wreck's: rust-brown soot over everything (not to be taken for a black paint), the glass
// gone dark.
constexpr BodyColors kCharred{
    {0.21f, 0.15f, 0.11f}, {0.03f, 0.03f, 0.035f}, {0.1f, 0.09f, 0.08f}, {0.04f, 0.04f, 0.04f}};

// The colours are baked into the vertices, which is why each paint needs a mesh of its own while
// all bodies share one white material.
std::shared_ptr<engine::Mesh> BodyMesh(const BodyColors& colors) {
    const Color& paint = colors.paint;
    PartBuilder b;
    const Vector2 centre = Centroid();
    // The shell round the profile, each face flat.
    for (int i = 0; i < kProfileCount; ++i) {
        const Vector2 p = kProfile[i];
        const Vector2 q = kProfile[(i + 1) % kProfileCount];
        const Vector2 along = q - p;
        // A perpendicular of the edge, turned round if it points towards the centre. For the
        // windscreen, `along` is (-0.68, 0.48), which gives (0.48, 0.68) before scaling: forwards
        // and up, so it stays.
        Vector2 out = glm::normalize(Vector2{along.y, -along.x});
        if (glm::dot(out, (p + q) * 0.5f - centre) < 0.0f) out = -out;
        const Vector3 n{0.0f, out.y, out.x};
        const Color c = IsGlassEdge(i) ? colors.glass : IsBumperEdge(i) ? colors.trim : paint;
        // Each face gets four vertices of its own; sharing them with the next face would leave one
        // normal for two directions and lose the flat look.
        const auto a = b.Vertex({-kHalfWidth, p.y, p.x}, n, {0, 0}, c);
        const auto bb = b.Vertex({kHalfWidth, p.y, p.x}, n, {0, 0}, c);
        const auto cc = b.Vertex({kHalfWidth, q.y, q.x}, n, {0, 0}, c);
        const auto d = b.Vertex({-kHalfWidth, q.y, q.x}, n, {0, 0}, c);
        b.Triangle(a, bb, cc);
        b.Triangle(a, cc, d);
    }
    std::vector<Vector2> side(std::begin(kProfile), std::end(kProfile));
    for (float x : {-kHalfWidth, kHalfWidth}) {
        // Lifts windows, arches and sill just off the painted side; in the same plane they would
        // flicker against it.
        const float out = x > 0.0f ? 0.004f : -0.004f;
        AddSidePolygon(b, side, centre, x, paint);
        // The side windows, front and rear of the pillar, a little in from the glasshouse.
        AddSidePolygon(b, {{0.95f, 0.93f}, {0.34f, 1.3f}, {-0.14f, 1.31f}, {-0.14f, 0.93f}},
                       {0.3f, 1.08f}, x + out, colors.glass);
        AddSidePolygon(b, {{-0.3f, 0.93f}, {-0.3f, 1.31f}, {-0.86f, 1.32f}, {-1.38f, 0.96f}},
                       {-0.7f, 1.1f}, x + out, colors.glass);
        // Wheel arches, and a trim strip along the sill.
        for (float z : {-CarLook::kWheelBase, CarLook::kWheelBase})
            AddSideRect(b, x + out, z - 0.46f, 0.3f, z + 0.46f, 0.74f, colors.arch);
        AddSideRect(b, x + out, -1.7f, 0.32f, 1.7f, 0.4f, colors.trim);
    }
    return b.Build("CarBody");
}

// Kept apart from the body so that the lamps can have an unlit material and be switched off on a
// wreck. `w` and `h` are half sizes.
std::shared_ptr<engine::Mesh> LampsMesh() {
    engine::MeshBuilder b;
    auto lamp = [&](float x, float y, float z, float w, float h, const Color& c) {
        const float s = z > 0.0f ? 1.0f : -1.0f;
        const Vector3 f{0.0f, 0.0f, s * 0.005f};
        const Vector3 at{x, y, z};
        // Facing out of the car's nose or tail.
        if (s > 0.0f) {
            b.AddQuad(at + f + Vector3{w, -h, 0}, at + f + Vector3{w, h, 0},
                      at + f + Vector3{-w, h, 0}, at + f + Vector3{-w, -h, 0}, c);
        } else {
            b.AddQuad(at + f + Vector3{-w, -h, 0}, at + f + Vector3{-w, h, 0},
                      at + f + Vector3{w, h, 0}, at + f + Vector3{w, -h, 0}, c);
        }
    };
    // Pale lamps at the nose, red ones at the tail.
    for (float side : {-1.0f, 1.0f}) {
        lamp(side * 0.6f, 0.62f, 2.04f, 0.18f, 0.07f, {1.0f, 0.97f, 0.85f});
        lamp(side * 0.66f, 0.74f, -2.04f, 0.16f, 0.08f, {0.95f, 0.12f, 0.1f});
    }
    return b.Build("CarLamps");
}

std::shared_ptr<engine::Mesh> WheelMesh() {
    engine::MeshBuilder b;
    // The quarter turn about z lays the y axis along x, the axle that LateUpdate spins the wheel
    // about.
    const engine::Matrix4 sideways =
        glm::rotate(engine::Matrix4(1.0f), glm::radians(90.0f), Vector3{0, 0, 1});
    b.AddMesh(*engine::Primitives::Cylinder(CarLook::kWheelRadius, 0.24f, 16), sideways,
              {0.08f, 0.08f, 0.09f});
    // The hub is slightly wider than the tyre, and the spokes slightly wider than the hub, so each
    // shows on both faces.
    b.AddMesh(*engine::Primitives::Cylinder(0.2f, 0.262f, 12), sideways, {0.68f, 0.69f, 0.7f});
    // Spokes on both faces, so a turning wheel shows it turns.
    for (int k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * 90.0f;
        // The box is first moved out from the axle and then turned about it, giving spokes at 0,
        // 90, 180 and 270 degrees. Each reaches from 0.02 to 0.18, inside the hub's radius of 0.2.
        engine::Matrix4 m = glm::rotate(engine::Matrix4(1.0f), glm::radians(a), Vector3{1, 0, 0});
        m = glm::translate(m, Vector3{0.0f, 0.1f, 0.0f});
        b.AddMesh(*engine::Primitives::Box({0.27f, 0.16f, 0.05f}), m, {0.3f, 0.3f, 0.32f});
    }
    return b.Build("CarWheel");
}

std::shared_ptr<engine::Material> Lit(const char* name, const Color& color,
                                      std::string_view shader = engine::Shaders::Lit) {
    auto m = std::make_shared<engine::Material>(shader);
    m->SetName(name);
    m->SetColor(color);
    return m;
}

// Adds a child that draws `mesh`. The renderer belongs to that child, so the returned reference is
// good only as long as the child lives.
engine::MeshRenderer& Draw(engine::SceneObject& parent, const char* name,
                           const std::shared_ptr<engine::Mesh>& mesh,
                           const std::shared_ptr<engine::Material>& material,
                           const Vector3& at = Vector3{0.0f}) {
    engine::SceneObject& o = parent.CreateChild(name);
    o.GetTransform().SetLocalPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(material);
    return r;
}

}  // namespace

// Built on the first call and kept until the program ends. The meshes are common to all cars, so
// changing one here changes every car that uses it.
const CarLook& SharedCarLook() {
    static const CarLook look = [] {
        CarLook l;
        for (const Color& paint : kPaints)
            l.bodies.push_back(BodyMesh({paint, kGlass, kTrim, kArch}));
        l.wreck = BodyMesh(kCharred);
        l.lamps = LampsMesh();
        l.wheel = WheelMesh();
        l.paint = Lit("CarPaint", Color::White());
        l.glow = Lit("CarLamp", Color::White(), engine::Shaders::Unlit);
        l.rubber = Lit("CarWheel", Color::White());
        return l;
    }();
    return look;
}

// Any paint number will do, as it wraps round the list: with eight paints, 10 gives the same car
// as 2.
void BuildCarModel(engine::SceneObject& root, std::size_t paint) {
    const CarLook& look = SharedCarLook();
    engine::SceneObject& model = root.CreateChild("Model");
    // Added before its body and lamps are known, and SetWrecked passes over either one while it is
    // unset.
    auto& wheels = root.AddComponent<CarWheels>();
    wheels.paint = paint % look.bodies.size();
    wheels.body = &Draw(model, "Body", look.bodies[wheels.paint], look.paint);
    wheels.lamps = &Draw(model, "Lamps", look.lamps, look.glow);
    // The wheels sit at plus and minus these values, so kWheelBase and kTrack are half the
    // distances between the axles and between the sides. At a height of one radius the wheels
    // touch y = 0.
    for (float z : {-CarLook::kWheelBase, CarLook::kWheelBase}) {
        for (float x : {-CarLook::kTrack, CarLook::kTrack}) {
            engine::MeshRenderer& wheel =
                Draw(model, "Wheel", look.wheel, look.rubber, {x, CarLook::kWheelRadius, z});
            wheels.wheels.emplace_back(&wheel.GetTransform());
        }
    }
}

// Starts again from the present pose, so a car that was moved while disabled does not take the
// jump for distance driven. It also comes back unwrecked, in its own paint.
void CarWheels::OnEnable() {
    last_ = GetTransform().Position();
    lastForward_ = GetTransform().Forward();
    steered_ = 0.0f;
    SetWrecked(false);
}

// Only the mesh is swapped; `paint` stays as it was, so clearing the wreck brings the old colour
// back.
void CarWheels::SetWrecked(bool wrecked) {
    const CarLook& look = SharedCarLook();
    wrecked_ = wrecked;
    if (body) body->mesh = wrecked ? look.wreck : look.bodies[paint % look.bodies.size()];
    if (lamps) lamps->SetEnabled(!wrecked);
}

void CarWheels::LateUpdate() {
    const engine::Transform& t = GetTransform();
    const Vector3 now = t.Position();
    const Vector3 forward = t.Forward();
    // Signed: negative when reversing, and a pure sideways slide counts as nothing.
    const float along = glm::dot(now - last_, forward);
    // The turn about the vertical since the last frame, positive to the right.
    const Vector3 a{lastForward_.x, 0.0f, lastForward_.z}, b{forward.x, 0.0f, forward.z};
    // In radians: a turn from +z to +x gives +pi/2. Height is left out, so pitching over a bump
    // does not count as turning. The steer below follows from it: 0.1 radians over a distance of
    // one full wheelbase asks for atan(0.1), about 5.7 degrees.
    const float yaw = std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z);
    last_ = now;
    lastForward_ = forward;
    // A car at rest keeps its wheels as they stand, and the division by the distance below never
    // meets zero. The pose has already been stored, so these tiny moves are dropped, not saved up.
    if (std::abs(along) < 1e-5f) return;
    // Distance over radius is the angle in radians, so one circumference makes 360 degrees. The
    // remainder keeps the sum small, since a large float would lose the fine steps.
    turned_ = std::fmod(turned_ + glm::degrees(along / CarLook::kWheelRadius), 360.0f);
    // A car turns by (distance / wheelbase) · tan(steer): the steer that drove this curve. A
    // wreck tumbling through the air steers nothing.
    const float wanted =
        wrecked_ ? 0.0f
                 : std::clamp(
                       glm::degrees(std::atan(2.0f * CarLook::kWheelBase * yaw / std::abs(along))),
                       -kMaxSteer, kMaxSteer);
    // Eases at the same pace at any frame rate: a step of 1/60 s closes 18% of the gap and one of
    // 1/30 s closes 33%, as much as two of the shorter steps.
    const float ease = 1.0f - std::exp(-12.0f * engine::Time::DeltaTime());
    steered_ += (wanted - steered_) * ease;
    // The wheels themselves are only seen: headless runs keep the turn and the steer alone.
    if (!engine::Engine::Current().Draws()) return;
    const engine::Quaternion spin = engine::QuatAngleAxis(turned_, engine::Vec3::Right);
    const engine::Quaternion steer = engine::QuatAngleAxis(steered_, engine::Vec3::Up);
    for (const engine::Ref<engine::Transform>& w : wheels) {
        // Wheels with positive local z are the front ones, and only they steer. The spin is
        // applied first, about the wheel's own axle, and then the steer swings that axle round;
        // the other way about, the axle would tilt as the wheel rolls.
        if (w) w->SetLocalRotation(w->LocalPosition().z > 0.0f ? steer * spin : spin);
    }
}

}  // namespace vantry::scenes
