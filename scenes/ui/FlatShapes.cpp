/*
 * Turns a shape listed as simple parts into either a flat mesh or a smoothed picture. The builder
 * calls append to `parts`, and everything else reads that list: the mesh path grows and
 * triangulates each part, while the picture path samples the signed distance at each pixel's
 * centre. Both show the fill inside the shape's edge and the outline outside it, so the map's mark
 * and its icon agree.
 */
#include "scenes/ui/FlatShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"
#include "scenes/ui/Pictures.h"

namespace vantry::scenes::ui {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kRoundSegments = 24;
constexpr float kPi = 3.14159265f;

// Finds the squared distance to the nearest edge and takes the root once at the end. The sign
// starts positive and flips at each edge a ray from `p` crosses, so an odd count means inside. `v`
// must not be empty, and neighbouring corners must differ, because each edge's squared length is a
// divisor.
float PolygonDistance(const std::vector<Vector2>& v, const Vector2& p) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i];
        const Vector2 w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // An edge counts from its lower end up to, but not including, its upper end, so a side
        // passing through a corner level with `p` is counted once and a level edge not at all.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float PartDistance(const FlatShape::Part& part, const Vector2& p) {
    switch (part.kind) {
        case FlatShape::Part::Kind::Disc:
            return glm::length(p - part.centre) - part.radius;
        case FlatShape::Part::Kind::Annulus: {
            // Distance from the ring's middle circle, less half its width. Radii 5 and 3.2 give
            // 4.1 and 0.9: a point 4.1 from the centre gets -0.9, the centre itself +3.2, so the
            // hole is outside.
            const float mid = 0.5f * (part.radius + part.inner);
            return std::abs(glm::length(p - part.centre) - mid) - 0.5f * (part.radius - part.inner);
        }
        case FlatShape::Part::Kind::Polygon:
            break;
    }
    return PolygonDistance(part.points, p);
}

// Clockwise seen from above with +x east and +y north (the mesh's front faces).
std::vector<Vector2> Clockwise(std::vector<Vector2> points) {
    float area = 0.0f;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    if (area > 0.0f) std::reverse(points.begin(), points.end());
    return points;
}

// A convex polygon pushed out by `grow` along its edges' normals (mitred corners).
std::vector<Vector2> Grown(const std::vector<Vector2>& cw, float grow) {
    if (grow <= 0.0f) return cw;
    std::vector<Vector2> out;
    const std::size_t n = cw.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = cw[(i + n - 1) % n], at = cw[i], next = cw[(i + 1) % n];
        // Clockwise: the outward normal of edge a->b is its direction turned left.
        auto outward = [](const Vector2& a, const Vector2& b) {
            const Vector2 e = glm::normalize(b - a);
            return Vector2{-e.y, e.x};
        };
        const Vector2 n1 = outward(prev, at), n2 = outward(at, next);
        const Vector2 miter = n1 + n2;
        // Dividing by one plus the cosine between the normals moves both edges out by `grow`. At a
        // box corner (-2, 3.4) the normals are (-1, 0) and (0, 1), so 0.8 gives (-2.8, 4.2). The
        // floor of 0.2 limits how far a very sharp tip shoots out, where the divisor nears zero.
        out.push_back(at + miter * (grow / std::max(0.2f, 1.0f + glm::dot(n1, n2))));
    }
    return out;
}

Vector3 Flat(const Vector2& p, float height) {
    return {p.x, height, p.y};
}

// Adds one part at `height`, enlarged by `grow`. Corners go in clockwise from above in every case,
// so the front faces look up.
void AddPart(engine::MeshBuilder& b, const FlatShape::Part& part, float grow, float height,
             const engine::Color& colour) {
    const Vector3 up = engine::Vec3::Up;
    auto circle = [&](float radius, int i) {
        // Clockwise from above: from +y (north) towards +x (east).
        const float a = 2.0f * kPi * static_cast<float>(i) / kRoundSegments;
        return part.centre + radius * Vector2{std::sin(a), std::cos(a)};
    };
    switch (part.kind) {
        case FlatShape::Part::Kind::Polygon: {
            const std::vector<Vector2> points = Grown(Clockwise(part.points), grow);
            // A fan from the first corner: it covers the polygon only if that is convex, and it
            // needs at least three corners.
            const auto first = b.AddVertex(Flat(points[0], height), up, {}, colour);
            auto last = b.AddVertex(Flat(points[1], height), up, {}, colour);
            for (std::size_t i = 2; i < points.size(); ++i) {
                const auto next = b.AddVertex(Flat(points[i], height), up, {}, colour);
                b.AddTriangle(first, last, next);
                last = next;
            }
            break;
        }
        case FlatShape::Part::Kind::Disc: {
            const auto centre = b.AddVertex(Flat(part.centre, height), up, {}, colour);
            for (int i = 0; i < kRoundSegments; ++i) {
                const auto a =
                    b.AddVertex(Flat(circle(part.radius + grow, i), height), up, {}, colour);
                const auto c =
                    b.AddVertex(Flat(circle(part.radius + grow, i + 1), height), up, {}, colour);
                b.AddTriangle(centre, a, c);
            }
            break;
        }
        case FlatShape::Part::Kind::Annulus: {
            // The outline widens the ring both ways: 5 and 3.2 grown by 0.8 become 5.8 and 2.4. A
            // hole smaller than the growth closes at 0 and does not turn negative.
            const float outer = part.radius + grow, inner = std::max(0.0f, part.inner - grow);
            for (int i = 0; i < kRoundSegments; ++i) {
                b.AddQuad(Flat(circle(outer, i), height), Flat(circle(outer, i + 1), height),
                          Flat(circle(inner, i + 1), height), Flat(circle(inner, i), height),
                          colour);
            }
            break;
        }
    }
}

}  // namespace

