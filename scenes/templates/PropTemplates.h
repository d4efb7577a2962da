#pragma once

#include <memory>

#include "engine/core/Template.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace vantry::scenes {

inline constexpr const char* kCrateTemplate = "Crate";
// Template and pool name of the break effect the crate shows.
inline constexpr const char* kPropBreakFxTemplate = "PropBreakFx";

// The wooden crate's look, shared by every crate (one instanced draw): a 1 m cube of planks
// in a frame, to be scaled to the crate's size.
struct CrateLook {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};
const CrateLook& SharedCrateLook();

// A breakable crate, tagged "Destructible": a solid 1 m box standing on its base with a
// Destructible that shows kPropBreakFxTemplate. It has no body until it is first struck, so a
// street full of crates costs the physics nothing.
engine::ObjectTemplate RegisterCrateTemplate(engine::TemplateRegistry& registry);
// A burst of splinters that plays whenever it is handed out by the pool.
engine::ObjectTemplate RegisterPropBreakFxTemplate(engine::TemplateRegistry& registry);

}  // namespace vantry::scenes
