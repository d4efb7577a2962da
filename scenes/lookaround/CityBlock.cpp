/*
 * Builds a small fixed piece of city out of primitives and generated meshes. BuildCityBlock makes
 * one Kit of shared meshes and materials, lays the ground with its streets, then places buildings
 * from a table and props along the sidewalks. What is drawn and what is solid are kept apart: the
 * ground, each building and each prop root carry one simple collider, while slabs, dashes and prop
 * parts are only drawn. Props and their parts go on their own layer, so the camera can treat them
 * apart from the buildings.
 */
#include "scenes/lookaround/CityBlock.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

namespace vantry::scenes::lookaround {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// The streets' centre lines are the X and Z axes, so this is also the distance from an axis to the
// kerb.
constexpr float kStreetHalfWidth = 4.0f;
constexpr float kSidewalkWidth = 3.0f;
constexpr float kStreetLength = 2.0f * kCityHalfSize;
// Used both upwards and sideways: one repeat of the facade texture covers 3 by 3 metres.
constexpr float kFloorHeight = 3.0f;  // one window a floor, and one a bay across

// Makes a new material on each call, so changing one result leaves the others alone. Without a
// texture the plain colour shows.
std::shared_ptr<engine::Material> Lit(const char* name, const Color& color,
                                      std::shared_ptr<engine::Texture> texture = nullptr) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::Lit);
    m->SetName(name);
    m->SetColor(color);
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}

// One bay of a facade: wall around a window with a sill. Tinted by the building's material.
std::shared_ptr<engine::Texture> FacadeTexture() {
    // A bay is 32 by 32 pixels: a 16 by 16 window with its bars at x = 16 and y = 18, and a sill
    // two rows high that is a pixel wider on either side. Pixels left white take the building's
    // tint as the wall colour.
    constexpr int kSize = 32;
    auto t = std::make_shared<engine::Texture>("Facade", kSize, kSize, Color::White());
    const Color glass{0.25f, 0.33f, 0.45f, 1.0f};
    const Color frame{0.55f, 0.55f, 0.55f, 1.0f};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool window = x >= 8 && x < 24 && y >= 10 && y < 26;
            const bool sill = x >= 7 && x < 25 && y >= 8 && y < 10;
            if (window) t->SetPixel(x, y, (x == 16 || y == 18) ? frame : glass);
            if (sill) t->SetPixel(x, y, frame);
        }
    }
    return t;
}

// A building of `size` standing on its origin: walls (submesh 0) with a window a floor and a
// bay, and a flat roof (submesh 1).
std::shared_ptr<engine::Mesh> BuildingMesh(const Vector3& size) {
    // Each wall has four vertices of its own, so its normal is not shared round the corner and the
    // edges stay sharp. There is no underside, as the building stands on the ground.
    engine::MeshBuilder b;
    const float hx = size.x * 0.5f, hz = size.z * 0.5f, h = size.y;
    struct Wall {
        Vector3 from, to, normal;
    };
    // Each wall runs from its left end to its right end as seen from outside. The triangle order
    // below depends on this; swapping the ends would turn the wall inside out.
    const Wall walls[] = {{{-hx, 0, -hz}, {hx, 0, -hz}, engine::Vec3::Back},
                          {{hx, 0, -hz}, {hx, 0, hz}, engine::Vec3::Right},
                          {{hx, 0, hz}, {-hx, 0, hz}, engine::Vec3::Forward},
                          {{-hx, 0, hz}, {-hx, 0, -hz}, engine::Vec3::Left}};
    for (const Wall& w : walls) {
        // Texture coordinates run past 1 so that the bay repeats. A wall 9 wide and 18 high gets 3
        // bays and 6 floors; one 8 wide gets 2.67 bays and ends in a cut window, so multiples of 3
        // look best.
        const float bays = glm::length(w.to - w.from) / kFloorHeight;
        const float floors = h / kFloorHeight;
        const auto a = b.AddVertex(w.from, w.normal, {0, 0});
        const auto c = b.AddVertex(w.from + Vector3{0, h, 0}, w.normal, {0, floors});
        const auto d = b.AddVertex(w.to + Vector3{0, h, 0}, w.normal, {bays, floors});
        const auto e = b.AddVertex(w.to, w.normal, {bays, 0});
        // Clockwise seen from outside: bottom-left, top-left, top-right, bottom-right.
        b.AddTriangle(a, c, d);
        b.AddTriangle(a, d, e);
    }
    // What follows goes into the second submesh. The walls must come first, because Building
    // passes its materials in the order facade, roof.
    b.BeginSubMesh();
    b.AddQuad({-hx, h, -hz}, {-hx, h, hz}, {hx, h, hz}, {hx, h, -hz});
    return b.Build("Building");
}

