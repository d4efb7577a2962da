#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LocomotionController;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class WaterVolume;
}  // namespace engine

namespace vantry::scenes {

// On a creature: while it swims, rings spread on the water round it and droplets splash up at
// its snout as it paddles along; out of the water they are gone. Drawn only: the swim is the
// locomotion's.
class SwimRipples final : public engine::Behaviour {
public:
    static constexpr int kRings = 2;
    static constexpr float kRingSeconds = 1.4f;  // one ring from the body out to nothing

    // Scene data: the rings, flat on the water (children of the creature, each with a
    // MeshRenderer of its own material), and the splash (world-space particles, not looping).
    std::array<engine::Ref<engine::MeshRenderer>, kRings> rings;
    engine::Ref<engine::ParticleSystem> splash;
    float splashAhead = 0.75f;  // metres in front of the creature's middle

    // Adds both, hidden, under `creature`, and this component on it.
    static SwimRipples& AddTo(engine::SceneObject& creature);

protected:
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show(bool shown);

    engine::Ref<engine::LocomotionController> locomotion_;
    engine::Ref<engine::WaterVolume> water_;
    float time_ = 0.0f;
    bool shown_ = false;
};

}  // namespace vantry::scenes
