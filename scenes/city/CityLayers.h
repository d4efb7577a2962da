#pragma once

#include <cstdint>

#include "engine/physics/LayerMask.h"

namespace engine {
class PhysicsSystem;
}

namespace vantry::scenes {

// The physics layers of the city and its actors.
namespace CityLayers {
inline constexpr int kGround = 8;  // what the spawners' ground rays hit
inline constexpr int kCar = 9;
inline constexpr int kHuman = 10;
inline constexpr int kBuilding = 11;
inline constexpr int kProp = 12;       // "Destructible" props
inline constexpr int kRing = 13;       // the rings of flying missions
inline constexpr int kPickup = 14;     // coins and jetpacks
inline constexpr int kMapMarker = 15;  // drawn by the map camera only
// Where pick-ups may lie: the open ground, not under buildings nor in the pond. It collides with
// nothing; only the pick-up spawner's ground ray looks for it.
inline constexpr int kPickupGround = 16;

inline constexpr std::uint32_t kGroundMask = engine::LayerMask::Bit(kGround);
inline constexpr std::uint32_t kPickupGroundMask = engine::LayerMask::Bit(kPickupGround);
// What occupies a spawn point: cars and pedestrians.
inline constexpr std::uint32_t kTrafficMask =
    engine::LayerMask::Bit(kCar) | engine::LayerMask::Bit(kHuman);

// Names the layers in the running physics world ("Ground", "Car", …).
void NameLayers(engine::PhysicsSystem& physics);
}  // namespace CityLayers

}  // namespace vantry::scenes