// Made once per city block and passed to the builders by const reference. Its meshes and materials
// are shared by the objects that use them, so changing a material here changes each of its users.
// The const covers the pointers, not what they point to: Ground still sets the grass material's
// texture scale.
struct Kit {
    std::shared_ptr<engine::Texture> facade = FacadeTexture();
    std::shared_ptr<engine::Material> roof = Lit("Roof", {0.35f, 0.33f, 0.32f});
    std::shared_ptr<engine::Material> asphalt = Lit("Asphalt", {0.22f, 0.22f, 0.24f});
    std::shared_ptr<engine::Material> sidewalk = Lit("Sidewalk", {0.62f, 0.6f, 0.57f});
    std::shared_ptr<engine::Material> paint = Lit("RoadPaint", {0.95f, 0.95f, 0.9f});
    std::shared_ptr<engine::Material> grass =
        Lit("Grass", Color::White(),
            engine::Texture::Noise(64, 64, 11, {0.3f, 0.52f, 0.24f, 1.0f},
                                   {0.38f, 0.62f, 0.3f, 1.0f}, 8));
    std::shared_ptr<engine::Material> metal = Lit("Metal", {0.25f, 0.27f, 0.3f});
    // Unlit, so the globe keeps its full colour in shadow too. It is only a bright surface; no
    // light source is added for it.
    std::shared_ptr<engine::Material> lampGlow = [] {
        auto m = std::make_shared<engine::Material>(engine::Shaders::Unlit);
        m->SetName("LampGlow");
        m->SetColor({1.0f, 0.95f, 0.75f, 1.0f});
        return m;
    }();
    std::shared_ptr<engine::Material> bark = Lit("Bark", {0.42f, 0.3f, 0.2f});
    std::shared_ptr<engine::Material> leaves = Lit("Leaves", {0.25f, 0.5f, 0.2f});
    std::shared_ptr<engine::Material> wood = Lit("Wood", {0.6f, 0.42f, 0.25f});
    std::shared_ptr<engine::Material> hydrant = Lit("Hydrant", {0.85f, 0.12f, 0.1f});
    std::shared_ptr<engine::Material> bin = Lit("Bin", {0.2f, 0.45f, 0.3f});

    // Slab passes the wanted size in metres as the scale, which relies on this default box being 1
    // m along each side.
    std::shared_ptr<engine::Mesh> slab = engine::Primitives::Box();  // scaled per use
    // Long along Z, so the dashes of the street along X have to be turned by 90 degrees.
    std::shared_ptr<engine::Mesh> dash = engine::Primitives::Box({0.2f, 0.02f, 2.0f});
    std::shared_ptr<engine::Mesh> pole = engine::Primitives::Cylinder(0.08f, 4.0f, 10);
    std::shared_ptr<engine::Mesh> lamp = engine::Primitives::Sphere(0.25f, 12, 8);
    std::shared_ptr<engine::Mesh> trunk = engine::Primitives::Cylinder(0.15f, 2.2f, 10);
    std::shared_ptr<engine::Mesh> crown = engine::Primitives::Sphere(1.3f, 14, 10);
    std::shared_ptr<engine::Mesh> seat = engine::Primitives::Box({1.8f, 0.08f, 0.5f});
    std::shared_ptr<engine::Mesh> backrest = engine::Primitives::Box({1.8f, 0.45f, 0.08f});
    std::shared_ptr<engine::Mesh> bench_leg = engine::Primitives::Box({0.08f, 0.45f, 0.45f});
    std::shared_ptr<engine::Mesh> plug = engine::Primitives::Cylinder(0.15f, 0.6f, 12);
    std::shared_ptr<engine::Mesh> plugCap = engine::Primitives::Sphere(0.16f, 10, 6);
    std::shared_ptr<engine::Mesh> can = engine::Primitives::Cylinder(0.3f, 0.9f, 14);
};

