#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
class Material;
class Mesh;
class Texture;
}  // namespace engine

// How the city is drawn: its textures and materials, and the meshes of its streets and
// buildings, made in code. The builder (CityBuilder) lays the city out and gives every solid
// part its collider; this draws it, merged into few meshes so that a whole block costs a draw
// or two.
namespace vantry::scenes::citylook {

// Our own mapping of a generator's output, so a seed builds the same city everywhere.
class LayoutRandom {
public:
    explicit LayoutRandom(std::uint32_t seed) : generator_(seed) {}
    float Range(float min, float max) {
        const double unit = static_cast<double>(generator_()) / 4294967295.0;
        return min + static_cast<float>(unit) * (max - min);
    }
    // 0 … count − 1.
    int Pick(int count) {
        return std::min(count - 1, static_cast<int>(Range(0.0f, static_cast<float>(count))));
    }
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }

private:
    std::mt19937 generator_;
};

// The city's materials, made once and shared by every city built. Colours of the plain parts
// are in their vertices.
struct Materials {
    std::shared_ptr<engine::Material> facade;   // walls and windows, from the facade atlas
    std::shared_ptr<engine::Material> plain;    // roofs, kerb faces, basins: vertex colours
    std::shared_ptr<engine::Material> asphalt;  // roads, world-mapped
    std::shared_ptr<engine::Material> paving;   // pavements, world-mapped
    // Road paint and kerb stones: vertex colours, a glow of their own and less taken by
    // shadows, so the lines of the street still read in a building's shade.
    std::shared_ptr<engine::Material> paint;
    std::shared_ptr<engine::Material> water;
};
const Materials& CityMaterials();

// A mesh of submeshes built side by side: each part adds to the submesh of its material.
class MeshSet {
public:
    static constexpr int kFacade = 0, kPlain = 1, kAsphalt = 2, kPaving = 3, kPaint = 4, kCount = 5;
    engine::MeshBuilder& operator[](int part) { return parts_[part]; }
    // One mesh with a submesh for every part that has triangles, and their materials in
    // `materials` (in the same order).
    std::shared_ptr<engine::Mesh> Build(std::string name,
                                        std::vector<std::shared_ptr<engine::Material>>& materials);

private:
    engine::MeshBuilder parts_[kCount];
};

// An axis-aligned box of `size` whose bottom centre is `base`, in one colour; `faces` leaves out
// the bottom (and the top when `top` is false).
void AddBox(engine::MeshBuilder& b, const engine::Vector3& base, const engine::Vector3& size,
            const engine::Color& color, bool top = true);
// A flat quad on the ground plane at height `y` from `min` to `max` (x/z), facing up, with uvs
// of world metres / `uvMetres`.
void AddGroundQuad(engine::MeshBuilder& b, const engine::Vector2& min, const engine::Vector2& max,
                   float y, const engine::Color& color, float uvMetres = 1.0f);

// A building standing on `base` (the middle of its footprint): walls of windows by floor and
// bay, a shop front or doors at street level, a cornice and parapet, a flat roof with a few
// things on it, and sometimes a narrower top. Its look is drawn from `random`.
struct BuildingShape {
    engine::Vector3 size{10.0f};
    // A top part inset by `setback` on every side from `setbackHeight` up; 0: none.
    float setback = 0.0f;
    float setbackHeight = 0.0f;
};
BuildingShape ChooseBuildingShape(const engine::Vector3& size, LayoutRandom& random);
void AddBuilding(MeshSet& mesh, const engine::Vector3& base, const BuildingShape& shape,
                 LayoutRandom& random);

// A raised pavement slab from `min` to `max`, its top `height` above the road: warm paving on
// top, a pale kerb stone along its edges.
void AddPavement(MeshSet& mesh, const engine::Vector2& min, const engine::Vector2& max,
                 float height);

// Road markings on a grid of roads: `roads` centre lines along x at each z of `linesZ` and
// along z at each x of `linesX`, all `width` wide, spanning `extent` (half sizes): dashed
// centre lines between the crossings and zebra crossings on every side of each crossing.
void AddRoadMarkings(MeshSet& mesh, const std::vector<float>& linesX,
                     const std::vector<float>& linesZ, float width, const engine::Vector2& extent,
                     float kerbGap);

}  // namespace vantry::scenes::citylook
