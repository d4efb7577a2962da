#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class RenderSystem;

// Sky clears to the RenderEnvironment's sky (its gradient and sun) instead of one colour.
enum class CameraClearFlags { SolidColor, DepthOnly, Nothing, Sky };

// A part of the target in 0..1 of its width and height, from the bottom-left corner.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

// Renders the scene from its object's position, looking along the object's forward (+Z) with
// its up (+Y) as up, into the screen or `targetTexture`. Enabled cameras render every frame in
// order of `depth` (cameras with a target texture first). Screen positions are pixels from the
// bottom-left corner of the camera's target; a screen point's z is the distance in front of the
// camera along its forward, in world units.
class Camera final : public Behaviour {
public:
    static constexpr int kLayerCount = 32;

    ~Camera() override;
    bool IsBuiltIn() const override { return true; }

    // Scene data.
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Whether the scene's fog shows in this camera: a map camera high over the city sees it
    // through its own air, not the street's haze.
    bool fog = true;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
    ViewportRect rect;
    std::shared_ptr<RenderTexture> targetTexture;

    // Per-layer culling distances: an object of layer n farther than distance n from the camera
    // is not drawn; 0 means "the far clip plane". Distances are to the nearest point of the
    // object's bounds.
    const std::array<float, kLayerCount>& LayerCullDistances() const { return layerCullDistances_; }
    // Takes up to 32 values; layers past the end of `distances` get 0.
    void SetLayerCullDistances(std::span<const float> distances);
    // The distance beyond which layer `layer` is culled: its own distance, else the far plane.
    float CullDistance(int layer) const;

    // Pixel size of the camera's part of its target (the target texture, else the screen).
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to view space of the backend (right-handed, looking along -Z).
    Matrix4 ViewMatrix() const;
    // View to clip space, depth -1..1.
    Matrix4 ProjectionMatrix() const;

    // The ray from the near plane through a screen point (x, y in pixels; z unused).
    Ray ScreenPointToRay(const Vector3& screen) const;
    // The same for a point in 0..1 of the camera's view.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The world point at screen (x, y), z units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    // The first enabled camera on an object tagged "MainCamera", or nullptr.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    Vector3 ViewportToScreen(const Vector3& viewport) const;
    Vector3 ScreenToViewport(const Vector3& screen) const;

    std::array<float, kLayerCount> layerCullDistances_{};
    RenderSystem* registry_ = nullptr;
};

}  // namespace engine