// Adds a renderer but no collider, so whatever must be solid needs its collider elsewhere.
// Position and scale are relative to the parent, and one material is expected per submesh.
SceneObject& Draw(SceneObject& parent, const std::string& name,
                  const std::shared_ptr<engine::Mesh>& mesh,
                  std::vector<std::shared_ptr<engine::Material>> materials,
                  const Vector3& localPosition, const Vector3& localScale = engine::Vec3::One) {
    SceneObject& o = parent.CreateChild(name);
    o.GetTransform().SetLocalPosition(localPosition);
    o.GetTransform().SetLocalScale(localScale);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterials(std::move(materials));
    return o;
}

// A flat slab (road, sidewalk) from `min` to `max` on the ground, `top` high; drawn only: the
// ground's one collider carries the walker.
void Slab(SceneObject& parent, const Kit& kit, const std::shared_ptr<engine::Material>& material,
          const Vector2& min, const Vector2& max, float top) {
    // The corners are (x, z) pairs, so their y is the world's z. The street along Z, from (-4,
    // -42) to (4, 42) with top 0.02, becomes a box of 8 by 0.02 by 84 centred at height 0.01, with
    // its underside at 0.
    const Vector3 size{max.x - min.x, top, max.y - min.y};
    Draw(parent, "Slab", kit.slab, {material},
         {(min.x + max.x) * 0.5f, top * 0.5f, (min.y + max.y) * 0.5f}, size);
}

void Ground(engine::Scene& scene, const Kit& kit) {
    SceneObject& ground = scene.CreateObject("Ground");
    auto& collider = ground.AddComponent<engine::BoxCollider>();
    collider.SetSize({400.0f, 1.0f, 400.0f});
    // The box is 1 m thick, so its centre goes half a metre below the surface: it reaches from
    // -0.98 up to 0.02, the height at which the buildings and the hero are placed.
    collider.SetCenter({0.0f, kGroundTop - 0.5f, 0.0f});
    SceneObject& grass = Draw(ground, "Grass", engine::Primitives::Plane(400.0f, 400.0f, 1),
                              {kit.grass}, engine::Vec3::Zero);
    // Flat ground has nothing below it to throw a shadow on, so it is left out of the shadow pass.
    grass.GetComponent<engine::MeshRenderer>()->castShadows = false;
    // The grass texture repeats every 4 m.
    kit.grass->SetMainTextureScale({100.0f, 100.0f});

    // Distances from a street's centre line: e = 4 is the kerb, w = 7 the sidewalk's outer edge. l
    // = 42 is half a street's length.
    const float e = kStreetHalfWidth, w = kStreetHalfWidth + kSidewalkWidth;
    const float l = kStreetLength * 0.5f;
    Slab(ground, kit, kit.asphalt, {-e, -l}, {e, l}, kGroundTop);
    // The two streets overlap in the crossing, at the same height and in the same material, so no
    // seam shows.
    Slab(ground, kit, kit.asphalt, {-l, -e}, {l, e}, kGroundTop);
    for (float side : {-1.0f, 1.0f}) {
        // On the negative side a = -4 and b = -7, so the order flips; min and max below keep the
        // slab's size positive.
        const float a = side * e, b = side * w;
        Slab(ground, kit, kit.sidewalk, {std::min(a, b), -l}, {std::max(a, b), l}, 0.04f);
        Slab(ground, kit, kit.sidewalk, {-l, std::min(a, b)}, {l, std::max(a, b)}, 0.04f);
    }
    // Dashed centre lines, leaving the crossing clear.
    for (float d = w + 1.0f; d < l; d += 4.0f) {
        // d runs 8, 12 … 40. A dash is 2 m long, which leaves gaps of 2 m, and the first one
        // begins at 7, level with the sidewalks' outer edge.
        for (float side : {-1.0f, 1.0f}) {
            // Centred on the road's surface, the 0.02 thick dash stands 1 cm proud of the asphalt
            // and does not flicker against it.
            Draw(ground, "Dash", kit.dash, {kit.paint}, {0.0f, kGroundTop, side * d});
            Draw(ground, "Dash", kit.dash, {kit.paint}, {side * d, kGroundTop, 0.0f})
                .GetTransform()
                .SetLocalRotation(engine::QuatFromEuler({0.0f, 90.0f, 0.0f}));
        }
    }
}

