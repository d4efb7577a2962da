#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/templates/pig/PigShape.h"

namespace engine {
class Mesh;
}

// Building blocks of the pig's meshes: smooth parametric surfaces and swept tubes whose
// normals come from the surface itself, and blend shapes derived from a part modelled as a
// function of the body shape.
namespace vantry::scenes::pig {

// Collects a part's vertices and triangles. Triangles are wound to face the way their
// vertices' normals point; degenerate ones (at the poles of a surface) are left out.
class PartBuilder {
public:
    std::uint32_t Vertex(const engine::Vector3& position, const engine::Vector3& normal,
                         const engine::Vector2& uv, const engine::Color& color);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // The triangles from now on belong to the next submesh (the next material).
    void BeginSubMesh() { mesh_.BeginSubMesh(); }
    std::size_t VertexCount() const { return positions_.size(); }
    std::shared_ptr<engine::Mesh> Build(std::string name) const {
        return mesh_.Build(std::move(name));
    }

private:
    engine::MeshBuilder mesh_;
    std::vector<engine::Vector3> positions_;
    std::vector<engine::Vector3> normals_;
};

using SurfacePoint = std::function<engine::Vector3(float u, float v)>;
using SurfaceColor = std::function<engine::Color(float u, float v)>;

// A closed surface over a grid: u in 0..1 goes round (0 and 1 meet), v in 0..1 runs from one
// pole (or open end) to the other; `around` × `along` cells. `inside(v)` is a point inside the
// surface near the ring at v; normals point away from it. uvs are (u, v).
void AddSurface(PartBuilder& b, int around, int along, const SurfacePoint& point,
                const SurfaceColor& color, const std::function<engine::Vector3(float v)>& inside);

// A tube along `path(t)`, t in 0..1, of radius `radius(t)`, closed by flat caps at both ends.
// `side` is a direction never parallel to the path, to orient its rings.
void AddTube(PartBuilder& b, int around, int along,
             const std::function<engine::Vector3(float t)>& path,
             const std::function<float(float t)>& radius, const engine::Vector3& side,
             const engine::Color& color);

// An ellipsoid of `radii` around `centre`, turned by `rotation`.
void AddEllipsoid(PartBuilder& b, int around, int along, const engine::Vector3& centre,
                  const engine::Vector3& radii, const engine::Color& color,
                  const engine::Quaternion& rotation = engine::QuatIdentity());

// Builds a part at every body shape and returns its mesh at the all-zero shape with the nine
// blend shapes (each the change of positions and normals to that shape alone). `part` must
// add the same vertices in the same order whatever the shape.
using ShapedPart = std::function<void(PartBuilder&, const PigShape&)>;
std::shared_ptr<engine::Mesh> BuildShapedMesh(std::string name, const ShapedPart& part);

}  // namespace vantry::scenes::pig
