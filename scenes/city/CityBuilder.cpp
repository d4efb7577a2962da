/*
 * Generates a block city from its options: ground, pavements, buildings, crates, an optional pond,
 * flight rings, outer walls, pick-up ground and a nav mesh. BuildCity runs a CityMaker, whose
 * constructor fixes the measures and whose Build calls the steps in order, each adding scene
 * objects and noting them in the City it returns. Colliders and nav sources are made piece by
 * piece, while the visible ground is collected in one shared mesh set and drawn as a single
 * object. Layout and looks draw from separate random streams, so the order of draws within each
 * stream decides what a seed gives.
 */
#include "scenes/city/CityBuilder.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scenes/city/CityLayers.h"
#include "scenes/city/CityLook.h"
#include "scenes/templates/PropTemplates.h"
#include "world/PathPointSpawner.h"
#include "world/Point.h"

namespace vantry::scenes {

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kGroundThickness = 1.0f;
// The pavements stand this much above the roads: a kerb a walker steps up.
constexpr float kKerbHeight = 0.15f;
// Pond heights are measured from the road surface at y 0: the floor lies at -2.5 and the water's
// top at -0.3, so the water is 2.2 deep.
constexpr float kPondDepth = 2.5f;
constexpr float kWaterSurface = -0.3f;  // a little below the bank
constexpr float kAlleyWidth = 4.0f;     // between the buildings of one block
constexpr Vector3 kPropSize{0.7f, 0.9f, 0.7f};
// Used for both the drawn disc and the trigger sphere, so what a flyer sees and what counts as a
// hit have the same radius.
constexpr float kRingRadius = 2.5f;
constexpr float kBoundaryThickness = 2.0f;
constexpr float kBoundaryHeight = 400.0f;

using citylook::LayoutRandom;
using citylook::MeshSet;

// Makes a new material on each call; keep the result, as Palette does, where several objects are
// to share one.
std::shared_ptr<engine::Material> Coloured(const engine::Color& colour) {
    auto material = std::make_shared<engine::Material>();
    material->SetColor(colour);
    return material;
}

// Made once per CityMaker, so the rings of a city share one mesh and one material.
struct Palette {
    std::shared_ptr<engine::Material> ring = Coloured({1.0f, 0.85f, 0.1f});
    std::shared_ptr<engine::Mesh> ringMesh = engine::Primitives::Cylinder(kRingRadius, 0.3f);
};

// Draws `mesh` (its submeshes with `materials`) on `o`.
void AddRenderer(SceneObject& o, std::shared_ptr<engine::Mesh> mesh,
                 std::vector<std::shared_ptr<engine::Material>> materials) {
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterials(std::move(materials));
}

void AddRenderer(SceneObject& o, std::shared_ptr<engine::Mesh> mesh,
                 const std::shared_ptr<engine::Material>& material) {
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterial(material);
}

// A walkable slab of ground on the ground layer, its top at `top`, spanning [min, max] in x/z,
// `thickness` deep. Drawn by the city's merged ground mesh, not by itself.
SceneObject& AddGroundSlab(SceneObject& parent, const char* name, Vector2 min, Vector2 max,
                           float top, bool walkable, float thickness = kGroundThickness) {
    // Vector2 carries ground coordinates here: its x is world x and its y is world z.
    SceneObject& o = parent.CreateChild(name);
    o.SetLayer(CityLayers::kGround);
    const Vector3 size{max.x - min.x, thickness, max.y - min.y};
    // The box is centred half its thickness below `top`. A pavement with top 0.15 and thickness
    // 0.15 is centred at 0.075 and so rests exactly on the road at 0.
    o.GetTransform().SetPosition(
        {(min.x + max.x) * 0.5f, top - thickness * 0.5f, (min.y + max.y) * 0.5f});
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    // The nav source has the collider's own box, so the nav mesh is built from the ground that
    // walkers really stand on.
    if (walkable) o.AddComponent<engine::NavMeshSource>().SetBox(Vector3{0.0f}, size);
    return o;
}

// Points evenly along the corners of a closed polygon, at most `spacing` apart; corners are
// points. Every point is turned to look at the next one.
std::vector<Vector3> LoopPositions(const std::vector<Vector3>& corners, float spacing) {
    std::vector<Vector3> out;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 a = corners[i];
        const Vector3 b = corners[(i + 1) % corners.size()];
        // Rounding up keeps the gaps within `spacing`, which must be above zero: a side of 50 at
        // spacing 15 gives 4 steps of 12.5. The minimum of 1 keeps a corner even when the next one
        // coincides with it.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(engine::Distance(a, b) / spacing)));
        // Stops short of corner b, which the next side adds as its own first point; including it
        // here would double each corner.
        for (int s = 0; s < steps; ++s)
            out.push_back(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)));
    }
    return out;
}

