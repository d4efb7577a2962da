/*
 * Labels the running physics world's layer numbers with readable names; the writes go through the
 * reference that Layers() returns, so the caller gets nothing back.
 */
#include "scenes/city/CityLayers.h"

#include "engine/physics/PhysicsSystem.h"

namespace vantry::scenes::CityLayers {

void NameLayers(engine::PhysicsSystem& physics) {
    engine::LayerNames& names = physics.Layers();
    names.SetName(kGround, "Ground");
    names.SetName(kCar, "Car");
    names.SetName(kHuman, "Human");
    names.SetName(kBuilding, "Building");
    names.SetName(kProp, "Prop");
    names.SetName(kRing, "Ring");
    names.SetName(kPickup, "Pickup");
    names.SetName(kPickupGround, "PickupGround");
}

}  // namespace vantry::scenes::CityLayers
