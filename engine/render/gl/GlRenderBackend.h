#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

class Window;
class Texture;

namespace gl {

// Draws the RenderSystem's queues with OpenGL 3.3 core or OpenGL ES 3.0 (whichever the window's
// context is): instanced batches, lambert lighting with ambient and fog, one directional light
// with a linear-filtered (2×2) shadow map, blob shadows, alpha and additive blending, render
// textures, and a reduced render scale for screen cameras. Uploads meshes and textures when their
// version changes.
//
// Screen cameras draw straight into the window's back buffer (or, at a reduced render scale,
// into a smaller framebuffer that one blit scales up into it), the overlay (the user interface)
// draws on top, and presenting swaps. A frame costs one clear of the window: the first screen
// camera's own when it clears the whole screen, else one made for it (a frame no screen camera
// draws into shows black). Screenshots read the back buffer before it is shown. SDL's offscreen
// driver keeps its surface at the size it was made with: once such a window is resized, the
// frame is drawn into a framebuffer of our own at the new size and copied to the window to
// present it, so screenshots still have the window's size.
class GlRenderBackend final : public RenderBackend {
public:
    // `window` must have its context current. Check Valid() afterwards: false when the shaders
    // did not build (logged).
    explicit GlRenderBackend(std::shared_ptr<Window> window);
    ~GlRenderBackend() override;

    bool Valid() const { return valid_; }
    Window& GetWindow() { return *window_; }

    std::string_view Name() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void BeginFrame(const FrameInfo& frame) override;
    int DrawView(const ViewQueue& queue, const FrameInfo& frame) override;
    void EndFrame(bool present) override;
    bool ReadScreen(PixelImage& out) override;
    bool ReadTexture(const RenderTexture& texture, PixelImage& out) override;

    // Blocks until the device has finished every command so far (for timing).
    void Finish();
    // Called at the end of every frame with the screen framebuffer bound and its size, after
    // the cameras and before presenting: the user interface draws here.
    void SetOverlay(std::function<void(int width, int height)> overlay) {
        overlay_ = std::move(overlay);
    }

    // Builds every variant of the scene program now instead of on first use; false when one
    // does not build (logged).
    bool PrepareScenePrograms();
    static constexpr unsigned kSceneVariants = 128;

    // GL texture names, for the user interface's own drawing; uploads when needed.
    unsigned NativeTexture(const Texture& texture);
    unsigned NativeTexture(const RenderTexture& texture);

private:
    struct Target {
        unsigned framebuffer = 0;
        int width = 0;
        int height = 0;
    };

    GlMesh& MeshFor(const Mesh& mesh);
    GlTexture& TextureFor(const Texture* texture);
    GlRenderTarget& TargetFor(const RenderTexture& texture);
    // Where screen cameras draw: the scaled buffer at a reduced render scale, else the screen.
    Target CameraScreenTarget() const;
    // Where the frame ends up before it is shown: the window's back buffer, or ownScreen_.
    Target WindowTarget() const;
    std::size_t UploadInstances(const ViewQueue& queue);
    Matrix4 RenderShadowMap(const ViewQueue& queue, const FrameInfo& frame, int& calls);
    void EnsureShadowMap(int size);
    void SetViewUniforms(const ViewQueue& queue, const FrameInfo& frame, bool shadows,
                         const Matrix4& shadowMatrix);
    // Picks the scene program's variant for the material and sets its values; false when that
    // variant did not build (the draw is left out).
    bool SetMaterial(const Material& material, bool receiveShadows, bool shadowsOn);
    GlProgram& SceneProgram(unsigned features);
    GlProgram* UseSceneProgram(unsigned features);
    void SetBlend(BlendMode mode);
    void DrawSky(const ViewQueue& queue, const FrameInfo& frame);
    int DrawInstanced(const Mesh& mesh, int subMesh, std::size_t instanceOffset, std::size_t count);

    std::shared_ptr<Window> window_;
    std::shared_ptr<const ContextToken> token_;
    bool valid_ = false;
    bool gles_ = false;
    // The scene program by the features a draw needs, built on first use.
    std::array<std::unique_ptr<GlProgram>, kSceneVariants> scenePrograms_;
    // The current view's values, given to each variant the first time the view uses it.
    struct ViewUniforms {
        Matrix4 viewProjection{1.0f};
        Matrix4 shadowMatrix{1.0f};
        Vector3 toLight{0.0f};
        Vector3 lightColor{0.0f};
        Vector3 ambient{0.0f};
        Vector3 groundAmbient{0.0f};
        Vector3 fogColor{0.0f};
        Vector3 fogParams{0.0f};
        Vector3 cameraPosition{0.0f};
    };
    ViewUniforms view_;
    unsigned viewFog_ = 0;  // the view's fog bits of the variant index
    std::uint64_t viewNumber_ = 0;
    std::array<std::uint64_t, kSceneVariants> programViews_{};  // the view each last had
    const GlProgram* usedProgram_ = nullptr;  // bound since this view's SetViewUniforms
    std::unique_ptr<GlProgram> depth_;
    std::unique_ptr<GlProgram> sky_;
    unsigned emptyVertexArray_ = 0;  // the sky's triangle needs no vertex data
    unsigned instanceBuffer_ = 0;
    std::vector<float> instanceData_;
    std::shared_ptr<Texture> white_;
    unsigned shadowFramebuffer_ = 0;
    unsigned shadowTexture_ = 0;
    int shadowSize_ = 0;
    float sceneShadowStrength_ = 1.0f;  // this view's, for materials without their own
    unsigned noShadowTexture_ = 0;  // a 1×1 depth texture so the shadow sampler is never unbound
    std::unique_ptr<GlRenderTarget> scaledScreen_;
    // Our own screen, for a window whose surface does not follow its size (see above).
    std::unique_ptr<GlRenderTarget> ownScreen_;
    bool surfaceFollowsSize_ = true;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    // This frame: the window's size, and whether the screen targets were cleared and drawn.
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool screenCleared_ = false;
    bool scaledCleared_ = false;
    std::function<void(int, int)> overlay_;
    // The batch offsets of the current view, in instances.
    std::vector<std::size_t> opaqueOffsets_;
    std::vector<std::size_t> transparentOffsets_;
    std::vector<std::size_t> casterOffsets_;
    std::size_t blobOffset_ = 0;
};

}  // namespace gl
}  // namespace engine