// Makes a spawner with one child Point per position, given in world space, and joins them in a
// ring. `linkBack` also sets previousPoint: sidewalks use it so that the loop can be followed both
// ways, roads leave it off.
PathPointSpawner& AddLoop(SceneObject& parent, const std::string& name, const Vector3& centre,
                          const std::vector<Vector3>& positions, bool linkBack) {
    SceneObject& o = parent.CreateChild(name);
    o.GetTransform().SetPosition(centre);
    auto& spawner = o.AddComponent<PathPointSpawner>();
    std::vector<Point*> points;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        SceneObject& p = o.CreateChild(fmt::format("Point{}", i));
        const Vector3 next = positions[(i + 1) % positions.size()];
        p.GetTransform().SetPositionAndRotation(
            positions[i], engine::QuatLookRotation(next - positions[i], engine::Vec3::Up));
        points.push_back(&p.AddComponent<Point>());
        spawner.objects.emplace_back(&p.GetTransform());
    }
    // A second pass, because the last point links to the first and point 0 links back to the last,
    // so they must all exist. Adding the size before subtracting 1 keeps the unsigned index from
    // wrapping: with 4 points, point 0 gets (0 + 4 - 1) % 4 = 3.
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i]->nextPoint = points[(i + 1) % points.size()];
        if (linkBack) points[i]->previousPoint = points[(i + points.size() - 1) % points.size()];
    }
    return spawner;
}

// Clockwise seen from above (+x right, +z up the page): the west side runs north.
std::vector<Vector3> ClockwiseSquare(const Vector3& centre, float half) {
    // Corners run south-west, north-west, north-east, south-east and keep the centre's y, which is
    // how the sidewalk loop comes to lie at kerb height.
    return {centre + Vector3{-half, 0.0f, -half}, centre + Vector3{-half, 0.0f, half},
            centre + Vector3{half, 0.0f, half}, centre + Vector3{half, 0.0f, -half}};
}

}  // namespace

// Each axis has one road more than it has blocks, so that a road runs along both edges. Three
// blocks of 40 with roads of 10 give 3 * 50 + 10 = 160, a half extent of 80.
engine::Vector2 CityHalfExtent(const CityOptions& o) {
    const float pitch = o.blockSize + o.roadWidth;
    return {(static_cast<float>(o.blocksX) * pitch + o.roadWidth) * 0.5f,
            (static_cast<float>(o.blocksZ) * pitch + o.roadWidth) * 0.5f};
}

namespace {

class CityMaker {
public:
    // The options are kept by reference and must outlive the maker. The pitch and half extent are
    // set before anything else because RoadCentre, used for the hero's start, reads both.
    CityMaker(engine::Scene& scene, const CityOptions& options)
        : o_(options), random_(options.seed), look_(options.seed * 7919u + 17u) {
        pitch_ = o_.blockSize + o_.roadWidth;
        city_.halfExtent = CityHalfExtent(o_);
        root_ = &scene.CreateObject("City");
        city_.root = root_;
        const int blocks = o_.blocksX * o_.blocksZ;
        // Blocks are numbered row by row, so the middle of a 3 by 3 city is 1 * 3 + 1 = 4. An
        // index past the last block is turned into no pond below.
        pondBlock_ = o_.pondBlock == CityOptions::kMiddleBlock
                         ? (o_.blocksZ / 2) * o_.blocksX + o_.blocksX / 2
                         : o_.pondBlock;
        if (pondBlock_ >= blocks) pondBlock_ = CityOptions::kNoPond;
        // The crossing nearest the middle.
        city_.heroStart = {RoadCentre(o_.blocksX / 2, city_.halfExtent.x), 0.0f,
                           RoadCentre(o_.blocksZ / 2, city_.halfExtent.y)};
    }

