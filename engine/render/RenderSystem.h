#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/DrawnPoses.h"
#include "engine/render/Font.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class BlobShadow;
class Camera;
class Light;
class Renderer;

// Per-camera counts of the last frame.
struct ViewStats {
    std::string camera;  // the camera's object name
    int visibleRenderers = 0;
    int drawCalls = 0;
};

struct FrameStats {
    int drawCalls = 0;
    std::vector<ViewStats> views;
    // The stats of the camera named `camera`, or nullptr when it did not render.
    const ViewStats* Find(std::string_view camera) const;
};

// The engine's renderer: keeps the enabled cameras, renderers and lights, and in the Render
// step of every frame culls (camera enabled, culling mask, per-layer distance, frustum),
// batches repeated meshes into instanced draws, sorts transparent items and hands one queue per
// camera to its backend. Cameras with a target texture render first, then screen cameras, each
// group in order of depth. Add it once, before the scene is built, or it finds what is already
// enabled when it is added.
class RenderSystem final : public System {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;

    // The render system of the running engine, or nullptr.
    static RenderSystem* Find();

    // Null gives the null backend.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *backend_; }

    // The quality level ("Low", "Medium", "High"). By default it follows the platform's
    // QualitySettings, read every frame; SetQualityLevel pins a level instead (tools, tests)
    // and SetQualitySource follows another source.
    void SetQualityLevel(int level);
    void SetQualitySource(std::function<int()> source);
    int QualityLevel() const { return qualityLevel_; }
    const RenderQuality& Quality() const { return RenderQualityForLevel(qualityLevel_); }

    RenderEnvironment& Environment() { return environment_; }

    // Draws every camera; EndFrame presents. The Render step of a frame calls it.
    void Render() override;
    bool Draws() const override { return true; }
    // Draws the current scene again without presenting and reads the screen back. False when
    // the backend keeps no pixels.
    bool CaptureScreen(PixelImage& out);
    // Renders the current frame and writes it as a PNG; false (logged) on failure.
    bool SaveScreenshot(const std::string& path);
    // The last drawn contents of a render texture.
    bool ReadPixels(const RenderTexture& texture, PixelImage& out);

    const FrameStats& LastFrameStats() const { return stats_; }

    // Where moving bodies are drawn this frame (blended between physics steps), taken on the
    // first use in each frame.
    const DrawnPoses& Drawn();

    // Fonts by path, baked at 48 px on first use; DefaultFont is DejaVu Sans. Null (logged
    // once) when the file cannot be loaded.
    std::shared_ptr<Font> GetFont(const std::string& path);
    std::shared_ptr<Font> DefaultFont() { return GetFont(Font::DefaultPath()); }

    // Registration, called by the components themselves when enabled and disabled.
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(BlobShadow& blob);
    void Unregister(BlobShadow& blob);
    std::size_t RendererCount() const { return renderers_.size(); }

private:
    void RenderFrame(bool present);
    void BuildQueue(Camera& camera, ViewQueue& queue);
    void AddShadowCasters(const Camera& camera, ViewQueue& queue);
    const Material* MaterialFor(Renderer& renderer, int subMesh);
    struct BatchKey {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        bool receiveShadows;
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& k) const noexcept;
    };
    // Where a key's batch is in the list being built; an entry from an earlier list (another
    // `pass`) is stale. Entries outlive the frame, so a steady scene builds its lists with no
    // allocation.
    struct BatchSlot {
        std::size_t batch = 0;
        std::uint64_t pass = 0;
    };
    // Starts a new batch list: the index forgets every earlier one.
    void BeginBatches();
    // Adds one instance to the batch of `key`, making the batch on first use; the batch's
    // `nearest` is the least `distance` of its instances.
    void AddInstance(ViewQueue& queue, std::vector<DrawBatch>& batches, const BatchKey& key,
                     const Matrix4& model, float distance = 0.0f);
    FrameInfo MakeFrameInfo() const;

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<BlobShadow*> blobs_;
    std::function<int()> qualitySource_;
    int qualityLevel_ = 2;
    RenderEnvironment environment_;
    FrameStats stats_;
    ViewQueue queue_;
    std::vector<Camera*> cameraOrder_;  // kept for the storage
    std::unordered_map<BatchKey, BatchSlot, BatchKeyHash> batchIndex_;
    std::uint64_t batchPass_ = 0;
    std::vector<SortedDraw> sortScratch_;
    DrawnPoses drawn_;
    std::uint64_t drawnFrame_ = 0;

    // Defaults for renderers without materials of their own.
    std::shared_ptr<Material> defaultMaterial_;
    std::shared_ptr<Material> particleMaterial_;
    std::shared_ptr<Mesh> blobMesh_;
    std::shared_ptr<Material> blobMaterial_;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts_;
    std::unordered_map<const Font*, std::shared_ptr<Material>> fontMaterials_;
};

}  // namespace engine
