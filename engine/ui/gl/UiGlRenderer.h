#pragma once

#include <memory>
#include <vector>

#include "engine/ui/draw/UiFonts.h"
#include "engine/ui/draw/UiGeometry.h"

namespace engine {

class UiSystem;

namespace gl {

class GlProgram;
class GlRenderBackend;

// What the last Draw did.
struct UiDrawStats {
    int drawCalls = 0;
    int graphics = 0;  // graphics that produced triangles
    int triangles = 0;
    // Pixels the triangles cover, and the part of them blended (UiDrawData).
    double coveredPixels = 0.0;
    double blendedPixels = 0.0;
    // Whether the triangles were made again (and uploaded) for this Draw.
    bool rebuilt = false;
};

// Draws the user interface with OpenGL over the frame, through the GL backend's overlay hook:
// each frame it brings the layout up to date and, when anything drawn changed, turns
// UiSystem::DrawList into triangles (UiGeometryBuilder) and uploads them; it draws them in one call
// per batch: graphics of one kind (a texture — a font atlas, a sprite's texture, a render texture —
// or none, and blended or opaque) that overlap nothing drawn between them. Solid shapes sample no
// texture and opaque ones are not blended, which is most of the fill a software rasteriser pays
// for. The user interface's screen (UiSystem::ScreenSize) covers the whole framebuffer.
class UiGlRenderer {
public:
    // `backend`'s context must be current; it must outlive the renderer.
    explicit UiGlRenderer(GlRenderBackend& backend);
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    // Makes `backend` draw the running engine's user interface (its UiSystem, when it has
    // one) over every frame it renders. The renderer belongs to the backend's overlay: the
    // reference stays valid until the overlay is replaced or the backend is destroyed.
    static UiGlRenderer& Attach(GlRenderBackend& backend);

    // False when the shaders did not build (logged): nothing is drawn.
    bool Valid() const;
    // Draws `ui` into the bound framebuffer, whose viewport must cover it.
    void Draw(UiSystem& ui);
    const UiDrawStats& LastStats() const { return stats_; }
    // Draws that made the interface's triangles again: only those after something drawn
    // changed (a text, a colour, a rect, what is shown, a picture). The others draw the
    // triangles already on the device.
    int Rebuilds() const { return rebuilds_; }

private:
    unsigned NativeTexture(const UiTextureRef& texture);

    GlRenderBackend& backend_;
    std::unique_ptr<GlProgram> solid_;
    std::unique_ptr<GlProgram> textured_;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    UiFonts fonts_;
    UiGeometryBuilder builder_{fonts_};
    UiDrawData data_;
    UiDrawStats stats_;
    int rebuilds_ = 0;
    // Kept from frame to frame for their storage.
    std::vector<Graphic*> drawList_;
    std::vector<unsigned> textureNames_;
};

}  // namespace gl
}  // namespace engine
