/*
 * Sets up the city map: a camera high above looks straight down into a render texture, a modal
 * window shows that texture beside a legend, and flat signs mark things for the camera to see. One
 * table, `LookOf`, gives each mark its shape, colour and legend key; the markers in the world and
 * the legend's icons both read it, so they match. The render texture reaches the window by name,
 * through a sprite. Markers are added by separate calls, which take their layer from the caller.
 */
#include "scenes/ui/MinimapRig.h"

#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTimeController.h"
#include "scenes/ui/FlatShapes.h"
#include "scenes/ui/UiKit.h"
#include "world/MapController.h"
#include "world/MapObject.h"

namespace vantry::scenes::ui {

namespace {

// Joins the render texture, its entry in the interface's textures and the sprite in the window;
// all three must use the same name.
constexpr const char* kPictureName = "MinimapView";
constexpr float kMarkerHeight = 45.0f;

// `legendKey` is at once the localization key and part of the kept sprite's name, so no two marks
// may share one.
struct MarkLook {
    FlatShape shape;  // metres, pointing north (+Z) at heading 0
    engine::Color fill;
    const char* legendKey;
};

// Sizes for the city's map (about 2.6 screen pixels a metre at 720 lines): each mark a dozen
// pixels or more across, the hero's the largest.
MarkLook LookOf(MapMark mark) {
    using engine::Vector2;
    switch (mark) {
        case MapMark::Hero:
            // An arrowhead: two triangles meeting at the notch.
            return {FlatShape{}
                        .Polygon({{0.0f, 6.0f}, {4.5f, -4.5f}, {0.0f, -1.5f}})
                        .Polygon({{0.0f, 6.0f}, {0.0f, -1.5f}, {-4.5f, -4.5f}}),
                    {1.0f, 0.95f, 0.2f, 1.0f},
                    "mapLegendYou"};
        case MapMark::Car:
            return {FlatShape{}.Box({0.0f, 0.0f}, {2.0f, 3.4f}),
                    {0.95f, 0.2f, 0.15f, 1.0f},
                    "mapLegendCars"};
        case MapMark::Person:
            return {FlatShape{}.Disc({0.0f, 0.0f}, 1.8f),
                    {0.97f, 0.97f, 0.97f, 1.0f},
                    "mapLegendPeople"};
        case MapMark::Coin:
            return {FlatShape{}.Polygon({{0.0f, 2.5f}, {2.5f, 0.0f}, {0.0f, -2.5f}, {-2.5f, 0.0f}}),
                    {1.0f, 0.68f, 0.1f, 1.0f},
                    "mapLegendCoins"};
        case MapMark::Jetpack:
            return {FlatShape{}.Box({0.0f, 0.0f}, {2.5f, 0.9f}).Box({0.0f, 0.0f}, {0.9f, 2.5f}),
                    {0.3f, 0.9f, 0.35f, 1.0f},
                    "mapLegendJetpacks"};
        case MapMark::Ring:
            return {FlatShape{}.Annulus({0.0f, 0.0f}, 5.0f, 3.2f),
                    {0.25f, 0.9f, 1.0f, 1.0f},
                    "mapLegendRing"};
    }
    // No listed mark gets here. The empty look has a null `legendKey`, which cannot be appended to
    // a name, so a new mark needs its own case as well as a place in `kMarks`.
    return {};
}

// The legend's rows from top to bottom, and the size of the mesh cache, which is indexed by the
// enum's value: with six marks the values 0 to 5 just fit.
constexpr MapMark kMarks[] = {MapMark::Hero, MapMark::Car,     MapMark::Person,
                              MapMark::Coin, MapMark::Jetpack, MapMark::Ring};

ShapeColours ColoursOf(MapMark mark) {
    return {LookOf(mark).fill, {0.06f, 0.06f, 0.08f, 1.0f}, 0.8f};
}

// Every mark is drawn in its vertex colours with one material, so marks of a kind share a draw.
std::shared_ptr<engine::Mesh> MarkMesh(MapMark mark) {
    // Built on first use and kept until the program ends, so all markers of a kind point at one
    // mesh; changing it changes them all.
    static std::shared_ptr<engine::Mesh> meshes[std::size(kMarks)];
    std::shared_ptr<engine::Mesh>& mesh = meshes[static_cast<std::size_t>(mark)];
    if (!mesh) mesh = FlatShapeMesh(LookOf(mark).shape, ColoursOf(mark), "MapMark");
    return mesh;
}

std::shared_ptr<engine::Material> MarkMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(engine::Shaders::Unlit);
        m->SetName("MapMark");
        return m;
    }();
    return material;
}

