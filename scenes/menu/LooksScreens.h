#pragma once

#include "engine/core/Object.h"
#include "scenes/templates/pig/PigModel.h"

namespace engine {
class Camera;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace vantry {

namespace Quillmarsh::Menu::Customization {
class CustomizationSkinController;
class CustomizationHatController;
class CustomizationPhenotype;
class CustomizationCharacterRotation;
class PlayerCustomization;
}  // namespace Quillmarsh::Menu::Customization
class BackButtonNavigationElement;
class EventTriggerCallbacks;
class MoneyTextRefresh;
class NavigationElement;

}  // namespace vantry

namespace vantry::scenes {

// The layer only the preview camera draws: the menu's model on its turntable.
inline constexpr int kLooksPreviewLayer = 16;
// The picture the preview camera renders into, by its name among the interface's textures.
inline constexpr const char* kLooksPreviewTexture = "LooksPreview";

// The looks screens of the menu (skins, hats, body shape) over a picture of the menu's own pig:
//
//   LooksStage    (NavigationElement, not on the back stack) far from the menu's camera, on
//                 kLooksPreviewLayer: the turntable with the pig (dressed from the saved look by
//                 a PlayerCustomization when first shown), a light and the preview camera, which
//                 renders into kLooksPreviewTexture only while a looks screen is open
//   LooksPreview  (NavigationElement, not on the back stack) the picture on the left half of the
//                 screen with the two turn buttons under it (EventTriggerCallbacks: held by a
//                 pointer, or by Enter / a pad's A while focused)
//   skins / hats  a shop on the right half: previous and next, the price, the buy button, and
//                 the coin count; closing the screen saves
//   body          the nine body-shape sliders (0..100) with their names
//
// Each looks screen opens the stage and the preview along with itself. The shops, the panel and
// the turntable sit on the panels, so each starts when its panel is first shown.
struct LooksScreens {
    engine::Ref<Quillmarsh::Menu::Customization::CustomizationSkinController> skinShop;
    engine::Ref<Quillmarsh::Menu::Customization::CustomizationHatController> hatShop;
    engine::Ref<Quillmarsh::Menu::Customization::CustomizationPhenotype> bodyShape;
    engine::Ref<Quillmarsh::Menu::Customization::CustomizationCharacterRotation> turntable;
    engine::Ref<EventTriggerCallbacks> turnLeft;
    engine::Ref<EventTriggerCallbacks> turnRight;
    engine::Ref<NavigationElement> stage;
    engine::Ref<NavigationElement> preview;
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<Quillmarsh::Menu::Customization::PlayerCustomization> modelLook;
    engine::Ref<engine::SceneObject> previewPicture;
    pig::PigModel model;  // the menu's pig
    // The coin counts of the two shops.
    engine::Ref<MoneyTextRefresh> skinMoney;
    engine::Ref<MoneyTextRefresh> hatMoney;
};

// Fills the three looks screens, which the menu has made with their titles and back buttons,
// and adds the stage and the preview. Call inside the menu's build, before the navigation
// controller is made.
LooksScreens BuildLooksScreens(engine::Scene& scene, engine::SceneObject& canvas,
                               BackButtonNavigationElement& skins,
                               BackButtonNavigationElement& hats,
                               BackButtonNavigationElement& body);

}  // namespace vantry::scenes
