#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace vantry {

namespace Quillmarsh::Menu::Customization {

class Dress;

// The hat models of a pig: the children of its "Husks" object, one per hat name. The hero and
// the menu's hat shop dress the model the same way.
namespace DressModels {

inline constexpr const char* kHusksName = "Husks";

// Deactivates every hat model under `husks`.
void HideAll(engine::Transform& husks);

// Activates the model under `husks` named by `dress.dressName` and, when the hat has a material,
// gives the model's renderer (mesh or skinned mesh) a fresh copy of it; a hat without one keeps
// the model's own. Returns the model shown: null for an empty name (no hat), and, with a warning,
// for a name no model has. Other models are left as they are.
engine::SceneObject* Show(engine::Transform& husks, const Dress& dress);

}  // namespace DressModels
}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