    // Whatever adds to ground_ (the ground, the blocks' pavements and the markings) must run
    // before ground_.Build turns it into a mesh; quads added later would not be drawn.
    City Build(engine::Scene& scene) {
        BuildGround();
        for (int row = 0; row < o_.blocksZ; ++row) {
            for (int column = 0; column < o_.blocksX; ++column)
                BuildBlock(row, column);
        }
        BuildMarkings();
        // The roads, pavements, kerbs and markings of the whole city: a few draws in all.
        SceneObject& look = root_->CreateChild("GroundLook");
        look.SetLayer(CityLayers::kGround);
        std::vector<std::shared_ptr<engine::Material>> materials;
        // Build fills `materials` along with the mesh, so it has to run before both are moved into
        // the renderer.
        std::shared_ptr<engine::Mesh> mesh = ground_.Build("CityGround", materials);
        AddRenderer(look, std::move(mesh), std::move(materials));
        BuildRings();
        BuildBoundary();
        if (o_.pickupGround) BuildPickupGround();
        // Comes last, when the ground slabs, pavements and buildings have their nav sources; one
        // added after BuildNow would be left out.
        if (o_.buildNavMesh) {
            auto& mesh = scene.CreateObject("NavMesh").AddComponent<engine::NavMesh>();
            mesh.settings = o_.navSettings;
            mesh.BuildNow();
            city_.navMesh = &mesh;
        }
        return city_;
    }

private:
    // Centre line of road `k` (0 … blocks) along one axis of half extent `half`.
    float RoadCentre(int k, float half) const {
        // With a half extent of 80, a pitch of 50 and roads of 10, road 0 is centred at -75, road
        // 1 at -25 and road 3 at 75.
        return -half + static_cast<float>(k) * pitch_ + o_.roadWidth * 0.5f;
    }
    Vector3 BlockCentre(int row, int column) const {
        // Skips the outer road, then counts whole pitches: with a half extent of 80, blocks of 40
        // and roads of 10, columns 0, 1 and 2 are centred at -50, 0 and 50.
        return {-city_.halfExtent.x + o_.roadWidth + static_cast<float>(column) * pitch_ +
                    o_.blockSize * 0.5f,
                0.0f,
                -city_.halfExtent.y + o_.roadWidth + static_cast<float>(row) * pitch_ +
                    o_.blockSize * 0.5f};
    }
    // The pond's basin in x/z: the block's lot inside its sidewalk.
    bool PondRect(Vector2& min, Vector2& max) const {
        // A negative index means no pond; min and max are then left unset, so callers must check
        // the result before using them.
        if (pondBlock_ < 0) return false;
        const Vector3 c = BlockCentre(pondBlock_ / o_.blocksX, pondBlock_ % o_.blocksX);
        const float half = o_.blockSize * 0.5f - o_.sidewalkWidth;
        min = {c.x - half, c.z - half};
        max = {c.x + half, c.z + half};
        return true;
    }

    void BuildGround() {
        SceneObject& ground = root_->CreateChild("Ground");
        const Vector2 lo = -city_.halfExtent;
        const Vector2 hi = city_.halfExtent;
        MeshSet& g = ground_;
        // Lays a walkable slab and its asphalt quad together, so that the drawn road and the solid
        // one cover the same rectangle. Blocks get asphalt under them too, and their pavements
        // stand on it.
        auto slab = [&](const char* name, Vector2 min, Vector2 max) {
            AddGroundSlab(ground, name, min, max, 0.0f, true);
            citylook::AddGroundQuad(g[MeshSet::kAsphalt], min, max, 0.0f, engine::Color::White(),
                                    4.0f);
        };
        Vector2 pmin, pmax;
        if (!PondRect(pmin, pmax)) {
            slab("Slab", lo, hi);
            return;
        }
        // Four slabs around the basin, and its floor below the water.
        slab("West", lo, {pmin.x, hi.y});
        slab("East", {pmax.x, lo.y}, hi);
        // West and east run the city's full length along z; south and north only fill the stretch
        // between them, so the four meet at the basin without overlapping.
        slab("South", {pmin.x, lo.y}, {pmax.x, pmin.y});
        slab("North", {pmin.x, pmax.y}, {pmax.x, hi.y});
        // Has no nav source: the floor holds up what sinks, but agents get no path across it.
        AddGroundSlab(ground, "PondFloor", pmin, pmax, -kPondDepth, false);
        // The basin: a sandy floor and stone walls up to the pavement round it.
        citylook::AddGroundQuad(g[MeshSet::kPlain], pmin, pmax, -kPondDepth + 0.01f,
                                {0.62f, 0.56f, 0.42f, 1.0f});
        const engine::Color stone{0.55f, 0.54f, 0.5f, 1.0f};
        engine::MeshBuilder& plain = g[MeshSet::kPlain];
        // The pavement ring starts right at the basin's edge, so the walls rise past road level to
        // the kerb's 0.15.
        const float top = kKerbHeight, bottom = -kPondDepth;
        // Walls facing into the basin, clockwise seen from inside.
        plain.AddQuad({pmin.x, bottom, pmin.y}, {pmin.x, top, pmin.y}, {pmax.x, top, pmin.y},
                      {pmax.x, bottom, pmin.y}, stone);
        plain.AddQuad({pmax.x, bottom, pmax.y}, {pmax.x, top, pmax.y}, {pmin.x, top, pmax.y},
                      {pmin.x, bottom, pmax.y}, stone);
        plain.AddQuad({pmin.x, bottom, pmax.y}, {pmin.x, top, pmax.y}, {pmin.x, top, pmin.y},
                      {pmin.x, bottom, pmin.y}, stone);
        plain.AddQuad({pmax.x, bottom, pmin.y}, {pmax.x, top, pmin.y}, {pmax.x, top, pmax.y},
                      {pmax.x, bottom, pmax.y}, stone);

        SceneObject& water = root_->CreateChild("Pond");
        water.SetLayer(engine::LayerMask::NameToLayer("Water"));
        const Vector3 size{pmax.x - pmin.x, kPondDepth + kWaterSurface, pmax.y - pmin.y};
        // The water is 2.2 high, so its centre sits at -2.5 + 1.1 = -1.4 and its top at -0.3,
        // where the drawn surface goes as a child 1.1 above the centre.
        water.GetTransform().SetPosition(
            {(pmin.x + pmax.x) * 0.5f, -kPondDepth + size.y * 0.5f, (pmin.y + pmax.y) * 0.5f});
        auto& trigger = water.AddComponent<engine::BoxCollider>();
        trigger.SetSize(size);
        // A trigger, so bodies pass into the water instead of standing on its surface.
        trigger.SetIsTrigger(true);
        auto& volume = water.AddComponent<engine::WaterVolume>();
        volume.size = size;
        // Only its surface is drawn: the basin shows through it.
        SceneObject& surface = water.CreateChild("Surface");
        surface.GetTransform().SetLocalPosition({0.0f, size.y * 0.5f, 0.0f});
        AddRenderer(surface, engine::Primitives::Plane(size.x, size.z, 1),
                    citylook::CityMaterials().water);
        city_.pond = &volume;
    }

