/*
 * Builds the stock meshes by feeding vertices and triangles to a MeshBuilder. Curved shapes and
 * the plane go through AddGrid, which lays out rows and columns from a vertex function, and
 * AddCap, which closes a cylinder; both leave the winding to AddOutwardTriangle, which works it
 * out from a point inside the shape. The helpers share a positions list that mirrors the builder's
 * vertices index for index, so each vertex added to one must be added to the other. Box and Quad
 * need no such list and give their corners in order directly.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <numbers>

#include "engine/render/MeshBuilder.h"

namespace engine::Primitives {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a triangle wound so that it faces away from `inside`; drops degenerate ones (the poles
// of a sphere).
void AddOutwardTriangle(MeshBuilder& b, const std::vector<Vector3>& positions, std::uint32_t i0,
                        std::uint32_t i1, std::uint32_t i2, const Vector3& inside) {
    // The cross product's length is twice the triangle's area, so the test below on its square
    // drops areas under about 5e-7 square units.
    const Vector3 n = glm::cross(positions[i1] - positions[i0], positions[i2] - positions[i0]);
    if (glm::dot(n, n) < 1e-12f) return;
    // The normal is compared with the way from the inside point to the triangle, and two indices
    // are swapped if they disagree. Callers may therefore list corners in either order.
    if (glm::dot(n, positions[i0] - inside) >= 0.0f) {
        b.AddTriangle(i0, i1, i2);
    } else {
        b.AddTriangle(i0, i2, i1);
    }
}

// A grid of (rows + 1) × (cols + 1) vertices made by `vertex(row, col)`, stitched into quads
// facing away from `inside(row)`.
template <class VertexFn, class InsideFn>
void AddGrid(MeshBuilder& b, std::vector<Vector3>& positions, int rows, int cols, VertexFn&& vertex,
             InsideFn&& inside) {
    // Indices start after whatever the builder already holds, so several grids can go into one
    // mesh.
    const auto base = static_cast<std::uint32_t>(b.VertexCount());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            auto [p, n, uv] = vertex(r, c);
            b.AddVertex(p, n, uv);
            positions.push_back(p);
        }
    }
    // Each row has cols + 1 vertices: on a round shape the last column repeats the first one's
    // position with u at 1 instead of 0, so the texture does not run backwards across the seam.
    auto at = [&](int r, int c) { return base + static_cast<std::uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const Vector3 in = inside(r);
            // Both triangles share the diagonal from (r, c) to (r + 1, c + 1). Where a row shrinks
            // to a pole, one of them has no area and is dropped.
            AddOutwardTriangle(b, positions, at(r, c), at(r + 1, c), at(r + 1, c + 1), in);
            AddOutwardTriangle(b, positions, at(r, c), at(r + 1, c + 1), at(r, c + 1), in);
        }
    }
}

// What a vertex function returns to AddGrid, which unpacks the members in this order.
struct GridVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// A flat disc at height `y` facing `up` (+1) or down (-1).
void AddCap(MeshBuilder& b, std::vector<Vector3>& positions, float radius, float y, float up,
            int segments) {
    // The cap has its own rim vertices with a vertical normal. Sharing the wall's vertices would
    // blend the lighting over what should be a sharp edge.
    const Vector3 n{0.0f, up, 0.0f};
    const auto centre = b.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
    positions.push_back({0, y, 0});
    const auto first = static_cast<std::uint32_t>(b.VertexCount());
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 p{radius * std::cos(phi), y, radius * std::sin(phi)};
        b.AddVertex(p, n, {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        positions.push_back(p);
    }
    // A point one unit behind the disc, so that both caps face along `up` whatever the height: y =
    // 1 with up = 1 and y = -1 with up = -1 both give 0.
    const Vector3 inside{0.0f, y - up, 0.0f};
    for (int s = 0; s < segments; ++s) {
        const auto i = first + static_cast<std::uint32_t>(s);
        AddOutwardTriangle(b, positions, centre, i, i + 1, inside);
    }
}

// Vertices of a sphere ring layout, split at the equator and pushed apart by `halfGap` (0 for a
// sphere, the straight part's half height for a capsule).
void AddRoundBody(MeshBuilder& b, std::vector<Vector3>& positions, float radius, float halfGap,
                  int segments, int rings) {
    // Used to map height to v: the top, at radius + halfGap, gives 0.5 + 0.5 = 1, and the bottom
    // gives 0.
    const float totalHeight = 2.0f * (radius + halfGap);
    auto vertex = [&](int r, int c) {
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        const float phi = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(segments);
        const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi)};
        // With an even ring count the equator ring itself counts as lower: for 16 rings, ring 8
        // moves down by halfGap.
        const float shift = (2 * r < rings) ? halfGap : -halfGap;
        Vector3 p = n * radius + Vector3(0.0f, shift, 0.0f);
        const Vector2 uv{static_cast<float>(c) / static_cast<float>(segments),
                         0.5f + p.y / totalHeight};
        return GridVertex{p, n, uv};
    };
    // Without a gap a single grid does, with the centre as the inside point for every row.
    if (halfGap <= 0.0f) {
        AddGrid(b, positions, rings, segments, vertex, [](int) { return Vector3(0.0f); });
        return;
    }
    // Upper cap rings 0..rings/2, lower cap rings rings/2..rings, each its own grid, and the
    // straight wall between the two equator rings.
    const int half = rings / 2;
    AddGrid(
        b, positions, half, segments,
        [&](int r, int c) {
            GridVertex v = vertex(r, c);
            // The upper cap ends at the equator ring, which `vertex` has moved down, so its height
            // is set back to where the wall begins.
            if (r == half) v.position.y = halfGap;
            return v;
        },
        [&](int) { return Vector3(0.0f, halfGap, 0.0f); });
    AddGrid(
        b, positions, rings - half, segments,
        [&](int r, int c) {
            GridVertex v = vertex(r + half, c);
            // The cosine at the equator is not exactly zero in floating point; setting the height
            // makes the cap meet the wall without a crack.
            if (r == 0) v.position.y = -halfGap;
            return v;
        },
        [&](int) { return Vector3(0.0f, -halfGap, 0.0f); });
    AddGrid(
        b, positions, 1, segments,
        [&](int r, int c) {
            const float phi = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(segments);
            // The wall's normals are horizontal, as the caps' are at the equator, so the shading
            // runs on smoothly across the joints.
            const Vector3 n{std::cos(phi), 0.0f, std::sin(phi)};
            const float y = r == 0 ? halfGap : -halfGap;
            return GridVertex{
                n * radius + Vector3(0, y, 0),
                n,
                {static_cast<float>(c) / static_cast<float>(segments), 0.5f + y / totalHeight}};
        },
        [](int) { return Vector3(0.0f); });
}

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size) {
    MeshBuilder b;
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, up;
    };
    const Face faces[] = {{Vec3::Back, Vec3::Up},    {Vec3::Forward, Vec3::Up},
                          {Vec3::Left, Vec3::Up},    {Vec3::Right, Vec3::Up},
                          {Vec3::Up, Vec3::Forward}, {Vec3::Down, Vec3::Back}};
    for (const Face& f : faces) {
        // Seen from outside the viewer looks along -normal; its right is cross(up, -normal).
        const Vector3 right = glm::cross(f.up, -f.normal);
        // Multiplying by h component by component picks the half size along each axis. For size
        // (2, 4, 6), a face with normal (1, 0, 0) and up (0, 1, 0) has its centre at (1, 0, 0), r
        // = (0, 0, 3) and u = (0, 2, 0).
        const Vector3 c = f.normal * h;
        const Vector3 r = right * h;
        const Vector3 u = f.up * h;
        // Corners run bottom left, top left, top right, bottom right as seen from outside; another
        // order would turn the face inwards.
        b.AddQuad(c - r - u, c - r + u, c + r + u, c + r - u);
    }
    return b.Build("Box");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    std::vector<Vector3> positions;
    // Three segments and two rings are the fewest that still enclose a volume.
    AddRoundBody(b, positions, radius, 0.0f, std::max(segments, 3), std::max(rings, 2));
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    std::vector<Vector3> positions;
    const float h = height * 0.5f;
    // The wall is a single row of quads from the top edge to the bottom one; the normals have no y
    // part because the sides are straight.
    AddGrid(
        b, positions, 1, segments,
        [&](int r, int c) {
            const float phi = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(segments);
            const Vector3 n{std::cos(phi), 0.0f, std::sin(phi)};
            return GridVertex{
                n * radius + Vector3(0, r == 0 ? h : -h, 0),
                n,
                {static_cast<float>(c) / static_cast<float>(segments), r == 0 ? 1.0f : 0.0f}};
        },
        [](int) { return Vector3(0.0f); });
    AddCap(b, positions, radius, h, 1.0f, segments);
    AddCap(b, positions, radius, -h, -1.0f, segments);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int ringsPerCap) {
    MeshBuilder b;
    std::vector<Vector3> positions;
    // With height 2 and radius 0.5 the straight part reaches 0.5 either side of the centre, and
    // the two hemispheres bring the whole to 2. A height below twice the radius gives 0 here.
    const float halfGap = std::max(0.0f, height * 0.5f - radius);
    // The tiny minimum keeps AddRoundBody on its three-grid path even for a capsule without a
    // straight part. Doubling the rings makes their number even, so a ring falls exactly on the
    // equator where the body is split.
    AddRoundBody(b, positions, radius, std::max(halfGap, 1e-4f), std::max(segments, 3),
                 2 * std::max(ringsPerCap, 1));
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    MeshBuilder b;
    std::vector<Vector3> positions;
    const float n = static_cast<float>(subdivisions);
    // Any inside point below the surface makes the triangles face up. Ten subdivisions give 11 ×
    // 11 = 121 vertices and 200 triangles.
    AddGrid(
        b, positions, subdivisions, subdivisions,
        [&](int r, int c) {
            const float u = static_cast<float>(c) / n;
            const float v = static_cast<float>(r) / n;
            return GridVertex{{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vec3::Up, {u, v}};
        },
        [](int) { return Vector3(0.0f, -1.0f, 0.0f); });
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Quad(float width, float height) {
    MeshBuilder b;
    const float w = width * 0.5f, h = height * 0.5f;
    // Same corner order as a Box face, seen by a viewer looking along +Z.
    b.AddQuad({-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0});
    return b.Build("Quad");
}

}  // namespace engine::Primitives