// `kind` keeps its default, Polygon. The corners may turn either way but must form a convex
// outline; like the other builders it returns the shape, so calls can be chained.
FlatShape& FlatShape::Polygon(std::vector<Vector2> corners) {
    Part part;
    part.points = std::move(corners);
    parts.push_back(std::move(part));
    return *this;
}

FlatShape& FlatShape::Box(const Vector2& centre, const Vector2& half) {
    return Polygon({centre + Vector2{-half.x, -half.y}, centre + Vector2{-half.x, half.y},
                    centre + Vector2{half.x, half.y}, centre + Vector2{half.x, -half.y}});
}

FlatShape& FlatShape::Disc(const Vector2& centre, float radius) {
    Part part;
    part.kind = Part::Kind::Disc;
    part.centre = centre;
    part.radius = radius;
    parts.push_back(std::move(part));
    return *this;
}

FlatShape& FlatShape::Annulus(const Vector2& centre, float outer, float inner) {
    Part part;
    part.kind = Part::Kind::Annulus;
    part.centre = centre;
    part.radius = outer;
    part.inner = inner;
    parts.push_back(std::move(part));
    return *this;
}

// The smallest distance wins, so being inside one part is enough. With no parts the result stays
// at the largest float, and every point is outside.
float FlatShape::SignedDistance(const Vector2& p) const {
    float d = std::numeric_limits<float>::max();
    for (const Part& part : parts)
        d = std::min(d, PartDistance(part, p));
    return d;
}

// Measured from the origin, not from the shape's own middle, so an off-centre shape keeps its
// offset in the picture.
float FlatShape::Extent() const {
    float e = 0.0f;
    for (const Part& part : parts) {
        if (part.kind == Part::Kind::Polygon) {
            for (const Vector2& p : part.points)
                e = std::max({e, std::abs(p.x), std::abs(p.y)});
        } else {
            e = std::max(
                {e, std::abs(part.centre.x) + part.radius, std::abs(part.centre.y) + part.radius});
        }
    }
    return e;
}

std::shared_ptr<engine::Mesh> FlatShapeMesh(const FlatShape& shape, const ShapeColours& colours,
                                            std::string name) {
    engine::MeshBuilder b;
    // Far enough apart for the depth test from high above, near enough to look flat.
    constexpr float kFillAbove = 0.2f;
    // All outlines go at height 0 and all fills above them, so where parts overlap, a neighbour's
    // fill covers the outline that would otherwise cut across the shape.
    for (const FlatShape::Part& part : shape.parts)
        AddPart(b, part, colours.outlineWidth, 0.0f, colours.outline);
    for (const FlatShape::Part& part : shape.parts)
        AddPart(b, part, 0.0f, kFillAbove, colours.fill);
    return b.Build(std::move(name));
}

std::shared_ptr<engine::Texture> FlatShapeTexture(const FlatShape& shape,
                                                  const ShapeColours& colours, int pixels,
                                                  std::string name) {
    // Below 3 pixels the divisor `pixels - 2` would be zero or negative.
    pixels = std::max(pixels, 4);
    auto texture = std::make_shared<engine::Texture>(std::move(name), pixels, pixels,
                                                     engine::Color{0, 0, 0, 0});
    // One pixel spare round the outline, so the smoothed edge is not cut off.
    const float half = shape.Extent() + colours.outlineWidth;
    // An extent of 6 with 0.8 of outline makes 13.6 units across; over 62 of 64 pixels that is
    // about 0.22 units a pixel.
    const float unit = 2.0f * half / static_cast<float>(pixels - 2);  // shape units a pixel
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * pixels * 4);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const Vector2 p{(static_cast<float>(x) + 0.5f - pixels * 0.5f) * unit,
                            (static_cast<float>(y) + 0.5f - pixels * 0.5f) * unit};
            const float d = shape.SignedDistance(p) / unit;  // in pixels
            // Over one pixel at the shape's edge the colour goes from fill to outline: 0 at d =
            // -0.5, half at 0, 1 at 0.5. `alpha` falls the same way at the outline's outer edge.
            const float toOutline = std::clamp(0.5f + d, 0.0f, 1.0f);
            const float alpha = std::clamp(0.5f - (d - colours.outlineWidth / unit), 0.0f, 1.0f);
            const engine::Color& f = colours.fill;
            const engine::Color& o = colours.outline;
            const std::size_t at = (static_cast<std::size_t>(y) * pixels + x) * 4;
            rgba[at + 0] = byte(f.r + (o.r - f.r) * toOutline);
            rgba[at + 1] = byte(f.g + (o.g - f.g) * toOutline);
            rgba[at + 2] = byte(f.b + (o.b - f.b) * toOutline);
            rgba[at + 3] = byte(alpha * (f.a + (o.a - f.a) * toOutline));
        }
    }
    texture->SetPixels(std::move(rgba));
    return texture;
}

engine::Sprite& FlatShapeSprite(const FlatShape& shape, const ShapeColours& colours, int pixels,
                                const std::string& name) {
    // The maker captures copies, so it does not depend on how long the caller's arguments live.
    return KeptSprite(name, pixels, pixels, [shape, colours, pixels, name] {
        return FlatShapeTexture(shape, colours, pixels, name);
    });
}

}  // namespace vantry::scenes::ui
