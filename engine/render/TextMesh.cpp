/*
 * Builds the quad mesh for a piece of world text and keeps it until something it depends on
 * changes. RenderMesh gathers the present inputs in a Built, compares them with those of the last
 * build, and on a difference runs LayOutText and turns each glyph into four vertices and two
 * triangles. The inputs are public fields with no setters, so this comparison is what notices a
 * change.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Font> TextMesh::ResolvedFont() const {
    if (font) return font;
    RenderSystem* system = RenderSystem::Find();
    return system ? system->DefaultFont() : nullptr;
}

const Mesh* TextMesh::RenderMesh() {
    const std::shared_ptr<Font> f = ResolvedFont();
    if (!f) return nullptr;
    // Holds the resolved font, not the `font` field, so a new default font in the render system
    // also causes a rebuild.
    const Built wanted{text, color, characterSize, anchor, alignment, lineSpacing, f.get(), true};
    if (built_.valid && built_.text == wanted.text && built_.color == wanted.color &&
        built_.characterSize == wanted.characterSize && built_.anchor == wanted.anchor &&
        built_.alignment == wanted.alignment && built_.lineSpacing == wanted.lineSpacing &&
        built_.font == wanted.font) {
        return &mesh_;
    }
    TextStyle style;
    style.fontSize = characterSize;
    style.anchor = anchor;
    style.alignment = alignment;
    style.lineSpacing = lineSpacing;
    // Round the object's origin: a box of no size.
    const TextLayout layout = LayOutText(*f, text, TextBox{}, style);
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    for (const TextGlyph& q : layout.glyphs) {
        const Vector2 a = q.min, b = q.max;
        const auto base = static_cast<std::uint32_t>(positions.size());
        // Corners run bottom-left, top-left, top-right, bottom-right; the uvs below must keep the
        // same order or the glyphs come out twisted.
        positions.insert(positions.end(),
                         {{a.x, a.y, 0}, {a.x, b.y, 0}, {b.x, b.y, 0}, {b.x, a.y, 0}});
        uvs.insert(uvs.end(), {{q.uvMin.x, q.uvMin.y},
                               {q.uvMin.x, q.uvMax.y},
                               {q.uvMax.x, q.uvMax.y},
                               {q.uvMax.x, q.uvMin.y}});
        for (int k = 0; k < 4; ++k) {
            normals.push_back(Vec3::Back);
            colors.push_back(color);
        }
        // Both triangles share the first and third corner; the second glyph, with base 4, gets 4 5
        // 6 and 4 6 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_.SetPositions(std::move(positions));
    mesh_.SetNormals(std::move(normals));
    mesh_.SetUVs(std::move(uvs));
    mesh_.SetColors(std::move(colors));
    mesh_.SetIndices(std::move(indices));
    built_ = wanted;
    builtFont_ = f;
    return &mesh_;
}

}  // namespace engine
