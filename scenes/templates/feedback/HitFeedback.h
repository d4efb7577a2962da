#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vantry {

class Car;
class Human;
class Jetpack;
class Player;

}  // namespace vantry
namespace engine {
class Animator;
class SceneObject;
class LocomotionController;
class ParticleSystem;
}  // namespace engine

namespace vantry::scenes {

class HitFlash;

// What a player sees of the hits the actors take: each watches its actor's state (the game's
// own components are left as they are) and answers a hit with a flash of the actor, a shake of
// the camera and the Animator's "Hit" flinch. Watching runs in LateUpdate, after the frame's
// hits were dealt.

// On a pedestrian: every hit the hero lands flashes it white and shakes the camera a little;
// the killing one a little more.
class PedestrianHitFeedback final : public engine::Behaviour {
public:
    static constexpr float kHitShake = 0.3f;
    static constexpr float kKillShake = 0.45f;
    // Scene data: its mark on the city map, taken off when it is knocked out.
    engine::Ref<engine::SceneObject> mapMarker;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Ref<Human> human_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<HitFlash> flash_;
    float lastHealth_ = 0.0f;
};

// On the hero: a hit taken flashes it red, shakes the camera hard and makes it flinch. It also
// tells the animation when the jetpack holds the hero up ("Flying").
class HeroHitFeedback final : public engine::Behaviour {
public:
    static constexpr float kHitShake = 0.6f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<Player> player_;
    engine::Ref<Jetpack> jetpack_;
    engine::Ref<engine::LocomotionController> locomotion_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<HitFlash> flash_;
    float lastHealth_ = 0.0f;
};

// On a car: its wreck flashes it, shakes the camera and throws sparks and bits off it.
class CarHitFeedback final : public engine::Behaviour {
public:
    static constexpr float kWreckShake = 0.55f;
    // Scene data: the burst of sparks and bits (a child of the car; not looping), and its mark
    // on the city map, taken off when it is wrecked.
    engine::Ref<engine::ParticleSystem> debris;
    engine::Ref<engine::SceneObject> mapMarker;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Ref<Car> car_;
    engine::Ref<HitFlash> flash_;
    bool wasWrecked_ = false;
};

}  // namespace vantry::scenes
