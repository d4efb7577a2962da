#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// What one camera sees this frame, ready for a backend: culled, batched and sorted by the
// RenderSystem. Pointers are valid until the backend's DrawView returns.

struct CameraView {
    std::string name;
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    bool orthographic = false;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    bool fog = true;
    Color clearColor;
    ViewportRect rect;
    const RenderTexture* target = nullptr;  // null: the screen
};

// Instances of one submesh with one material, drawn in one call.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    bool receiveShadows = true;
    std::vector<Matrix4> models;
    // Opaque batches are drawn nearest first (what is in front then hides what is behind before
    // its fragments are shaded): the distance of the nearest instance's bounds from the camera,
    // the largest float for a batch under the camera (a floor round it covers the whole view
    // and is hidden wherever anything stands on it).
    float nearest = 0.0f;
};

// One transparent item, drawn in the order given (back to front).
struct SortedDraw {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4 model{1.0f};
    float viewDepth = 0.0f;
};

struct ViewQueue {
    CameraView view;
    std::vector<DrawBatch> opaque;
    std::vector<SortedDraw> transparent;
    // Shadow-map casters near the camera (empty unless the quality uses a shadow map), and the
    // sphere the shadow map covers: the first shadowDistance units in front of the camera.
    std::vector<DrawBatch> shadowCasters;
    Vector3 shadowCentre{0.0f};
    float shadowRadius = 0.0f;
    // Soft dark discs under small shadow casters (Blob quality): one instanced batch.
    DrawBatch blobShadows;
    int visibleRenderers = 0;
    // Instance lists of batches cleared away, kept for their storage: the next frame's batches
    // take them back.
    std::vector<std::vector<Matrix4>> spareModels;

    void Clear();
};

struct LightingInfo {
    bool hasLight = false;
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = false;  // the light casts shadows and the quality draws them
    RenderEnvironment environment;
};

struct FrameInfo {
    RenderQuality quality;
    LightingInfo lighting;
};

}  // namespace engine