    void BuildBlock(int row, int column) {
        const int index = row * o_.blocksX + column;
        const Vector3 centre = BlockCentre(row, column);
        SceneObject& block = root_->CreateChild(fmt::format("Block{}_{}", row, column));
        block.GetTransform().SetPosition(centre);

        // Puts the cars in the middle of the road half next to this block: with blocks of 40 and
        // roads of 10, at 20 + 2.5 = 22.5 from the block's centre. The neighbouring block's loop
        // takes the other half, and since both run clockwise the two lanes go opposite ways,
        // keeping to the right.
        const float laneHalf = o_.blockSize * 0.5f + o_.roadWidth * 0.25f;
        city_.roadSpawners.emplace_back(
            &AddLoop(block, "RoadLoop", centre,
                     LoopPositions(ClockwiseSquare(centre, laneHalf), o_.carPointSpacing), false));
        // The middle of the sidewalk: with blocks of 40 and sidewalks of 4, 20 - 2 = 18 from the
        // centre.
        const float walkHalf = o_.blockSize * 0.5f - o_.sidewalkWidth * 0.5f;
        const Vector3 pavement = centre + Vector3{0.0f, kKerbHeight, 0.0f};
        city_.sidewalkSpawners.emplace_back(&AddLoop(
            block, "SidewalkLoop", centre,
            LoopPositions(ClockwiseSquare(pavement, walkHalf), o_.walkPointSpacing), true));

        // The pavement is laid for the pond's block as well, in its ring form; only the buildings
        // are left out there.
        BuildPavement(block, centre, index == pondBlock_);
        if (index != pondBlock_) BuildBuildings(block, centre);
        BuildProps(block, centre);
    }

    // The block stands on a pavement a kerb above the roads, walkable up to its buildings; round
    // the pond it is a ring the width of a sidewalk.
    void BuildPavement(SceneObject& block, const Vector3& centre, bool pond) {
        const float half = o_.blockSize * 0.5f;
        const Vector2 c{centre.x, centre.z};
        std::vector<std::pair<Vector2, Vector2>> rects;
        if (!pond) {
            rects.emplace_back(c - Vector2{half}, c + Vector2{half});
        } else {
            const float w = o_.sidewalkWidth;
            // The south and north strips take the full width and the other two fit between them,
            // so the corners are covered once. A block of 40 with sidewalks of 4 gets two strips
            // of 40 by 4 and two of 4 by 32.
            rects.emplace_back(c + Vector2{-half, -half}, c + Vector2{half, -half + w});
            rects.emplace_back(c + Vector2{-half, half - w}, c + Vector2{half, half});
            rects.emplace_back(c + Vector2{-half, -half + w}, c + Vector2{-half + w, half - w});
            rects.emplace_back(c + Vector2{half - w, -half + w}, c + Vector2{half, half - w});
        }
        for (const auto& [min, max] : rects) {
            // Top and thickness are both the kerb height, which puts the underside at road level.
            AddGroundSlab(block, "Pavement", min, max, kKerbHeight, true, kKerbHeight);
            citylook::AddPavement(ground_, min, max, kKerbHeight);
        }
    }

