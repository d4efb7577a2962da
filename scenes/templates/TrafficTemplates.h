#pragma once

#include "engine/core/Template.h"

namespace vantry::scenes {

inline constexpr const char* kCarTemplate = "Car";
inline constexpr const char* kPedestrianTemplate = "Pedestrian";
inline constexpr const char* kCarWreckFxTemplate = "CarWreckFx";

// A traffic car on the car layer: a 1.8 × 1.4 × 4 m dynamic body (held kinematic for its first
// frame), a solid box the hero's attack can hit, a slightly larger trigger box for its rams, a
// box body and cabin to draw, and the Car driving at 6 m/s that leaves a CarWreckFx behind.
engine::ObjectTemplate RegisterCarTemplate(engine::TemplateRegistry& registry);

// A pedestrian on the human layer: a kinematic capsule body 1.8 m tall that the hero's attack
// can hit, a NavAgent, the Animator parameters the Human sets, its attack Timer, a person on
// the humanoid rig (each copy the next of the crowd's looks) that flashes and flinches when
// hit, and the Human walking at 1.5 m/s (3 hit points, 2 damage an attack).
engine::ObjectTemplate RegisterPedestrianTemplate(engine::TemplateRegistry& registry);

// A one-shot burst of smoke for a wrecked car.
engine::ObjectTemplate RegisterCarWreckFxTemplate(engine::TemplateRegistry& registry);

// Registers the three above unless the registry has them already.
void RegisterTrafficTemplates(engine::TemplateRegistry& registry);

}  // namespace vantry::scenes
