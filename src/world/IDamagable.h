#pragma once

#include "engine/core/Math.h"

namespace vantry {

// Everything that takes hits: the hero, cars and pedestrians. Implementations are engine
// components, so a Ref<IDamagable> reads as null once the thing is gone.
class IDamagable {
public:
    virtual ~IDamagable() = default;
    // `damager` may be null; `damage` in life points.
    virtual void GetHit(IDamagable* damager, float damage) = 0;
    // World position.
    virtual engine::Vector3 Position() const = 0;
};

}  // namespace vantry