    // The four buildings of a block stand round a cross of alleys: each one's side and its
    // centre's offset from the block's centre along x and z. No buildings when the side is 0.
    void BuildingLayout(float& side, float& offset) const {
        // A block of 40 with sidewalks of 4 has a lot of 32; less the alley of 4 that leaves two
        // sides of 14, centred 9 from the middle. Each building then spans 2 to 16, from the
        // alley's edge to the sidewalk. ClosedGround relies on the same figures, so pick-ups keep
        // clear of what BuildBuildings puts up.
        const float lotHalf = o_.blockSize * 0.5f - o_.sidewalkWidth;
        side = (2.0f * lotHalf - kAlleyWidth) * 0.5f;
        // A side of 1 or less counts as no room at all; callers test for 0 and then ignore the
        // offset.
        if (side <= 1.0f) side = 0.0f;
        offset = (side + kAlleyWidth) * 0.5f;
    }

    void BuildBuildings(SceneObject& block, const Vector3& centre) {
        float side = 0.0f;
        float offset = 0.0f;
        BuildingLayout(side, offset);
        if (side <= 0.0f) return;
        MeshSet drawn;
        for (int i = 0; i < 4; ++i) {
            // The only draw from random_, made building by building in block order. Another draw
            // here, or a different block order, changes the heights that follow for the same seed.
            const float height = random_.Range(o_.buildingMinHeight, o_.buildingMaxHeight);
            const Vector3 size{side, height, side};
            // Bit 0 of i picks west or east and i / 2 picks south or north: 0 is south-west, 1
            // south-east, 2 north-west and 3 north-east.
            const Vector3 foot = centre + Vector3{(i % 2 ? offset : -offset), kKerbHeight,
                                                  (i / 2 ? offset : -offset)};
            const citylook::BuildingShape shape = citylook::ChooseBuildingShape(size, look_);
            SceneObject& b = block.CreateChild(fmt::format("Building{}", i));
            b.SetLayer(CityLayers::kBuilding);
            b.GetTransform().SetPosition(foot + Vector3{0.0f, height * 0.5f, 0.0f});
            // Collider centres are relative to the object, which sits at half the height. For
            // height 30 with a setback at 20, the low box is 20 tall and centred at -5, spanning
            // -15 to 5; the high box is 10 tall and centred at 10, spanning 5 to 15.
            if (shape.setback > 0.0f) {
                // The lower part whole, and the narrower top on it.
                auto& low = b.AddComponent<engine::BoxCollider>();
                low.SetSize({side, shape.setbackHeight, side});
                low.SetCenter({0.0f, (shape.setbackHeight - height) * 0.5f, 0.0f});
                auto& high = b.AddComponent<engine::BoxCollider>();
                const float inner = side - 2.0f * shape.setback;
                high.SetSize({inner, height - shape.setbackHeight, inner});
                high.SetCenter({0.0f, shape.setbackHeight * 0.5f, 0.0f});
            } else {
                b.AddComponent<engine::BoxCollider>().SetSize(size);
            }
            // One full box even for a stepped building: the lower part has the whole side, so the
            // area closed to walkers on the ground is the same.
            auto& source = b.AddComponent<engine::NavMeshSource>();
            source.area = engine::NavMeshArea::Obstacle;
            source.SetBox(Vector3{0.0f}, size);
            citylook::AddBuilding(drawn, foot, shape, look_);
            city_.buildings.emplace_back(&b);
        }
        // The block's four buildings in one mesh (in world space: under the city's root, at
        // the origin): two draws for all of them.
        SceneObject& look = root_->CreateChild(block.Name() + "Buildings");
        look.SetLayer(CityLayers::kBuilding);
        std::vector<std::shared_ptr<engine::Material>> materials;
        std::shared_ptr<engine::Mesh> mesh = drawn.Build("Buildings", materials);
        AddRenderer(look, std::move(mesh), std::move(materials));
    }