// Each building gets its own mesh and its own facade material, since size and tint differ, but
// shares the facade texture and the roof material. It is not put on the prop layer, so the props'
// culling distance does not touch it.
void Building(engine::Scene& scene, const Kit& kit, const Vector3& at, const Vector3& size,
              const Color& tint) {
    SceneObject& o = scene.CreateObject("Building");
    o.GetTransform().SetPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = BuildingMesh(size);
    r.SetSharedMaterials({Lit("Facade", tint, kit.facade), kit.roof});
    auto& collider = o.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    // The mesh stands on its origin, whereas a box collider is placed by its centre, hence half
    // the height.
    collider.SetCenter({0.0f, size.y * 0.5f, 0.0f});
}

// A prop: a named root on the prop layer with a small upright collider, and its drawn parts.
SceneObject& Prop(engine::Scene& scene, const char* name, const Vector3& at, float radius,
                  float height) {
    // `at` is the foot of the prop. Parts added later are placed relative to it and have no
    // colliders, so this capsule is the prop's only solid shape.
    SceneObject& o = scene.CreateObject(name);
    o.SetLayer(kPropLayer);
    o.GetTransform().SetPosition(at);
    auto& collider = o.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(radius);
    // A capsule cannot be shorter than its two round ends: radius 0.3 needs at least 0.6.
    collider.SetHeight(std::max(height, 2.0f * radius));
    collider.SetCenter({0.0f, height * 0.5f, 0.0f});
    return o;
}

void Part(SceneObject& prop, const std::shared_ptr<engine::Mesh>& mesh,
          const std::shared_ptr<engine::Material>& material, const Vector3& at) {
    // Draw leaves the new child's layer alone, so it is set here as well; otherwise the drawn part
    // would miss the props' culling distance although its root is on the layer.
    Draw(prop, prop.Name() + "Part", mesh, {material}, at).SetLayer(kPropLayer);
}

// The pole is centred at half its 4 m, so it starts at the ground. The globe reaches from 3.9 to
// 4.4 and hides the pole's top.
void Lamp(engine::Scene& scene, const Kit& kit, const Vector3& at) {
    SceneObject& o = Prop(scene, "Lamp", at, 0.12f, 4.2f);
    Part(o, kit.pole, kit.metal, {0.0f, 2.0f, 0.0f});
    Part(o, kit.lamp, kit.lampGlow, {0.0f, 4.15f, 0.0f});
}

// The collider covers just the trunk, so one can walk under the crown. The crown starts at 1.7,
// below the trunk's top at 2.2, which leaves no gap.
void Tree(engine::Scene& scene, const Kit& kit, const Vector3& at) {
    SceneObject& o = Prop(scene, "Tree", at, 0.2f, 2.2f);
    Part(o, kit.trunk, kit.bark, {0.0f, 1.1f, 0.0f});
    Part(o, kit.crown, kit.leaves, {0.0f, 3.0f, 0.0f});
}

// The backrest is on the local -Z side, so at yaw 0 the bench faces +Z and at 90 it faces +X.
// Turning the root turns the parts with it.
void Bench(engine::Scene& scene, const Kit& kit, const Vector3& at, float yaw) {
    SceneObject& o = Prop(scene, "Bench", at, 0.3f, 0.9f);
    o.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    Part(o, kit.seat, kit.wood, {0.0f, 0.45f, 0.0f});
    Part(o, kit.backrest, kit.wood, {0.0f, 0.75f, -0.22f});
    Part(o, kit.bench_leg, kit.metal, {-0.8f, 0.22f, 0.0f});
    Part(o, kit.bench_leg, kit.metal, {0.8f, 0.22f, 0.0f});
}

// The cap's centre sits just above the body's top at 0.6, so the lower half of the sphere sinks in
// and a dome is left.
void Hydrant(engine::Scene& scene, const Kit& kit, const Vector3& at) {
    SceneObject& o = Prop(scene, "Hydrant", at, 0.16f, 0.75f);
    Part(o, kit.plug, kit.hydrant, {0.0f, 0.3f, 0.0f});
    Part(o, kit.plugCap, kit.hydrant, {0.0f, 0.62f, 0.0f});
}

