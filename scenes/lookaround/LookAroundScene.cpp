/*
 * Puts the look-around scene together in code. The builder sets up the shared services, sky and
 * city, then the head-up display, the hero and the camera, and wires them to each other by plain
 * references. The order matters where a later step needs what an earlier one made: the hero takes
 * widgets from the display, the camera follows the hero, and the hero's steering in turn reads the
 * camera.
 */
#include "scenes/lookaround/LookAroundScene.h"

#include "data/MoneyTextRefresh.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/lookaround/CityBlock.h"
#include "scenes/lookaround/HealthBar.h"
#include "scenes/lookaround/QuitOnCancel.h"
#include "scenes/mission/MissionRig.h"
#include "scenes/templates/HeroTemplate.h"
#include "scenes/ui/OnScreenControls.h"
#include "scenes/ui/UiKit.h"
#include "scenes/world/Outdoors.h"
#include "world/FollowCamera.h"
#include "world/Player.h"

namespace vantry::scenes::lookaround {
namespace {

using engine::Color;
using engine::SceneObject;

// In the street along Z, 2 m right of its centre line, with the feet on top of the ground's
// collider.
constexpr engine::Vector3 kHeroStart{2.0f, kGroundTop, -12.0f};
constexpr float kPropCullDistance = 70.0f;

// The widgets the scene builder needs again once the hero exists.
struct Hud {
    engine::Ref<SceneObject> canvas;
    engine::Ref<SceneObject> flyButton;
    engine::Ref<engine::Text> jetpackTimer;
};

Hud BuildHud(engine::Scene& scene) {
    SceneObject& canvas = scene.CreateObject("HUD Canvas");
    ui::MakeCanvas(canvas);
    // First, so that every other widget is in front of the touch controls.
    ui::BuildOnScreenControls(canvas);
    ui::MakeText(canvas, "Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {900, 90}, 64, "Vantry");
    engine::Text& money =
        ui::MakeText(canvas, "Coins", {0.0f, 1.0f}, {160.0f, -60.0f}, {260, 80}, 48);
    canvas.AddComponent<MoneyTextRefresh>().moneyText = &money;

    // The jetpack's fly button and count-down stay hidden: there is no jetpack to pick up here.
    Hud hud;
    hud.canvas = &canvas;
    hud.flyButton =
        &ui::MakeButton(canvas, "FlyButton", {1.0f, 0.0f}, {-180.0f, 360.0f}, {200, 200}, "FLY")
             .GetSceneObject();
    ui::HoldFlyingWhilePressed(*hud.flyButton);
    hud.jetpackTimer =
        &ui::MakeText(canvas, "JetpackTimer", {0.5f, 1.0f}, {0.0f, -140.0f}, {300, 70}, 48);
    return hud;
}

// Needs both the canvas and the player, so it runs after the hero is made. The backing is 8 units
// larger each way around the same centre, which leaves a border of 4, and it is made first so that
// it lies behind the fill.
void AddHealthBar(SceneObject& canvas, Player& player) {
    ui::MakeImage(canvas, "HealthBack", {0.0f, 1.0f}, {260.0f, -140.0f}, {448, 44},
                  Color{0.1f, 0.1f, 0.1f, 0.6f});
    engine::Image& fill =
        ui::MakeImage(canvas, "Health", {0.0f, 1.0f}, {260.0f, -140.0f}, {440, 36}, Color::Red());
    // HealthBar only sets a fill amount, so the image has to be of the filled type for that to
    // show.
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    // HealthBar subscribes when it is enabled and skips this if it has no player, so both
    // references have to be in place by then.
    auto& bar = canvas.AddComponent<HealthBar>();
    bar.fill = &fill;
    bar.player = &player;
}

}  // namespace

void RegisterLookAroundScene(engine::Engine& engine) {
    // Hands over the builder under the scene's name; nothing is built here.
    engine.Scenes().Register(kSceneName, BuildLookAroundScene);
}

void BuildLookAroundScene(engine::Scene& scene) {
    engine::BuildScope build;
    // Has to come before the hero template is looked up below.
    RegisterMissionTemplates();
    BootGame(scene);
    EnsureSoundController(scene);
    AddSkyAndSun(scene);
    BuildCityBlock(scene);
    const Hud hud = BuildHud(scene);

    SceneObject* hero = engine::Instantiate(
        engine::Engine::Current().Templates().Find(kHeroTemplate), nullptr, nullptr, nullptr);
    hero->SetName("Pig");
    hero->GetTransform().SetPosition(kHeroStart);
    // The template must carry a Player and a LocomotionController, as both are used without a
    // check.
    auto* player = hero->GetComponent<Player>();
    player->jetpackButton = hud.flyButton;
    player->jetpackTimerText = hud.jetpackTimer;
    // The buildings and the street are on the default layer.
    engine::Camera& camera =
        AddFollowCamera(scene, hero->GetTransform(), {{kPropLayer, kPropCullDistance}},
                        engine::LayerMask::Bit(engine::LayerMask::kDefaultLayer));
    // Gives the hero's movement the camera's frame to steer by. The frame belongs to the
    // FollowCamera, so the camera has to be made first.
    hero->GetComponent<engine::LocomotionController>()->cameraTransform =
        &camera.GetSceneObject().GetComponent<FollowCamera>()->ControlFrame();
    AddHealthBar(*hud.canvas, *player);

    scene.CreateObject("QuitOnCancel").AddComponent<QuitOnCancel>();
}

}  // namespace vantry::scenes::lookaround