    void BuildMarkings() {
        std::vector<float> xs, zs;
        // Counts up to and including the block count, because there is one road more than there
        // are blocks.
        for (int k = 0; k <= o_.blocksX; ++k)
            xs.push_back(RoadCentre(k, city_.halfExtent.x));
        for (int k = 0; k <= o_.blocksZ; ++k)
            zs.push_back(RoadCentre(k, city_.halfExtent.y));
        citylook::AddRoadMarkings(ground_, xs, zs, o_.roadWidth, city_.halfExtent, 0.8f);
    }

    // Along the kerb, spread evenly over the four sides, clear of the crossings.
    void BuildProps(SceneObject& block, const Vector3& centre) {
        if (o_.propsPerBlock <= 0) return;
        // Crate centres lie one crate width inside the block's edge: 19.3 for a block of 40, which
        // leaves 0.35 between the crate and the kerb.
        const float kerb = o_.blockSize * 0.5f - kPropSize.x;
        // Rounded up, so the sides fill in turn and the last ones may get fewer or none: 6 crates
        // make 2 a side and leave the fourth empty. The checks on `made` hold the total to
        // propsPerBlock.
        const int perSide = (o_.propsPerBlock + 3) / 4;
        int made = 0;
        for (int sideIndex = 0; sideIndex < 4 && made < o_.propsPerBlock; ++sideIndex) {
            for (int k = 0; k < perSide && made < o_.propsPerBlock; ++k, ++made) {
                // Keeps to the middle 80 percent of the side and centres each crate in its share.
                // With kerb 19.3 and 2 a side, the crates land at -7.72 and 7.72.
                const float along = -kerb * 0.8f + 1.6f * kerb * (static_cast<float>(k) + 0.5f) /
                                                       static_cast<float>(perSide);
                Vector3 at;
                // West, north, east, south; the sign of `along` flips on the last two, so
                // numbering goes clockwise round the block.
                switch (sideIndex) {
                    case 0:
                        at = {-kerb, 0.0f, along};
                        break;
                    case 1:
                        at = {along, 0.0f, kerb};
                        break;
                    case 2:
                        at = {kerb, 0.0f, -along};
                        break;
                    default:
                        at = {-along, 0.0f, -kerb};
                        break;
                }
                SceneObject& p = block.CreateChild(fmt::format("Prop{}", made));
                p.SetTag("Destructible");
                p.SetLayer(CityLayers::kProp);
                p.GetTransform().SetPosition(centre + at +
                                             Vector3{0.0f, kKerbHeight + kPropSize.y * 0.5f, 0.0f});
                p.AddComponent<engine::BoxCollider>().SetSize(kPropSize);
                // Every crate draws the one shared crate mesh, scaled: one instanced draw.
                SceneObject& model = p.CreateChild("Model");
                // Only the child that carries the model is scaled; the collider on the crate
                // itself is given its real size directly.
                model.GetTransform().SetLocalScale(kPropSize);
                const CrateLook& crate = SharedCrateLook();
                AddRenderer(model, crate.mesh, crate.material);
                city_.props.emplace_back(&p);
                // Called last, so the callback gets a crate that already has its tag, layer,
                // collider and model.
                if (o_.onProp) o_.onProp(p);
            }
        }
    }

    // Invisible walls round the edge, far higher than a jetpack climbs: the ground ends there
    // and nobody may walk, be thrown or fly off into the void.
    void BuildBoundary() {
        SceneObject& edge = root_->CreateChild("Boundary");
        const Vector2 h = city_.halfExtent;
        const float t = kBoundaryThickness;
        struct Wall {
            Vector3 at;
            Vector3 size;
        };
        // Inner faces lie exactly on the city's edge. The north and south walls are longer by a
        // wall thickness at either end and so close the corners; the other two fit between them.
        // The zero heights are placeholders, as kBoundaryHeight is put in below.
        const Wall walls[] = {
            {{0.0f, 0.0f, h.y + t * 0.5f}, {2.0f * h.x + 2.0f * t, 0.0f, t}},
            {{0.0f, 0.0f, -h.y - t * 0.5f}, {2.0f * h.x + 2.0f * t, 0.0f, t}},
            {{h.x + t * 0.5f, 0.0f, 0.0f}, {t, 0.0f, 2.0f * h.y}},
            {{-h.x - t * 0.5f, 0.0f, 0.0f}, {t, 0.0f, 2.0f * h.y}},
        };
        for (const Wall& w : walls) {
            SceneObject& o = edge.CreateChild("Wall");
            o.SetLayer(CityLayers::kBuilding);
            // Sinks the walls 1 below road level, so they span -1 to 399 and leave no gap at the
            // foot.
            o.GetTransform().SetPosition(w.at + Vector3{0.0f, kBoundaryHeight * 0.5f - 1.0f, 0.0f});
            o.AddComponent<engine::BoxCollider>().SetSize({w.size.x, kBoundaryHeight, w.size.z});
        }
    }