void DrawMark(engine::SceneObject& o, MapMark mark) {
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = MarkMesh(mark);
    renderer.SetSharedMaterial(MarkMaterial());
    // The sign hangs above its owner for the map alone, so it should throw no shadow into the
    // street.
    renderer.castShadows = false;
    renderer.blobShadow = false;
}

}  // namespace

// Drawn at 64 pixels, the size of the legend's icon boxes. Each shape is scaled to fill its own
// picture, so the person's disc, 2.6 metres from centre to outline, looks about as large as the
// hero's arrow.
engine::Sprite& MapMarkSprite(MapMark mark) {
    return FlatShapeSprite(LookOf(mark).shape, ColoursOf(mark), 64,
                           std::string("MapMark") + LookOf(mark).legendKey);
}

namespace {

// The marks and what they stand for, in a column left of the map's picture.
void BuildLegend(engine::SceneObject& window) {
    engine::SceneObject& legend = MakePanel(window, "Legend");
    // From -940 to -500 across: inside the 1920-wide layout's edge at -960 and clear of the map
    // picture, which starts at -450.
    engine::RectTransform::Require(legend).PlaceAt({0.5f, 0.5f}, {-720.0f, 0.0f}, {440, 520});
    MakeImage(legend, "Back", {0.5f, 0.5f}, {0.0f, 0.0f}, {440, 520}, {0.05f, 0.06f, 0.09f, 0.85f});
    const float rowHeight = 80.0f;
    // Centres the column: six rows of 80 give a top of 200, and the rows fall to -200.
    const float top = 0.5f * rowHeight * (static_cast<float>(std::size(kMarks)) - 1.0f);
    for (std::size_t i = 0; i < std::size(kMarks); ++i) {
        const MapMark mark = kMarks[i];
        const float y = top - rowHeight * static_cast<float>(i);
        engine::Image& icon =
            MakeImage(legend, std::string("Icon") + LookOf(mark).legendKey, {0.5f, 0.5f},
                      {-160.0f, y}, {64, 64}, engine::Color::White());
        icon.sprite = &MapMarkSprite(mark);
        icon.raycastTarget = false;
        engine::Text& label =
            MakeText(legend, LookOf(mark).legendKey, {0.5f, 0.5f}, {50.0f, y}, {320, 64}, 36,
                     engine::Localization::Get(LookOf(mark).legendKey));
        label.alignment = engine::TextAnchor::MiddleLeft;
    }
}

// Looks for the sprite first, so a later minimap under the same engine reuses it; the sprite is
// given only the texture's name, not the texture.
engine::Sprite& PictureSprite() {
    engine::AssetStore& assets = engine::Engine::Current().Assets();
    if (auto* sprite = assets.Find<engine::Sprite>(kPictureName)) return *sprite;
    engine::Sprite& sprite = assets.Create<engine::Sprite>(kPictureName);
    sprite.textureName = kPictureName;  // no rect: the whole picture
    return sprite;
}

}  // namespace

