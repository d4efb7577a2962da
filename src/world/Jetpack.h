#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"

namespace engine {
class AudioSource;
class LocomotionController;
class ParticleSystem;
}  // namespace engine

namespace vantry {

// The hero's flight: while switched on (Active), holding the virtual button "Flying" pushes the
// hero up and somewhat forwards on every physics step, with flames and a jet sound. A press on
// the ground is a take-off: an upward impulse, a 2-unit lift, and the end of any swim.
class Jetpack : public engine::Behaviour {
public:
    static constexpr const char* FLYING = "Flying";

    // Scene data.
    engine::Ref<engine::AudioSource> jetpackSound;
    engine::ForceMode mode = engine::ForceMode::Force;
    float force = 0.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    // The fly button is held: thrust is on.
    bool currentFlyState = false;

    bool Active() const { return active; }
    // Stores the value and stops every flame, whatever the value; switching off also stops the
    // jet sound.
    void SetActive(bool value);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void PlayFlames();
    void StopFlames();
    void StopSound();

    engine::Ref<engine::RigidBody> rb;
    engine::Ref<engine::LocomotionController> animal;
    bool active = false;
};

}  // namespace vantry
