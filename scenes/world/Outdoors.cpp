#include "scenes/world/Outdoors.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "scenes/sounds/SoundLibrary.h"
#include "utils/SoundController.h"
#include "world/CameraCullDistances.h"
#include "world/FollowCamera.h"

namespace vantry::scenes {
namespace {
constexpr int kSoundVoices = 6;
}  // namespace

void AddSkyAndSun(engine::Scene& scene) {
    engine::RenderEnvironment environment;
    // The sky lights from above, the street throws a warmer light back up; the shade keeps some
    // of the sun, so a creature in a building's shadow still shows its own colours.
    environment.ambientLight = {0.42f, 0.46f, 0.54f, 1.0f};
    environment.hemisphereAmbient = true;
    environment.groundAmbientLight = {0.34f, 0.31f, 0.28f, 1.0f};
    environment.shadowStrength = 0.62f;
    environment.skyTopColor = {0.3f, 0.53f, 0.88f, 1.0f};
    environment.skyHorizonColor = kSkyColor;
    // Far things fade into the horizon's haze.
    environment.fog = true;
    environment.fogColor = kSkyColor;
    environment.fogStartDistance = 70.0f;
    environment.fogEndDistance = 230.0f;
    engine::RenderSettings::Set(environment);

    engine::SceneObject& sun = scene.CreateObject("Sun");
    // From the south-west, over the camera's left shoulder as the hero sets off north.
    sun.GetTransform().SetEulerAngles({50.0f, 35.0f, 0.0f});
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1.0f, 0.95f, 0.86f, 1.0f};
    light.intensity = 0.78f;
    light.shadows = engine::LightShadows::Hard;
}

engine::Camera& AddFollowCamera(engine::Scene& scene, engine::Transform& target,
                                const std::vector<LayerCull>& cullDistances,
                                std::uint32_t obstacleMask) {
    engine::SceneObject& o = scene.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    auto& camera = o.AddComponent<engine::Camera>();
    camera.backgroundColor = kSkyColor;
    camera.clearFlags = engine::CameraClearFlags::Sky;
    camera.farClipPlane = 300.0f;
    if (!cullDistances.empty()) {
        auto& cull = o.AddComponent<CameraCullDistances>();
        cull.distances.assign(engine::Camera::kLayerCount, 0.0f);
        for (const LayerCull& c : cullDistances) {
            cull.distances.at(static_cast<std::size_t>(c.layer)) = c.distance;
        }
    }
    // The world's sounds are heard from where the player looks.
    o.AddComponent<engine::AudioListener>();
    auto& follow = o.AddComponent<FollowCamera>();
    follow.target = &target;
    follow.obstacleMask = obstacleMask;
    return camera;
}

void EnsureSoundController(engine::Scene& scene) {
    if (SoundController::Instance()) return;
    engine::SceneObject& o = scene.CreateObject("SoundController");
    auto& controller = o.AddComponent<SoundController>();
    for (int i = 0; i < kSoundVoices; ++i) {
        auto& voice = o.CreateChild("Voice").AddComponent<engine::AudioSource>();
        voice.minDistance = SoundLibrary::kFullWithin;
        voice.maxDistance = SoundLibrary::kFadesOutAt;
        controller.sources.emplace_back(&voice);
    }
    controller.sounds = SoundLibrary::CreateAll(engine::Engine::Current().Assets());
}

}  // namespace vantry::scenes