// The controller comes last because it is wired to the camera, the window and both buttons.
// `options.markerLayer` plays no part here; it is `AddMapMarker` that reads it.
MinimapRig BuildMinimap(engine::Scene& scene, engine::SceneObject& canvas, GameTimeController& time,
                        const MinimapOptions& options) {
    MinimapRig rig;
    engine::SceneObject& cameraObject = scene.CreateObject("MapCamera");
    cameraObject.GetTransform().SetPositionAndRotation(
        options.centre + engine::Vector3(0.0f, 200.0f, 0.0f),
        // Straight down, north at the top of the picture.
        engine::QuatLookRotation(engine::Vec3::Down, engine::Vec3::Forward));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // Half the picture's height in metres, and half its width too as the texture is square: the
    // default 150 puts 300 metres on 512 pixels, about 0.59 metres each.
    camera.orthographicSize = options.halfSize;
    camera.farClipPlane = 400.0f;
    camera.backgroundColor = {0.12f, 0.16f, 0.2f, 1.0f};
    camera.fog = false;  // 200 m up, the street's haze would hide the whole city
    camera.targetTexture = std::make_shared<engine::RenderTexture>(
        kPictureName, options.pictureSize, options.pictureSize);
    engine::UiSystem::Get().Textures().Add(kPictureName, camera.targetTexture);

    // Top right, with the name of its key below it.
    engine::Image& open = MakeImage(canvas, "MapButton", {1.0f, 1.0f}, {-30.0f, -30.0f}, {120, 120},
                                    {0.3f, 0.7f, 0.9f, 1.0f});
    // A play-time button: not for the focus, whose Space and A also jump; M or Back presses it.
    engine::Button& openButton = AddButton(open, engine::NavigationMode::None);
    MakeText(open.GetSceneObject(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {120, 120}, 36,
             engine::Localization::Get("hudMap"));
    open.GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons = {
        std::string(engine::InputNames::Map)};
    MakeKeyLabel(canvas, "MapKey", {1.0f, 1.0f}, {-30.0f, -155.0f}, {120, 36},
                 {std::string(engine::InputNames::Map)});

    // Over the whole screen whatever its shape, and nothing under it takes input.
    engine::SceneObject& window = MakePanel(canvas, "MapWindow");
    window.AddComponent<engine::ModalScreen>();
    MakeFill(window, "Shade", {0, 0, 0, 0.6f});
    engine::Image& picture =
        MakeImage(window, "Map", {0.5f, 0.5f}, {0.0f, 0.0f}, {900, 900}, engine::Color::White());
    picture.sprite = &PictureSprite();
    BuildLegend(window);
    // Spans 460 to 560 across, 10 clear of the picture's right edge at 450.
    engine::Button& closeButton = MakeButton(window, "Close", {0.5f, 0.5f}, {510.0f, 410.0f},
                                             {100, 100}, engine::Localization::Get("closeMark"));
    // The map key that opens the window closes it as well; the back key only closes.
    closeButton.GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons = {
        std::string(engine::InputNames::Map), std::string(engine::InputNames::Cancel)};
    MakeKeyLabel(closeButton.GetSceneObject(), "Key", {0.5f, 0.0f}, {0.0f, -56.0f}, {120, 36},
                 {std::string(engine::InputNames::Cancel)});

    // On an object of its own, so hiding the window does not switch the controller off with it.
    auto& map = scene.CreateObject("MapController").AddComponent<MapController>();
    map.renderCamera = &camera;
    map.mapGameobject = &window;
    map.openButton = &openButton;
    map.closeButton = &closeButton;
    map.time = &time;

    rig.map = &map;
    rig.camera = &camera;
    rig.window = &window;
    return rig;
}

MapObject& AddMapMarker(engine::Scene& scene, engine::Transform& target, MapMark mark,
                        const MinimapOptions& options) {
    // Not a child of the target: `MapObject` is given the target to follow, and no height is set
    // here, unlike in `AddMapMarkerChild`.
    engine::SceneObject& o = scene.CreateObject(target.GetSceneObject().Name() + " marker");
    o.SetLayer(options.markerLayer);
    DrawMark(o, mark);
    auto& marker = o.AddComponent<MapObject>();
    marker.target = &target;
    return marker;
}

// A child needs no component to follow its owner, as its place and turn come from the parent.
engine::SceneObject& AddMapMarkerChild(engine::SceneObject& owner, MapMark mark, int markerLayer) {
    engine::SceneObject& o = owner.CreateChild("MapMarker");
    o.SetLayer(markerLayer);
    // Over the roofs, so none hides it from the map camera.
    o.GetTransform().SetLocalPosition({0.0f, kMarkerHeight, 0.0f});
    DrawMark(o, mark);
    return o;
}

engine::Color MapMarkColour(MapMark mark) {
    return LookOf(mark).fill;
}

}  // namespace vantry::scenes::ui
