/*
 * Builds the objects that show the mission's target and hands them to one TargetIndicator, which
 * sits on the root panel. There are two displays, a pin marker and an edge arrow, each with its
 * own distance text and kind icon made by BuildLabel. Positions, texts and icons are only
 * placeholders here; the indicator holds the pointer, the camera and the icon table needed to fill
 * them in.
 */
#include "scenes/ui/TargetIndicatorRig.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "scenes/ui/FlatShapes.h"
#include "scenes/ui/MinimapRig.h"
#include "scenes/ui/UiKit.h"
#include "world/TargetIndicator.h"

namespace vantry::scenes::ui {
namespace {

const ShapeColours kGold{{1.0f, 0.8f, 0.1f, 1.0f}, {0.06f, 0.06f, 0.08f, 1.0f}, 0.12f};

// Pointing up: a head over a shaft.
engine::Sprite& ArrowSprite() {
    return FlatShapeSprite(FlatShape{}
                               .Polygon({{0.0f, 1.0f}, {0.9f, 0.05f}, {-0.9f, 0.05f}})
                               .Box({0.0f, -0.42f}, {0.32f, 0.5f}),
                           kGold, 96, "PointerArrow");
}

// A map pin: a round head over a point at the bottom.
engine::Sprite& PinSprite() {
    // The triangle's upper corners are about 0.61 from the disc's centre, just inside its radius
    // of 0.62, so the two shapes join without a step. Move or resize one and the other has to
    // follow.
    return FlatShapeSprite(FlatShape{}
                               .Disc({0.0f, 0.35f}, 0.62f)
                               .Polygon({{-0.53f, 0.05f}, {0.53f, 0.05f}, {0.0f, -1.0f}}),
                           kGold, 96, "PointerPin");
}

// Images here are made through this helper so that none of them catches the pointer. A null sprite
// leaves a plain coloured rectangle, as the plate uses.
engine::Image& Picture(engine::SceneObject& parent, const std::string& name,
                       const engine::Vector2& offset, const engine::Vector2& size,
                       engine::Sprite* sprite,
                       const engine::Color& colour = engine::Color::White()) {
    engine::Image& image = MakeImage(parent, name, {0.5f, 0.5f}, offset, size, colour);
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// The distance and the kind's icon on a dark plate, centred on `offset`.
void BuildLabel(engine::SceneObject& parent, const engine::Vector2& offset, engine::Text*& distance,
                engine::Image*& icon) {
    // The plate comes first so that the icon and the text are drawn over it. Of its width, -95 to
    // 95 about `offset`, the icon takes -84 to -40 and the text box -41 to 89.
    Picture(parent, "Plate", offset, {190, 56}, nullptr, {0.0f, 0.0f, 0.0f, 0.6f});
    icon = &Picture(parent, "Kind", offset + engine::Vector2{-62.0f, 0.0f}, {44, 44}, nullptr);
    distance = &MakeText(parent, "Distance", {0.5f, 0.5f}, offset + engine::Vector2{24.0f, 0.0f},
                         {130, 56}, 36, "", {1.0f, 0.95f, 0.7f, 1.0f});
}

}  // namespace

TargetIndicator& BuildTargetIndicator(engine::SceneObject& canvas, TargetPointer& pointer,
                                      engine::Camera& gameCamera) {
    engine::SceneObject& root = MakePanel(canvas, "TargetIndicator");
    auto& indicator = root.AddComponent<TargetIndicator>();
    indicator.pointer = &pointer;
    indicator.gameCamera = &gameCamera;

    // Over the target: the pin's point just above it, the label over the pin.
    engine::SceneObject& marker = root.CreateChild("TargetMarker");
    // A rect of no size makes the marker a single point: its children hang from it by their
    // offsets, so moving the marker moves the pin and label together.
    engine::RectTransform::Require(marker).PlaceAt({0.5f, 0.5f}, {0.0f, 0.0f}, {0, 0});
    // The pin is 76 tall and centred 42 up, so it spans 4 to 80 above the point. The label, 56
    // tall at 122, spans 94 to 150 and clears it.
    Picture(marker, "Pin", {0.0f, 42.0f}, {60, 76}, &PinSprite());
    engine::Text* markerDistance = nullptr;
    engine::Image* markerIcon = nullptr;
    BuildLabel(marker, {0.0f, 122.0f}, markerDistance, markerIcon);
    indicator.marker = &marker;
    indicator.markerDistance = markerDistance;
    indicator.markerIcon = markerIcon;

    // At the screen's edge: the arrow turned the way, the label nearer the middle.
    engine::SceneObject& edge = root.CreateChild("TargetArrow");
    engine::RectTransform::Require(edge).PlaceAt({0.5f, 0.5f}, {0.0f, 0.0f}, {0, 0});
    // Arrow and label are separate children of the edge object, so the arrow can turn while the
    // label stays upright.
    indicator.arrow =
        &Picture(edge, "Arrow", {0.0f, 0.0f}, {84, 84}, &ArrowSprite()).GetSceneObject();
    engine::SceneObject& label = MakePanel(edge, "Label");
    engine::RectTransform::Require(label).PlaceAt({0.5f, 0.5f}, {0.0f, 0.0f}, {0, 0});
    engine::Text* edgeDistance = nullptr;
    engine::Image* edgeIcon = nullptr;
    BuildLabel(label, {0.0f, 0.0f}, edgeDistance, edgeIcon);
    indicator.edge = &edge;
    indicator.arrowLabel = &label;
    indicator.edgeDistance = edgeDistance;
    indicator.edgeIcon = edgeIcon;

    // The icons are the minimap's own marks, so a target looks the same in both places. A new kind
    // of target needs its entry here to have an icon.
    indicator.kindIcons = {{TargetPointer::TargetKind::Ring, &MapMarkSprite(MapMark::Ring)},
                           {TargetPointer::TargetKind::Car, &MapMarkSprite(MapMark::Car)},
                           {TargetPointer::TargetKind::Pedestrian, &MapMarkSprite(MapMark::Person)},
                           {TargetPointer::TargetKind::Coin, &MapMarkSprite(MapMark::Coin)}};
    return indicator;
}

}  // namespace vantry::scenes::ui
