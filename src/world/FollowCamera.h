#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace vantry {

// The game camera of a third-person hero: it orbits an aim point a little above `target`
// (where the target is drawn, blended between physics steps), at `distance`, looking down by
// its pitch, and eases after the target so the picture never shakes with the steps.
//
// The player turns it with the look stick, Q and E ("LookHorizontal", "LookVertical") or by
// dragging the mouse with its right button ("MouseX", "MouseY"); "Recenter" swings it back behind
// the hero's facing. Left alone for `autoFollowDelay` seconds it follows by itself: while the
// target walks away from it (within `swingCone` of its bearing) it swings round behind the way
// the target goes, and its pitch settles back. It never looks through a wall: when something on
// `obstacleMask` stands between the aim point and its place it comes in front of it at once,
// and backs out again smoothly.
//
// Moving is read relative to ControlFrame(), not to the camera itself: the frame turns with the
// camera while the player turns it, and takes the camera's bearing whenever the movement keys
// are let go or pushed another way, but it does not follow the camera's own swing. So a held
// "forward and left" keeps going one way while the camera swings in behind, instead of running
// in circles. Runs in LateUpdate, after everything moved; scaled time, so it stands while the
// game is paused.
class FollowCamera : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Transform> target;
    float distance = 6.5f;  // from the aim point, world units
    float pitch = 24.0f;    // degrees it looks down at rest
    float minPitch = 2.0f;  // the least and most it may be turned to look down
    float maxPitch = 65.0f;
    float lookHeight = 1.2f;         // the aim point above the target's origin: over its head
    float smoothTime = 0.1f;         // seconds to close about two thirds of the way to its place
    float turnSpeed = 110.0f;        // degrees per second of following round behind by itself
    float swingCone = 100.0f;        // degrees either side of the bearing in which it follows
    float walkingSpeed = 0.3f;       // metres per second above which the target counts as walking
    float autoFollowDelay = 1.5f;    // seconds after the player last turned it
    float stickTurnSpeed = 150.0f;   // degrees per second at a full push of the look stick
    float mouseDegrees = 30.0f;      // degrees per 100 pixels of mouse drag
    float recenterSeconds = 0.3f;    // about how long a recentre takes
    std::uint32_t obstacleMask = 0;  // layers it stays in front of; 0: none
    float wallMargin = 0.35f;        // kept between it and a wall it came in front of
    float minDistance = 1.0f;        // it comes no nearer the aim point than this

    // The bearing the camera looks along, degrees about the vertical (0 looks along +Z), and
    // how far it looks down, degrees.
    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    // How far it stands from the aim point now (nearer than `distance` in front of a wall).
    float CurrentDistance() const { return currentDistance_; }
    // What movement input is read relative to: level, turned by the control bearing.
    engine::Transform& ControlFrame();
    float ControlYaw() const { return controlYaw_; }

    // Puts the camera at its place behind the target at once (a teleport, a scene start).
    void SnapToTarget();
    // Swings back behind the target's facing.
    void Recenter();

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
    engine::Vector3 AimPoint(const engine::Vector3& targetPosition) const;
    engine::Vector3 ViewDirection() const;
    float AllowedDistance(const engine::Vector3& aim) const;
    void ReadPlayer(float dt, bool& turned);
    void Follow(const engine::Vector3& moved, float dt);
    void UpdateControlFrame(float turnedBy);
    void Place();

    float yaw_ = 0.0f;
    float pitch_ = 24.0f;
    float controlYaw_ = 0.0f;
    engine::Vector2 latchedInput_{0.0f};  // the movement push the control bearing was taken for
    float sinceTurned_ = 1e9f;            // seconds since the player last turned it
    bool recentering_ = false;
    float recenterYaw_ = 0.0f;
    float currentDistance_ = 6.5f;
    engine::Ref<engine::Transform> controlFrame_;
    engine::Vector3 lastTargetPosition_{0.0f};
    engine::Vector3 aim_{0.0f};  // where it eases to, before the shake
    float trauma_ = 0.0f;
    float shakeTime_ = 0.0f;
};

}  // namespace vantry
