#pragma once

#include "engine/core/Math.h"

namespace vantry::bot {

class CityView;

// Keeps the hero out from under the wheels: a car that will run over the hero's place within
// kLookAhead seconds (its lane ahead of it, as wide as the car and a margin) makes the hero step
// sideways out of the lane, to the side it already stands on. Cars that are wrecked or parked by
// the pool are no danger.
class TrafficDodge {
public:
    static constexpr float kLookAhead = 1.3f;  // seconds
    static constexpr float kMargin = 0.9f;     // metres beside the car's flank

    // The flat unit direction to step in now, or zero when no car is coming.
    static engine::Vector3 Escape(const CityView& city, const engine::Vector3& hero);
};

}  // namespace vantry::bot
