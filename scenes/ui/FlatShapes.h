#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
class Sprite;
class Texture;
}  // namespace engine

namespace vantry::scenes::ui {

// A flat sign made of simple parts (convex polygons, discs, annuli) in its own units, +y its
// "up" (the way an arrow points). One shape gives both a mesh the map camera sees from above
// and a picture the interface shows, so a legend's icon is the mark on the map.
struct FlatShape {
    struct Part {
        enum class Kind { Polygon, Disc, Annulus };
        Kind kind = Kind::Polygon;
        std::vector<engine::Vector2> points;  // a convex polygon's corners, in either turn
        engine::Vector2 centre{0.0f};
        float radius = 0.0f;  // a disc's, an annulus's outer
        float inner = 0.0f;   // an annulus's inner radius
    };
    std::vector<Part> parts;

    FlatShape& Polygon(std::vector<engine::Vector2> corners);
    FlatShape& Box(const engine::Vector2& centre, const engine::Vector2& half);
    FlatShape& Disc(const engine::Vector2& centre, float radius);
    FlatShape& Annulus(const engine::Vector2& centre, float outer, float inner);

    // Negative inside, positive outside: the distance to the nearest edge of the union.
    float SignedDistance(const engine::Vector2& p) const;
    // The largest |x| or |y| any part reaches.
    float Extent() const;
};

struct ShapeColours {
    engine::Color fill;
    engine::Color outline;
    float outlineWidth;  // in the shape's units, outside its edge
};

// The shape on the XZ plane facing up (+Y), its +y along +Z, drawn in vertex colours (an Unlit
// material shows them as they are): the outline a little below the fill, so the fill is drawn
// over it when seen from above.
std::shared_ptr<engine::Mesh> FlatShapeMesh(const FlatShape& shape, const ShapeColours& colours,
                                            std::string name);

// A `pixels`-square picture of the shape with its outline, its edges smoothed, transparent
// around it; the shape's extent (and outline) fills the square.
std::shared_ptr<engine::Texture> FlatShapeTexture(const FlatShape& shape,
                                                  const ShapeColours& colours, int pixels,
                                                  std::string name);

// That picture as an interface sprite named `name`, made once per engine and kept.
engine::Sprite& FlatShapeSprite(const FlatShape& shape, const ShapeColours& colours, int pixels,
                                const std::string& name);

}  // namespace vantry::scenes::ui
