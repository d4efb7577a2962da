#pragma once

#include <array>

#include "engine/core/Math.h"
#include "scenes/templates/pig/ShapeKit.h"

// The pig's body parts, modelled as functions of its body shape. Each part is drawn in the
// space of the joint it hangs from; joints have no rotation at rest, so a joint's space is
// its parent's moved by the joint's place. Metres; the hero's origin at its feet, facing +Z.
namespace vantry::scenes::pig {

// Where the joints sit in their parents at rest.
namespace Joint {
inline constexpr engine::Vector3 kModel{0.0f, 0.6f, 0.0f};       // under the hero: the body
inline constexpr engine::Vector3 kHead{0.0f, 0.12f, 0.5f};       // under Model
inline constexpr engine::Vector3 kHatMount{0.0f, 0.2f, -0.02f};  // under Head: the hat's seat
inline constexpr engine::Vector3 kTail{0.0f, 0.1f, -0.5f};       // under Model
// Under Head; index 0 is the left ear (−X), 1 the right.
inline constexpr std::array<engine::Vector3, 2> kEars{
    {{-0.15f, 0.17f, -0.02f}, {0.15f, 0.17f, -0.02f}}};
// Under Model: front left, front right, back left, back right.
inline constexpr std::array<engine::Vector3, 4> kLegs{{{-0.13f, -0.2f, 0.28f},
                                                       {0.13f, -0.2f, 0.28f},
                                                       {-0.13f, -0.2f, -0.28f},
                                                       {0.13f, -0.2f, -0.28f}}};
}  // namespace Joint

// Submesh 0 of every part wears the skin; submesh 1 (eyes, nostrils, hooves) the detail
// material, coloured by its vertices.
void BuildBody(PartBuilder& b, const PigShape& shape);
void BuildHead(PartBuilder& b, const PigShape& shape);
// side: -1 the left ear, +1 the right.
void BuildEar(PartBuilder& b, const PigShape& shape, float side);
void BuildLeg(PartBuilder& b, const PigShape& shape);
void BuildTail(PartBuilder& b, const PigShape& shape);

}  // namespace vantry::scenes::pig
