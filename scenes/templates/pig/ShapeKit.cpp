/*
 * Turns functions of (u, v) or t into meshes with normals, and derives blend shapes by building a
 * part repeatedly. AddSurface and AddTube sample a grid, add its vertices to a PartBuilder, then
 * join them by index; AddEllipsoid is an AddSurface with a fixed formula. PartBuilder::Triangle
 * corrects the winding from the vertex normals, so callers need not care about corner order, but
 * the vertices must be added first. BuildShapedMesh runs a part once at the all-zero shape and
 * once per blend shape, and stores the differences.
 */
#include "scenes/templates/pig/ShapeKit.h"

#include <algorithm>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"

namespace vantry::scenes::pig {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The step of the finite differences that give a surface's normals, in parameter units.
constexpr float kStep = 1e-3f;
// Normals at a pole are taken this far from it, where the surface still has a direction.
constexpr float kPoleOffset = 0.01f;

}  // namespace

std::uint32_t PartBuilder::Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
                                  const Color& color) {
    // Positions and normals are kept here as well because Triangle reads them back by index; the
    // lists must grow in step with mesh_.
    positions_.push_back(position);
    normals_.push_back(normal);
    return mesh_.AddVertex(position, normal, uv, color);
}

void PartBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // The squared cross product is four times the squared area, so this drops triangles under
    // about 5e-8 square metres, such as the collapsed half of a grid cell at a pole.
    if (glm::dot(face, face) < 1e-14f) return;
    // Left unnormalised, as only the sign of the dot product matters.
    const Vector3 normal = normals_[a] + normals_[b] + normals_[c];
    if (glm::dot(face, normal) >= 0.0f) {
        mesh_.AddTriangle(a, b, c);
    } else {
        mesh_.AddTriangle(a, c, b);
    }
}

void AddSurface(PartBuilder& b, int around, int along, const SurfacePoint& point,
                const SurfaceColor& color, const std::function<Vector3(float v)>& inside) {
    around = std::max(around, 3);
    along = std::max(along, 1);
    // The builder may already hold other pieces, so grid indices are counted from here.
    const auto first = static_cast<std::uint32_t>(b.VertexCount());
    for (int r = 0; r <= along; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(along);
        const float vn = std::clamp(v, kPoleOffset, 1.0f - kPoleOffset);
        // Runs to `around` inclusive: the seam column is doubled so that it can carry both u = 0
        // and u = 1. A 28 by 18 grid has 29 * 19 = 551 vertices.
        for (int c = 0; c <= around; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(around);
            const Vector3 p = point(u, v);
            // Derivatives, not differences: on a small part the differences' cross product is
            // too small to normalise, and a part shaded by zero normals is black, its
            // triangles wound at random (holes).
            const Vector3 du = (point(u + kStep, vn) - point(u - kStep, vn)) / (2.0f * kStep);
            // vn stays within 0.01..0.99, so v is never sampled outside 0..1. The u samples above
            // do step past 0 and 1 at the seam, so `point` must accept that.
            const Vector3 dv = (point(u, vn + kStep) - point(u, vn - kStep)) / (2.0f * kStep);
            Vector3 n = engine::Normalized(glm::cross(du, dv));
            // The cross product's sign depends on which way the surface runs; the inside point
            // settles it. Triangle then winds by these normals.
            if (glm::dot(n, p - inside(v)) < 0.0f) n = -n;
            b.Vertex(p, n, {u, v}, color(u, v));
        }
    }
    auto at = [&](int r, int c) {
        return first + static_cast<std::uint32_t>(r * (around + 1) + c);
    };
    for (int r = 0; r < along; ++r) {
        for (int c = 0; c < around; ++c) {
            b.Triangle(at(r, c), at(r + 1, c), at(r + 1, c + 1));
            b.Triangle(at(r, c), at(r + 1, c + 1), at(r, c + 1));
        }
    }
}

