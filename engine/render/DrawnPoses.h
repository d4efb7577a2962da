#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RigidBody;
class Transform;

// Where things are drawn between physics steps.
//
// The simulation moves bodies 50 times a second while frames come at any rate: a body drawn
// where its last step left it judders against a camera that moves every frame, and at 37 fps
// it moves one step in one frame and two in the next. So each frame a dynamic body is drawn at
// its pose blended between its last two steps by Time::FixedStepBlend() — up to one step behind
// the simulation, evenly spaced in time — and whatever rides on it (its children) moves with
// it. A body that code moved since its last step (a teleport, a car steered through its
// Transform), a kinematic one and one at rest are drawn where they are.
//
// Drawing only: the simulation and the game go on reading the Transforms.
class DrawnPoses {
public:
    // Takes the bodies of the running physics system (none without one) at the blend now.
    void Refresh();
    bool Empty() const { return offsets_.empty(); }

    // What moves `transform` from where it is to where it is drawn: the blend of the body it is
    // or rides on, or nullptr when it is drawn where it is.
    const Matrix4* OffsetFor(const Transform& transform) const;
    Matrix4 LocalToWorld(const Transform& transform) const;
    Vector3 Position(const Transform& transform) const;

private:
    std::unordered_map<const Transform*, Matrix4> offsets_;
    std::vector<RigidBody*> bodies_;
};

// Where `transform` is drawn this frame (see DrawnPoses), with or without a render system: a
// headless run follows what a player would see as a windowed one does. Things that follow what
// the player sees (the camera) use these.
Vector3 DrawnPosition(const Transform& transform);
Matrix4 DrawnLocalToWorld(const Transform& transform);

}  // namespace engine
