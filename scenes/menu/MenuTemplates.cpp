/*
 * Registers two builders with a template registry: one for a level marker, one for an upgrade shop
 * card. Each builder fills in the root object it is handed, adding its components and children.
 * The card builder also stores pointers to the parts it creates in the card's UpgradeElement,
 * along with the marker template, so that component can reach them without searching by name.
 */
#include "scenes/menu/MenuTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/UpgradeElement.h"
#include "scenes/ui/UiKit.h"

namespace vantry::scenes {

namespace {
using engine::Color;
using ui::MakeButton;
using ui::MakeImage;
using ui::MakeText;

constexpr engine::Vector2 kCardSize{330.0f, 760.0f};
constexpr engine::Vector2 kMarkerSize{40.0f, 40.0f};
const Color kCardColor{0.16f, 0.2f, 0.3f, 0.95f};
const Color kMarkerColor{0.08f, 0.08f, 0.1f, 1.0f};
const Color kLitMarkerColor{0.3f, 0.9f, 0.3f, 1.0f};
}  // namespace

engine::ObjectTemplate RegisterUpgradeLevelMarkerTemplate(engine::TemplateRegistry& registry) {
    return registry.Register(kUpgradeLevelMarkerTemplate, [](engine::SceneObject& root) {
        engine::RectTransform::Require(root).SetSizeDelta(kMarkerSize);
        root.AddComponent<engine::Image>().color = kMarkerColor;
        // At 0.7 of the 40-unit marker the lit square is 28 wide, which leaves a 6-unit dark
        // border on each side when centred.
        engine::Image& lit = MakeImage(root, "Enabled", {0.5f, 0.5f}, {0.0f, 0.0f},
                                       kMarkerSize * 0.7f, kLitMarkerColor);
        lit.raycastTarget = false;
        lit.GetSceneObject().SetActive(false);
    });
}

engine::ObjectTemplate RegisterUpgradeRowTemplate(engine::TemplateRegistry& registry) {
    // Looking the marker up first keeps one that is already registered, so the two register
    // functions may be called in either order for a first registration.
    engine::ObjectTemplate marker = registry.Find(kUpgradeLevelMarkerTemplate);
    if (!marker) marker = RegisterUpgradeLevelMarkerTemplate(registry);
    // The marker handle is captured by value because the builder can outlive this function's local
    // variable.
    return registry.Register(kUpgradeRowTemplate, [marker](engine::SceneObject& root) {
        engine::RectTransform::Require(root).SetSizeDelta(kCardSize);
        root.AddComponent<engine::Image>().color = kCardColor;
        auto& row = root.AddComponent<UpgradeElement>();

        row.avatar =
            &MakeImage(root, "Avatar", {0.5f, 1.0f}, {0.0f, -30.0f}, {180, 180}, Color::White());
        row.nameText = &MakeText(root, "Name", {0.5f, 1.0f}, {0.0f, -225.0f}, {310, 60}, 34);
        row.descriptionText =
            &MakeText(root, "Description", {0.5f, 1.0f}, {0.0f, -290.0f}, {300, 150}, 26);

        engine::SceneObject& markers = root.CreateChild("Levels");
        engine::RectTransform::Require(markers).PlaceAt({0.5f, 0.0f}, {0.0f, 260.0f},
                                                        {310.0f, 50.0f});
        // With markers 40 wide and gaps of 8, six take 280 of the 310 units, while seven would
        // need 328.
        auto& layout = markers.AddComponent<engine::HorizontalLayoutGroup>();
        layout.spacing = 8.0f;
        layout.childAlignment = engine::TextAnchor::MiddleCenter;
        layout.childForceExpandWidth = false;
        layout.childForceExpandHeight = false;
        row.indicatorContainer = &markers.GetTransform();
        row.indicatorPrefab = marker;

        row.priceText = &MakeText(root, "Price", {0.5f, 0.0f}, {0.0f, 180.0f}, {300, 60}, 40);
        row.priceText->color = Color{1.0f, 0.85f, 0.3f, 1.0f};
        row.buyButton = &MakeButton(root, "Buy", {0.5f, 0.0f}, {0.0f, 40.0f}, {260, 100}, "+");
    });
}

}  // namespace vantry::scenes