void AddTube(PartBuilder& b, int around, int along, const std::function<Vector3(float t)>& path,
             const std::function<float(float t)>& radius, const Vector3& side, const Color& color) {
    around = std::max(around, 3);
    along = std::max(along, 1);
    auto tangent = [&](float t) {
        // At the ends this becomes a one-sided difference, so `path` is never asked for t outside
        // 0..1.
        const float a = std::max(0.0f, t - kStep), z = std::min(1.0f, t + kStep);
        return engine::Normalized(path(z) - path(a));
    };
    auto ring = [&](float t, float u) {
        const Vector3 forward = tangent(t);
        // If `side` were parallel to the path this product would be zero and the ring would have
        // no direction.
        const Vector3 normal = engine::Normalized(glm::cross(side, forward));
        const Vector3 binormal = glm::cross(forward, normal);
        const float phi = kTwoPi * u;
        return std::cos(phi) * normal + std::sin(phi) * binormal;
    };
    const auto first = static_cast<std::uint32_t>(b.VertexCount());
    for (int r = 0; r <= along; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(along);
        for (int c = 0; c <= around; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(around);
            const Vector3 out = ring(t, u);
            // The ring direction doubles as the normal, so a changing radius does not tilt the
            // shading.
            b.Vertex(path(t) + out * radius(t), out, {u, t}, color);
        }
    }
    for (int r = 0; r < along; ++r) {
        for (int c = 0; c < around; ++c) {
            const auto a = first + static_cast<std::uint32_t>(r * (around + 1) + c);
            const auto next = a + static_cast<std::uint32_t>(around + 1);
            b.Triangle(a, next, next + 1);
            b.Triangle(a, next + 1, a + 1);
        }
    }
    // The caps get their own vertices, because their flat normals differ from the wall's at the
    // same places. Each cap adds `around` + 2: a centre and a closed rim.
    for (float t : {0.0f, 1.0f}) {
        const Vector3 facing = tangent(t) * (t == 0.0f ? -1.0f : 1.0f);
        const auto centre = b.Vertex(path(t), facing, {0.5f, t}, color);
        for (int c = 0; c <= around; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(around);
            b.Vertex(path(t) + ring(t, u) * radius(t), facing, {u, t}, color);
        }
        for (int c = 0; c < around; ++c) {
            // Rim vertices directly follow the centre. The same order serves both caps, since
            // Triangle flips it to suit `facing`.
            const auto i = centre + 1 + static_cast<std::uint32_t>(c);
            b.Triangle(centre, i, i + 1);
        }
    }
}

void AddEllipsoid(PartBuilder& b, int around, int along, const Vector3& centre,
                  const Vector3& radii, const Color& color, const engine::Quaternion& rotation) {
    AddSurface(
        b, around, along,
        [&](float u, float v) {
            // The poles lie on the local y axis, v = 0 at the top, before `rotation` is applied.
            const float theta = std::numbers::pi_v<float> * v;
            const float phi = kTwoPi * u;
            const Vector3 local{std::sin(theta) * std::cos(phi) * radii.x,
                                std::cos(theta) * radii.y,
                                std::sin(theta) * std::sin(phi) * radii.z};
            return centre + rotation * local;
        },
        [&](float, float) { return color; }, [&](float) { return centre; });
}

std::shared_ptr<engine::Mesh> BuildShapedMesh(std::string name, const ShapedPart& part) {
    PartBuilder base;
    part(base, PigShape{});
    std::shared_ptr<engine::Mesh> mesh = base.Build(name);
    for (int s = 0; s < kBlendShapeCount; ++s) {
        PartBuilder shaped;
        part(shaped, PigShape::Only(s));
        const std::shared_ptr<engine::Mesh> target = shaped.Build(name);
        // Deltas pair vertices by index, so the counts must agree. On a mismatch the mesh is
        // returned with just the shapes added so far. Equal counts in a different order would not
        // be noticed here.
        if (target->VertexCount() != mesh->VertexCount()) {
            engine::Log::Error("pig part '{}': shape {} has {} vertices, the base {}", name,
                               kBlendShapeNames[static_cast<std::size_t>(s)], target->VertexCount(),
                               mesh->VertexCount());
            return mesh;
        }
        std::vector<Vector3> positions(mesh->VertexCount()), normals(mesh->VertexCount());
        for (std::size_t v = 0; v < mesh->VertexCount(); ++v) {
            // The change from the base, so weights add up: Legs moves a body vertex up by 0.24 at
            // weight 100 and by 0.12 at 50.
            positions[v] = target->Positions()[v] - mesh->Positions()[v];
            normals[v] = target->Normals()[v] - mesh->Normals()[v];
        }
        // Added in index order, which is what lets PigBlendShape values address the shapes.
        mesh->AddBlendShape(std::string(kBlendShapeNames[static_cast<std::size_t>(s)]),
                            std::move(positions), std::move(normals));
    }
    return mesh;
}

}  // namespace vantry::scenes::pig
