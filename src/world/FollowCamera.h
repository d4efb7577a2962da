#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

// Keeps its object (the game camera) behind and above `target`, looking at a point a little
// above the target's feet. The position eases towards its place, so the physics steps of the
// hero do not shake the picture. While the target walks away from the camera (the way it
// walks within `swingCone` of the camera's bearing), the camera swings round behind it at
// `turnSpeed`. Walking sideways or towards the camera, or standing, keeps the bearing: with
// controls read relative to the camera, a held "right" then stays right instead of running in
// circles, and the player may turn the hero to look at its face. Runs in LateUpdate, after
// everything moved; scaled time, so it stands while the game is paused.
class FollowCamera : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Transform> target;
    float distance = 6.0f;      // behind the target, world units, along the ground
    float height = 3.5f;        // above the target's origin
    float lookHeight = 0.8f;    // the aim point above the target's origin
    float smoothTime = 0.12f;   // seconds to close about two thirds of the way to its place
    float turnSpeed = 90.0f;    // degrees per second of swinging round behind a walking target
    float swingCone = 60.0f;    // degrees either side of the bearing in which it swings
    float walkingSpeed = 0.3f;  // metres per second above which the target counts as walking

    // The bearing the camera looks along, degrees about the vertical (0 looks along +Z).
    float Yaw() const { return yaw_; }
    // Puts the camera at its place at once (a teleport, a scene start).
    void SnapToTarget();
    // A short shake of the picture (a hit taken or given): `strength` 0..1 adds up, capped at
    // 1, and dies away within about a second.
    void Shake(float strength);
    // The shake of the scene's main camera, if it follows something.
    static void ShakeMain(float strength);
    float ShakeStrength() const { return trauma_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 PlaceFor(const engine::Vector3& targetPosition) const;
    void Aim(const engine::Vector3& targetPosition);

    float yaw_ = 0.0f;
    engine::Vector3 lastTargetPosition_{0.0f};
    engine::Vector3 place_{0.0f};  // where it eases to, before the shake
    float trauma_ = 0.0f;
    float shakeTime_ = 0.0f;
};
