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
    // Ambient from below as well: with it a surface's ambient blends from ambientLight when it
    // faces up to groundAmbientLight when it faces down (light the ground throws back).
    bool hemisphereAmbient = false;
    Color groundAmbientLight{0.3f, 0.28f, 0.26f, 1.0f};
    // How much of the sun a shadow takes away: 1 leaves only the ambient, less keeps some of
    // the sun in the shade (outdoors the sky lights it too).
    float shadowStrength = 1.0f;
    // What a camera clearing to the sky (CameraClearFlags::Sky) draws: a gradient from the
    // horizon colour to the top colour overhead, a little darker below the horizon, with the
    // sun's disc where the brightest light comes from.
    Color skyTopColor{0.32f, 0.55f, 0.88f, 1.0f};
    Color skyHorizonColor{0.72f, 0.82f, 0.92f, 1.0f};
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