void Bin(engine::Scene& scene, const Kit& kit, const Vector3& at) {
    SceneObject& o = Prop(scene, "Bin", at, 0.3f, 0.9f);
    Part(o, kit.can, kit.bin, {0.0f, 0.45f, 0.0f});
}

}  // namespace

void BuildCityBlock(engine::Scene& scene) {
    const Kit kit;
    Ground(scene, kit);

    // Each corner block: (x sign, z sign) and its buildings as (centre, size, tint).
    struct Lot {
        // A position on the ground: y here is the world's z.
        Vector2 centre;
        Vector3 size;
        Color tint;
    };
    // The footprints stay at least 7 m from both axes, clear of streets and sidewalks. The second
    // lot just touches that line: centre z 12 less half its depth of 10 is 7. Keep to this when
    // adding or moving one.
    const Lot lots[] = {
        {{13.0f, 14.0f}, {9.0f, 18.0f, 9.0f}, {0.95f, 0.85f, 0.7f}},
        {{27.0f, 12.0f}, {12.0f, 9.0f, 10.0f}, {0.8f, 0.55f, 0.45f}},
        {{18.0f, 30.0f}, {18.0f, 27.0f, 10.0f}, {0.7f, 0.75f, 0.8f}},
        {{-14.0f, 13.0f}, {10.0f, 12.0f, 8.0f}, {0.9f, 0.75f, 0.55f}},
        {{-29.0f, 17.0f}, {9.0f, 33.0f, 14.0f}, {0.6f, 0.65f, 0.7f}},
        {{-15.0f, 30.0f}, {12.0f, 15.0f, 12.0f}, {0.85f, 0.6f, 0.6f}},
        {{14.0f, -15.0f}, {10.0f, 9.0f, 12.0f}, {0.75f, 0.8f, 0.65f}},
        {{30.0f, -20.0f}, {12.0f, 21.0f, 12.0f}, {0.9f, 0.9f, 0.85f}},
        {{-16.0f, -14.0f}, {12.0f, 24.0f, 10.0f}, {0.8f, 0.7f, 0.75f}},
        {{-30.0f, -28.0f}, {10.0f, 12.0f, 12.0f}, {0.7f, 0.6f, 0.5f}},
    };
    for (const Lot& lot : lots)
        Building(scene, kit, {lot.centre.x, kGroundTop, lot.centre.y}, lot.size, lot.tint);

    // Street furniture on the sidewalks, 1 m in from the kerb.
    const float kerb = kStreetHalfWidth + 1.0f;
    // d takes the values 10, 22 and 34, with eight lamps for each, 24 in all. The height 0.04 is
    // the top of the sidewalk slabs laid in Ground and has to change along with them.
    for (float d = 10.0f; d < kCityHalfSize; d += 12.0f) {
        for (float side : {-1.0f, 1.0f}) {
            Lamp(scene, kit, {side * kerb, 0.04f, d});
            Lamp(scene, kit, {side * kerb, 0.04f, -d});
            Lamp(scene, kit, {d, 0.04f, side * kerb});
            Lamp(scene, kit, {-d, 0.04f, side * kerb});
        }
    }
    // Trees stand 6.2 m from the centre line, nearer the sidewalk's outer edge than the lamps at
    // 5. The shifts of d put them at z = -10 and -22 on one side and at 14 and 26 on the other.
    for (float d : {16.0f, 28.0f}) {
        Tree(scene, kit, {kerb + 1.2f, 0.04f, -d + 6.0f});
        Tree(scene, kit, {-kerb - 1.2f, 0.04f, d - 2.0f});
        Tree(scene, kit, {d, 0.04f, -kerb - 1.2f});
    }
    // The yaws turn the benches towards the street: this one, at negative x, looks along +X.
    Bench(scene, kit, {-kerb - 0.5f, 0.04f, -14.0f}, 90.0f);
    Bench(scene, kit, {kerb + 0.5f, 0.04f, 20.0f}, -90.0f);
    Bench(scene, kit, {20.0f, 0.04f, kerb + 0.5f}, 180.0f);
    Hydrant(scene, kit, {kerb, 0.04f, -6.5f});
    Hydrant(scene, kit, {-kerb, 0.04f, 7.5f});
    Bin(scene, kit, {-kerb, 0.04f, -8.0f});
    Bin(scene, kit, {kerb + 0.3f, 0.04f, 9.0f});
}

}  // namespace vantry::scenes::lookaround