    // The rects (x/z min and max) where no pick-up may lie: every building and the pond.
    std::vector<std::pair<Vector2, Vector2>> ClosedGround() const {
        std::vector<std::pair<Vector2, Vector2>> closed;
        Vector2 pmin, pmax;
        if (PondRect(pmin, pmax)) closed.emplace_back(pmin, pmax);
        float side = 0.0f;
        float offset = 0.0f;
        BuildingLayout(side, offset);
        // Without buildings only the pond, if there is one, is closed.
        if (side <= 0.0f) return closed;
        for (int row = 0; row < o_.blocksZ; ++row) {
            for (int column = 0; column < o_.blocksX; ++column) {
                if (row * o_.blocksX + column == pondBlock_) continue;
                const Vector3 c = BlockCentre(row, column);
                for (int i = 0; i < 4; ++i) {
                    const Vector2 at{c.x + (i % 2 ? offset : -offset),
                                     c.z + (i / 2 ? offset : -offset)};
                    closed.emplace_back(at - Vector2{side * 0.5f}, at + Vector2{side * 0.5f});
                }
            }
        }
        return closed;
    }

    // The open ground cut into rows of boxes along x: the edges of every closed rect split the
    // city into a grid, and the open cells of each grid row are joined into runs.
    // The pavements lift a cell by a kerb; a run joins cells of one height only.
    void BuildPickupGround() {
        const auto closed = ClosedGround();
        std::vector<std::pair<Vector2, Vector2>> blocks;
        for (int row = 0; row < o_.blocksZ; ++row) {
            for (int column = 0; column < o_.blocksX; ++column) {
                const Vector3 c = BlockCentre(row, column);
                const Vector2 half{o_.blockSize * 0.5f};
                blocks.emplace_back(Vector2{c.x, c.z} - half, Vector2{c.x, c.z} + half);
            }
        }
        std::vector<float> xs{-city_.halfExtent.x, city_.halfExtent.x};
        std::vector<float> zs{-city_.halfExtent.y, city_.halfExtent.y};
        using Rects = std::vector<std::pair<Vector2, Vector2>>;
        // The blocks' edges become grid lines as well as those of the closed rects, so no cell
        // lies partly on a pavement and partly on a road.
        for (const Rects* rects :
             {static_cast<const Rects*>(&closed), static_cast<const Rects*>(&blocks)}) {
            for (const auto& [min, max] : *rects) {
                xs.insert(xs.end(), {min.x, max.x});
                zs.insert(zs.end(), {min.y, max.y});
            }
        }
        auto top = [&](float x, float z) {
            for (const auto& [min, max] : blocks) {
                if (x > min.x && x < max.x && z > min.y && z < max.y) return kKerbHeight;
            }
            return 0.0f;
        };
        // Sorting comes first because std::unique compares neighbours only. Edges within 0.001 of
        // each other are merged: the same building line worked out for different blocks can differ
        // by rounding and would leave sliver cells.
        auto sortUnique = [](std::vector<float>& v) {
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end(),
                                [](float a, float b) { return std::abs(a - b) < 1e-3f; }),
                    v.end());
        };
        sortUnique(xs);
        sortUnique(zs);
        // Asked only about cell middles. Since the closed rects' edges are grid lines, a cell is
        // either wholly inside one or wholly outside, and its middle answers for all of it.
        auto open = [&](float x, float z) {
            for (const auto& [min, max] : closed) {
                if (x > min.x && x < max.x && z > min.y && z < max.y) return false;
            }
            return true;
        };
        SceneObject& root = root_->CreateChild("PickupGround");
        constexpr float kThickness = 0.1f;
        for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
            const float z0 = zs[j];
            const float z1 = zs[j + 1];
            std::size_t i = 0;
            // For a first block spanning -70 to -30 with buildings of 14, a row through the
            // buildings gives a road box from -80 to -70, pavement from -70 to -66, a skipped
            // building, the alley from -52 to -48, another building, pavement from -34 to -30,
            // then road again.
            while (i + 1 < xs.size()) {
                if (!open((xs[i] + xs[i + 1]) * 0.5f, (z0 + z1) * 0.5f)) {
                    ++i;
                    continue;
                }
                const float x0 = xs[i];
                const float height = top((xs[i] + xs[i + 1]) * 0.5f, (z0 + z1) * 0.5f);
                // The cell at i has just passed both tests, so this moves on at least once and the
                // outer loop can't stall. Comparing heights with == is exact, as `top` returns one
                // of two constants.
                while (i + 1 < xs.size() && open((xs[i] + xs[i + 1]) * 0.5f, (z0 + z1) * 0.5f) &&
                       top((xs[i] + xs[i + 1]) * 0.5f, (z0 + z1) * 0.5f) == height)
                    ++i;
                const float x1 = xs[i];
                SceneObject& box = root.CreateChild("Open");
                box.SetLayer(CityLayers::kPickupGround);
                // The box's top, not its middle, is level with the ground: it is centred 0.05
                // below the road or the pavement.
                box.GetTransform().SetPosition(
                    {(x0 + x1) * 0.5f, height - kThickness * 0.5f, (z0 + z1) * 0.5f});
                box.AddComponent<engine::BoxCollider>().SetSize({x1 - x0, kThickness, z1 - z0});
                city_.pickupGround.emplace_back(&box);
            }
        }
        // Turns off collisions between this layer and all 32, itself included, so the boxes
        // obstruct nothing. It works by layer, so it also holds for anything else put on
        // kPickupGround.
        for (int layer = 0; layer < 32; ++layer)
            engine::Physics::IgnoreLayerCollision(CityLayers::kPickupGround, layer);
    }

    // Over the middle north-south street, from the south edge northwards.
    void BuildRings() {
        if (o_.ringCount <= 0) return;
        SceneObject& chain = root_->CreateChild("Rings");
        const float x = city_.heroStart.x;
        // Measured between the centres of the two outer roads. In a city 160 long with roads of 10
        // that is 150; five rings are then 30 apart, each in the middle of its share, at z -60,
        // -30, 0, 30 and 60.
        const float length = 2.0f * city_.halfExtent.y - o_.roadWidth;
        const float step = length / static_cast<float>(o_.ringCount);
        std::vector<SceneObject*> rings;
        for (int i = 0; i < o_.ringCount; ++i) {
            SceneObject& ring = chain.CreateChild(fmt::format("Ring{}", i));
            ring.SetLayer(CityLayers::kRing);
            const float z =
                -city_.halfExtent.y + o_.roadWidth * 0.5f + step * (static_cast<float>(i) + 0.5f);
            ring.GetTransform().SetPosition({x, o_.ringHeight, z});
            auto& trigger = ring.AddComponent<engine::SphereCollider>();
            trigger.SetRadius(kRingRadius);
            trigger.SetIsTrigger(true);
            // A flat disc facing along the street: the cylinder's axis turned onto z.
            SceneObject& model = ring.CreateChild("Model");
            model.GetTransform().SetLocalRotation(
                engine::QuatAngleAxis(90.0f, engine::Vec3::Right));
            AddRenderer(model, palette_.ringMesh, palette_.ring);
            rings.push_back(&ring);
            city_.rings.emplace_back(&ring);
        }
        // A second pass, since the callback is handed the ring that follows and the last one gets
        // null. Rings after the first are then switched off, so the chain starts with a single
        // active ring.
        for (std::size_t i = 0; i < rings.size(); ++i) {
            SceneObject* next = i + 1 < rings.size() ? rings[i + 1] : nullptr;
            if (o_.onRing) o_.onRing(*rings[i], next);
            if (i > 0) rings[i]->SetActive(false);
        }
    }

    const CityOptions& o_;
    LayoutRandom random_;  // the layout: building heights
    LayoutRandom look_;    // how things look, apart, so a new look moves nothing
    Palette palette_;
    // Gathers the quads of roads, pavements, basin and markings in world space until Build makes
    // one mesh of them.
    MeshSet ground_;
    // The distance from one block to the next: a block and a road.
    float pitch_ = 0.0f;
    int pondBlock_ = CityOptions::kNoPond;
    SceneObject* root_ = nullptr;
    // Filled in step by step and copied out at the end of Build; heroStart and halfExtent are set
    // in the constructor because later steps read them.
    City city_;
};

}  // namespace

// The scope spans the whole build, so components wake only after their fields, links and callbacks
// are done. The maker lasts just for this call, which is why it can hold `options` by reference;
// the scene objects it made stay in the scene.
City BuildCity(engine::Scene& scene, const CityOptions& options) {
    engine::BuildScope build;
    CityMaker maker(scene, options);
    return maker.Build(scene);
}

}  // namespace vantry::scenes
