#include "scenes/ui/MinimapRig.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTimeController.h"
#include "scenes/ui/UiKit.h"
#include "world/MapController.h"
#include "world/MapObject.h"

namespace vantry::scenes::ui {

namespace {

constexpr const char* kPictureName = "MinimapView";
constexpr float kMarkerHeight = 45.0f;

// Markers share their meshes and, by colour, their materials: one draw per colour.
std::shared_ptr<engine::Mesh> MarkerDisc() {
    static const auto mesh = engine::Primitives::Cylinder(1.0f, 0.2f, 16);
    return mesh;
}

// A flat arrowhead one unit long, pointing along +Z.
std::shared_ptr<engine::Mesh> MarkerArrow() {
    static const auto mesh = [] {
        engine::MeshBuilder b;
        const engine::Vector3 n = engine::Vec3::Up;
        const auto tip = b.AddVertex({0.0f, 0.0f, 1.0f}, n);
        const auto right = b.AddVertex({0.75f, 0.0f, -0.8f}, n);
        const auto notch = b.AddVertex({0.0f, 0.0f, -0.35f}, n);
        const auto left = b.AddVertex({-0.75f, 0.0f, -0.8f}, n);
        // Clockwise seen from above.
        b.AddTriangle(tip, right, notch);
        b.AddTriangle(tip, notch, left);
        return b.Build("MapArrow");
    }();
    return mesh;
}

std::shared_ptr<engine::Material> MarkerMaterial(const engine::Color& color) {
    static std::vector<std::pair<engine::Color, std::shared_ptr<engine::Material>>> made;
    for (const auto& [c, m] : made) {
        if (c == color) return m;
    }
    auto m = std::make_shared<engine::Material>(engine::Shaders::Unlit);
    m->SetName("MapMarker");
    m->SetColor(color);
    made.emplace_back(color, m);
    return m;
}

engine::Sprite& PictureSprite() {
    engine::AssetStore& assets = engine::Engine::Current().Assets();
    if (auto* sprite = assets.Find<engine::Sprite>(kPictureName)) return *sprite;
    engine::Sprite& sprite = assets.Create<engine::Sprite>(kPictureName);
    sprite.textureName = kPictureName;  // no rect: the whole picture
    return sprite;
}

}  // namespace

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
    auto& openButton = open.GetSceneObject().AddComponent<engine::Button>();
    // A play-time button: not for the focus, whose Space and A also jump; M or Back presses it.
    openButton.navigation.mode = engine::NavigationMode::None;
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
    engine::Button& closeButton = MakeButton(window, "Close", {0.5f, 0.5f}, {510.0f, 410.0f},
                                             {100, 100}, engine::Localization::Get("closeMark"));
    closeButton.GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons = {
        std::string(engine::InputNames::Map), std::string(engine::InputNames::Cancel)};
    MakeKeyLabel(closeButton.GetSceneObject(), "Key", {0.5f, 0.0f}, {0.0f, -56.0f}, {120, 36},
                 {std::string(engine::InputNames::Cancel)});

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

MapObject& AddMapMarker(engine::Scene& scene, engine::Transform& target, const engine::Color& color,
                        const MinimapOptions& options) {
    engine::SceneObject& o = scene.CreateObject(target.GetSceneObject().Name() + " marker");
    o.SetLayer(options.markerLayer);
    // An arrowhead over a dark disc, so it reads on roofs and streets alike.
    const float size = options.halfSize * 0.045f;
    engine::SceneObject& back = o.CreateChild("Back");
    back.SetLayer(options.markerLayer);
    back.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
    auto& disc = back.AddComponent<engine::MeshRenderer>();
    disc.mesh = MarkerDisc();
    disc.SetSharedMaterial(MarkerMaterial({0.05f, 0.05f, 0.08f, 1.0f}));
    disc.castShadows = false;
    back.GetTransform().SetLocalScale({size * 0.8f, 1.0f, size * 0.8f});
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = MarkerArrow();
    renderer.SetSharedMaterial(MarkerMaterial(color));
    renderer.castShadows = false;
    o.GetTransform().SetLocalScale({size * 1.1f, 1.0f, size * 1.1f});
    auto& marker = o.AddComponent<MapObject>();
    marker.target = &target;
    return marker;
}

engine::SceneObject& AddMapMarkerChild(engine::SceneObject& owner, const engine::Color& color,
                                       float radius, int markerLayer) {
    engine::SceneObject& o = owner.CreateChild("MapMarker");
    o.SetLayer(markerLayer);
    // Over the roofs, so none hides it from the map camera.
    o.GetTransform().SetLocalPosition({0.0f, kMarkerHeight, 0.0f});
    o.GetTransform().SetLocalScale({radius, 1.0f, radius});
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = MarkerDisc();
    renderer.SetSharedMaterial(MarkerMaterial(color));
    renderer.castShadows = false;
    renderer.blobShadow = false;
    return o;
}

}  // namespace vantry::scenes::ui
