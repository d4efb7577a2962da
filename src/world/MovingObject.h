#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vantry {

class TrafficController;
class Point;

// Base of the pooled traffic actors (cars, pedestrians): the speed, the controller that spawned
// the object and the path point it heads for. Calls the subclass's Move once a frame.
class MovingObject : public engine::Behaviour {
public:
    float speed = 3.0f;  // world units per second
    // Set by the controller at spawn.
    engine::Ref<TrafficController> controller;
    engine::Ref<Point> target;

    // The per-frame behaviour of the actor.
    virtual void Move() = 0;

protected:
    void Update() override { Move(); }
};

}  // namespace vantry
