#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide look: ambient light and fog. Held by the RenderSystem, so it outlives scene
// loads; a scene builder sets what its scene wants. Without a RenderSystem, reads give the
// defaults and writes are dropped.
struct RenderEnvironment {
    Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    bool fog = false;
    Color fogColor{0.6f, 0.7f, 0.8f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;        // exponential modes
    float fogStartDistance = 50.0f;  // linear mode, world units from the camera
    float fogEndDistance = 300.0f;
};

class RenderSettings {
public:
    static RenderEnvironment Get();
    static void Set(const RenderEnvironment& environment);

    static Color AmbientLight() { return Get().ambientLight; }
    static void SetAmbientLight(const Color& color);
    static bool Fog() { return Get().fog; }
    static void SetFog(bool enabled);
    static void SetFogColor(const Color& color);
    static void SetFogMode(FogMode mode);
    static void SetFogDensity(float density);
    static void SetFogDistances(float start, float end);
};

}  // namespace engine
