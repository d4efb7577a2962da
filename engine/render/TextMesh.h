#pragma once

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {

// Text in the world: glyph quads on the object's local XY plane, readable by a viewer that
// looks along the object's forward (+Z), like a Quad. It does not turn by itself; it faces
// wherever its transform is turned. Drawn with vertex colour `color` through the font's atlas;
// without a material of its own it uses the font's Text material.
class TextMesh final : public Renderer {
public:
    // Scene data.
    std::string text;
    Color color = Color::White();
    float characterSize = 1.0f;  // world height of one line (the font's pixel height)
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    std::shared_ptr<Font> font;  // null: the render system's default font

    // The font the text is laid out with; null when there is none (no render system and no
    // font set).
    std::shared_ptr<Font> ResolvedFont() const;

    RendererKind Kind() const override { return RendererKind::Text; }
    // Rebuilt when the text, colour, layout or font changed since the last call.
    const Mesh* RenderMesh() override;
    Bounds WorldBounds() override { return CachedWorldBounds(RenderMesh()); }

private:
    Mesh mesh_{"TextMesh"};
    struct Built {
        std::string text;
        Color color;
        float characterSize = 0.0f;
        TextAnchor anchor = TextAnchor::UpperLeft;
        TextAlignment alignment = TextAlignment::Left;
        float lineSpacing = 0.0f;
        const Font* font = nullptr;
        bool valid = false;
    } built_;
    std::shared_ptr<Font> builtFont_;  // keeps `built_.font` alive, so the pointer stays unique
};

}  // namespace engine
