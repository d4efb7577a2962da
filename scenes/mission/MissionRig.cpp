#include "scenes/mission/MissionRig.h"

#include <string>
#include <vector>

#include "ad/AdBreakScreen.h"
#include "ad/AdController.h"
#include "ad/RewardVideoButton.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GUIComboCounter.h"
#include "game/GameMessage.h"
#include "game/GameOverState.h"
#include "game/GameState.h"
#include "game/GameStateFinish.h"
#include "game/GameTimeController.h"
#include "game/HUDController.h"
#include "game/PauseState.h"
#include "game/PopupController.h"
#include "game/Tutorial.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"
#include "scenes/ad/AdRig.h"
#include "scenes/sounds/SoundLibrary.h"
#include "scenes/templates/HeroTemplate.h"
#include "scenes/templates/PickupTemplates.h"
#include "scenes/templates/PopupTemplate.h"
#include "scenes/templates/PropTemplates.h"
#include "scenes/templates/RingTemplate.h"
#include "scenes/ui/MinimapRig.h"
#include "scenes/ui/OnScreenControls.h"
#include "scenes/ui/UiKit.h"
#include "scenes/world/Outdoors.h"
#include "utils/SoundController.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/FollowCamera.h"
#include "world/ItemController.h"
#include "world/Player.h"

namespace vantry::scenes {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using ui::MakeButton;
using ui::MakeImage;
using ui::MakePanel;
using ui::MakeText;

// Pick-ups and props: a pool per pick-up kind, each large enough for every pick-up the spawner
// may keep lying about, and the props' break effects.
void AddPickupPools(Hollowbell::PoolLibrary& library, const MissionRigOptions& options) {
    const engine::TemplateRegistry& templates = engine::Engine::Current().Templates();
    for (const char* name : {kCoinTemplate, kJetpackItemTemplate}) {
        library.Nodes().push_back(std::make_shared<Hollowbell::PoolLibraryNode>(
            options.items.maxCount, name, templates.Find(name)));
    }
    library.Nodes().push_back(std::make_shared<Hollowbell::PoolLibraryNode>(
        options.propFxPoolSize, kPropBreakFxTemplate, templates.Find(kPropBreakFxTemplate)));
}

// Pick-ups and props: the spawner's scene data.
void WireItemController(ItemController& items, const MissionRigOptions& options) {
    const ItemSpawnOptions& o = options.items;
    items.bots.assign(o.coinsPerJetpack, kCoinTemplate);
    items.bots.push_back(kJetpackItemTemplate);
    items.maxCount = o.maxCount;
    items.spawnTime = o.spawnTime;
    items.spawnMinRadius = o.spawnMinRadius;
    items.spawnMaxRadius = o.spawnMaxRadius;
    items.spawnDestroyRadius = o.spawnDestroyRadius;
    items.mask = engine::LayerMask::Bit(engine::LayerMask::kDefaultLayer);
}

engine::Ref<ObjectPoolManager> BuildPool(engine::Scene& scene, const MissionRigOptions& options) {
    SceneObject& o = scene.CreateObject(ObjectPoolManager::kObjectName);
    auto& pool = o.AddComponent<ObjectPoolManager>();
    auto library = std::make_shared<Hollowbell::PoolLibrary>();
    library->Nodes().push_back(std::make_shared<Hollowbell::PoolLibraryNode>(
        options.popupPoolSize, PopupController::kPoolName,
        engine::Engine::Current().Templates().Find("Popup")));
    AddPickupPools(*library, options);
    pool.SetPoolLibrary(library);
    pool.SetEnforcePooling(true);
    return &pool;
}

// The win, loss and pause screens and the loading screen they leave through.
void BuildEndScreens(engine::Scene& scene, SceneObject& canvas, GameTimeController& time,
                     MissionRig& rig) {
    auto& loader = canvas.AddComponent<SceneLoader>();
    SceneObject& loading = MakePanel(canvas, "LoadingScreen");
    MakeImage(loading, "Shade", {0.5f, 0.5f}, {0.0f, 0.0f}, {1920, 1080},
              Color{0.1f, 0.1f, 0.15f, 1});
    MakeText(loading, "Title", {0.5f, 0.5f}, {0.0f, 80.0f}, {800, 100}, 60, "...");
    engine::Image& bar =
        MakeImage(loading, "Progress", {0.5f, 0.5f}, {0.0f, -40.0f}, {900, 40}, Color::Green());
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    loading.SetActive(false);
    loader.loading = &loading;
    loader.loadingProgress = &bar;
    rig.sceneLoader = &loader;

    // Win.
    auto& finish = canvas.AddComponent<GameStateFinish>();
    SceneObject& win = MakePanel(canvas, "WinScreen");
    MakeImage(win, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1100, 700}, Color{1, 1, 1, 0.95f});
    finish.game = rig.state;
    finish.winMenu = &win;
    finish.time = &time;
    finish.moneyText = &MakeText(win, "Reward", {0.5f, 0.5f}, {0.0f, 200.0f}, {600, 90}, 64);
    finish.scoresText = &MakeText(win, "Score", {0.5f, 0.5f}, {0.0f, 100.0f}, {600, 80}, 52);
    finish.xpText = &MakeText(win, "Xp", {0.5f, 0.5f}, {0.0f, 20.0f}, {600, 60}, 40);
    for (engine::Text* t : {finish.moneyText.Get(), finish.scoresText.Get(), finish.xpText.Get()}) {
        t->color = Color::Black();
    }
    auto& winSound = win.AddComponent<engine::AudioSource>();
    winSound.clip = engine::Engine::Current().Assets().Find<engine::AudioClip>(SoundLibrary::Win);
    finish.winAudioSource = &winSound;
    finish.menuButton =
        &MakeButton(win, "Menu", {0.5f, 0.5f}, {-340.0f, -240.0f}, {280, 110}, "Menu");
    finish.restartButton =
        &MakeButton(win, "Replay", {0.5f, 0.5f}, {0.0f, -240.0f}, {280, 110}, "Replay");
    finish.nextLevelButton =
        &MakeButton(win, "Next", {0.5f, 0.5f}, {340.0f, -240.0f}, {280, 110}, "Next");
    engine::Button& twice =
        MakeButton(win, "DoubleReward", {0.5f, 0.5f}, {0.0f, -100.0f}, {420, 110}, "x2");
    finish.doubleRewardButton = &twice.GetSceneObject().AddComponent<RewardVideoButton>();
    finish.sceneLoader = &loader;
    win.SetActive(false);
    rig.finish = &finish;

    // Loss.
    SceneObject& lossObject = scene.CreateObject("GameOver");
    auto& gameOver = lossObject.AddComponent<GameOverState>();
    SceneObject& loss = MakePanel(canvas, "LossScreen");
    MakeImage(loss, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000, 560},
              Color{0.2f, 0.05f, 0.05f, 0.95f});
    MakeText(loss, "Title", {0.5f, 0.5f}, {0.0f, 140.0f}, {800, 100}, 72, ":(");
    gameOver.game = rig.state;
    gameOver.gameOverScreen = &loss;
    gameOver.gameTime = &time;
    gameOver.menuButton =
        &MakeButton(loss, "Menu", {0.5f, 0.5f}, {-200.0f, -160.0f}, {300, 110}, "Menu");
    gameOver.restartButton =
        &MakeButton(loss, "Replay", {0.5f, 0.5f}, {200.0f, -160.0f}, {300, 110}, "Replay");
    gameOver.sceneLoader = &loader;
    rig.gameOver = &gameOver;

    // Pause.
    SceneObject& pauseObject = scene.CreateObject("Pause");
    auto& pause = pauseObject.AddComponent<PauseState>();
    SceneObject& paused = MakePanel(canvas, "PauseScreen");
    MakeImage(paused, "Shade", {0.5f, 0.5f}, {0.0f, 0.0f}, {1920, 1080}, Color{0, 0, 0, 0.6f});
    pause.openPauseMenuButton =
        &MakeButton(canvas, "PauseButton", {0.0f, 1.0f}, {80.0f, -220.0f}, {110, 110}, "II");
    // Play-time buttons are not for the focus: Space and A, which press it, also jump.
    pause.openPauseMenuButton->navigation.mode = engine::NavigationMode::None;
    pause.continueButton =
        &MakeButton(paused, "Continue", {0.5f, 0.5f}, {0.0f, 140.0f}, {420, 110}, ">");
    pause.continueButton2 =
        &MakeButton(paused, "Close", {1.0f, 1.0f}, {-90.0f, -90.0f}, {110, 110}, "X");
    pause.menuButton = &MakeButton(paused, "Menu", {0.5f, 0.5f}, {0.0f, 0.0f}, {420, 110}, "Menu");
    pause.restartButton =
        &MakeButton(paused, "Replay", {0.5f, 0.5f}, {0.0f, -140.0f}, {420, 110}, "Replay");
    pause.gamePauseScreen = &paused;
    pause.timeController = &time;
    pause.sceneLoader = &loader;
    rig.pause = &pause;
}

}  // namespace

void RegisterMissionTemplates() {
    engine::TemplateRegistry& templates = engine::Engine::Current().Templates();
    if (!templates.Find("Popup")) RegisterPopupTemplate(templates);
    if (!templates.Find(kHeroTemplate)) RegisterHeroTemplate(templates);
    // Pick-ups and props.
    if (!templates.Find(kCoinTemplate)) RegisterCoinTemplate(templates);
    if (!templates.Find(kJetpackItemTemplate)) RegisterJetpackItemTemplate(templates);
    if (!templates.Find(kCrateTemplate)) RegisterCrateTemplate(templates);
    if (!templates.Find(kPropBreakFxTemplate)) RegisterPropBreakFxTemplate(templates);
    if (!templates.Find(kRingTemplate)) RegisterRingTemplate(templates);
}

MissionRig BuildMissionRig(engine::Scene& scene, const MissionRigOptions& options) {
    engine::BuildScope build;
    RegisterMissionTemplates();
    MissionRig rig;
    CreateGameData(scene, options.data);
    EnsureSoundController(scene);
    // Adverts: the given network, or the mobile network; web builds also pace the page's.
    EnsureAdController(scene, options.adNetwork);
    EnsureWebAdPacing(scene);
    rig.pool = BuildPool(scene, options);

    auto& time = scene.CreateObject("GameTimeController").AddComponent<GameTimeController>();

    // The hero, and the camera that follows it under the sky and the sun.
    SceneObject* hero = engine::Instantiate(
        engine::Engine::Current().Templates().Find(kHeroTemplate), nullptr, nullptr, nullptr);
    hero->SetName("Pig");
    AddSkyAndSun(scene);
    rig.camera = &AddFollowCamera(scene, hero->GetTransform(), options.cullDistances,
                                  options.cameraObstacles);
    SceneObject& cameraObject = rig.camera->GetSceneObject();
    auto& popups = scene.CreateObject("Popups").AddComponent<PopupController>();
    popups.gameCamera = rig.camera;
    rig.popups = &popups;

    SceneObject& canvas = scene.CreateObject("HUD Canvas");
    ui::MakeCanvas(canvas);
    // First, so that every other widget is in front of the touch controls.
    const ui::OnScreenControls controls = ui::BuildOnScreenControls(canvas);

    // Head-up display: money top left, mission line top centre, timer top right, health bar.
    auto& hud = canvas.AddComponent<HUDController>();
    hud.coinsText = &MakeText(canvas, "Coins", {0.0f, 1.0f}, {160.0f, -60.0f}, {260, 80}, 48);
    hud.levelStateText =
        &MakeText(canvas, "MissionLine", {0.5f, 1.0f}, {0.0f, -60.0f}, {900, 80}, 44);
    hud.levelTimerText = &MakeText(canvas, "Timer", {1.0f, 1.0f}, {-160.0f, -60.0f}, {260, 80}, 56);
    engine::Image& health =
        MakeImage(canvas, "Health", {0.0f, 1.0f}, {260.0f, -140.0f}, {440, 36}, Color::Red());
    health.type = engine::ImageType::Filled;
    health.fillMethod = engine::FillMethod::Horizontal;
    hud.healthImage = &health;
    rig.hud = &hud;

    // Score and combo.
    auto& combo = canvas.AddComponent<GUIComboCounter>();
    combo.totalScores = &MakeText(canvas, "Score", {1.0f, 1.0f}, {-160.0f, -150.0f}, {300, 70}, 48);
    engine::Image& comboImage = MakeImage(canvas, "Combo", {1.0f, 0.5f}, {-170.0f, 200.0f},
                                          {280, 120}, Color{1.0f, 0.6f, 0.1f, 1.0f});
    combo.comboHitImage = &comboImage;
    combo.comboHitGameobject = &comboImage.GetSceneObject();
    combo.comboTextStatic = &MakeText(comboImage.GetSceneObject(), "Label", {0.5f, 0.7f},
                                      {0.0f, 0.0f}, {260, 50}, 36, "COMBO");
    combo.comboText =
        &MakeText(comboImage.GetSceneObject(), "Count", {0.5f, 0.3f}, {0.0f, 0.0f}, {260, 60}, 48);
    rig.combo = &combo;

    engine::Button& speed =
        MakeButton(canvas, "SpeedButton", {1.0f, 0.0f}, {-420.0f, 120.0f}, {200, 120}, ">>");
    speed.navigation.mode = engine::NavigationMode::None;
    rig.speedButton = &speed.GetSceneObject();

    // The jetpack's fly button and count-down.
    engine::Button& fly =
        MakeButton(canvas, "FlyButton", {1.0f, 0.0f}, {-180.0f, 360.0f}, {200, 200}, "FLY");
    ui::HoldFlyingWhilePressed(fly.GetSceneObject());
    engine::Text& jetpackTimer =
        MakeText(canvas, "JetpackTimer", {0.5f, 1.0f}, {0.0f, -140.0f}, {300, 70}, 48);

    // The city map, under the windows below.
    const ui::MinimapOptions& mapOptions = options.map;
    const ui::MinimapRig map = ui::BuildMinimap(scene, canvas, time, mapOptions);
    rig.camera->cullingMask &= ~engine::LayerMask::Bit(mapOptions.markerLayer);
    rig.map = map.map;

    // The message window.
    auto& message = canvas.AddComponent<GameMessage>();
    SceneObject& window = MakePanel(canvas, "MessageWindow");
    MakeImage(window, "Shade", {0.5f, 0.5f}, {0.0f, 0.0f}, {1920, 1080}, Color{0, 0, 0, 0.55f});
    MakeImage(window, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1100, 620}, Color{1, 1, 1, 0.95f});
    message.messageObject = &window;
    message.messageText =
        &MakeText(window, "Message", {0.5f, 0.5f}, {0.0f, 80.0f}, {1000, 300}, 48);
    message.messageText->color = Color::Black();
    message.shortDescriptionText =
        &MakeText(window, "Short", {0.5f, 0.5f}, {0.0f, -120.0f}, {1000, 80}, 36);
    message.shortDescriptionText->color = Color{0.2f, 0.2f, 0.2f, 1.0f};
    message.closeButton =
        &MakeButton(window, "Close", {0.5f, 0.5f}, {0.0f, -230.0f}, {360, 110}, "OK");
    message.closeButton2 =
        &MakeButton(window, "CloseCorner", {0.5f, 0.5f}, {500.0f, 260.0f}, {90, 90}, "X");
    message.infoChar = &MakeImage(canvas, "InfoChar", {0.0f, 0.0f}, {40.0f, 40.0f}, {320, 430},
                                  Color{1.0f, 0.7f, 0.75f, 1.0f})
                            .GetSceneObject();
    message.timeController = &time;
    window.SetActive(false);
    message.infoChar->SetActive(false);
    rig.message = &message;

    // The ad break window.
    auto& adBreak = canvas.AddComponent<AdBreakScreen>();
    SceneObject& adWindow = MakePanel(canvas, "AdBreakWindow");
    MakeImage(adWindow, "Shade", {0.5f, 0.5f}, {0.0f, 0.0f}, {1920, 1080}, Color{0, 0, 0, 0.8f});
    adBreak.window = &adWindow;
    adBreak.showAdWarningText =
        &MakeText(adWindow, "Warning", {0.5f, 0.5f}, {0.0f, 60.0f}, {1200, 100}, 54);
    adBreak.countdownText =
        &MakeText(adWindow, "Countdown", {0.5f, 0.5f}, {0.0f, -60.0f}, {400, 100}, 72);
    adBreak.timeController = &time;
    rig.adBreak = &adBreak;

    // The tutorial: a hint graphic per step, the next-step button and the joystick knob it
    // watches.
    auto& tutorial = canvas.AddComponent<Tutorial>();
    tutorial.message = &message;
    const char* keys[8][2] = {
        {"tutorialMove", "tutorialMoveShort"},   {"tutorialAttack", "tutorialAttackShort"},
        {"tutorialJump", "tutorialJumpShort"},   {"tutorialLife", "tutorialLifeShort"},
        {"tutorialMoney", "tutorialMoneyShort"}, {"tutorialUpgrade", "tutorialUpgradeShort"},
        {"tutorialMap", "tutorialMapShort"},     {"tutorialScore", "tutorialScoreShort"}};
    std::string* fields[8][2] = {{&tutorial.moveJoystickStr, &tutorial.moveJoystickStrShort},
                                 {&tutorial.attackStr, &tutorial.attackStrShort},
                                 {&tutorial.jumpStr, &tutorial.jumpStrShort},
                                 {&tutorial.lifeStr, &tutorial.lifeStrShort},
                                 {&tutorial.moneyStr, &tutorial.moneyStrShort},
                                 {&tutorial.upgradeStr, &tutorial.upgradeStrShort},
                                 {&tutorial.mapStr, &tutorial.mapStrShort},
                                 {&tutorial.scoreStr, &tutorial.scoreStrShort}};
    const Vector2 hintPlaces[8] = {{300, 300},  {1700, 300}, {1500, 200}, {300, 950},
                                   {160, 1020}, {960, 150},  {1780, 950}, {1760, 930}};
    for (int i = 0; i < 8; ++i) {
        *fields[i][0] = keys[i][0];
        *fields[i][1] = keys[i][1];
        engine::Image& hint = MakeImage(canvas, "Hint" + std::to_string(i + 1), {0.0f, 0.0f},
                                        hintPlaces[i], {140, 140}, Color{1.0f, 1.0f, 0.3f, 0.8f});
        hint.GetSceneObject().SetActive(false);
        // In front of the joystick's touch area: it must not take the touch it asks for.
        hint.raycastTarget = false;
        tutorial.setActiveGestures.emplace_back(&hint.GetSceneObject());
    }
    engine::Button& next =
        MakeButton(canvas, "NextStep", {0.5f, 0.0f}, {0.0f, 160.0f}, {360, 110}, ">");
    next.GetSceneObject().SetActive(false);
    tutorial.nextStepButton = &next;
    rig.nextStepButton = &next;
    tutorial.joystickDragGesture = &controls.knob->GetTransform();
    rig.joystickKnob = controls.knob;
    rig.tutorial = &tutorial;

    // The hero's on-screen parts.
    auto* player = hero->GetComponent<Player>();
    ui::AddMapMarker(scene, hero->GetTransform(), Color::Yellow(), mapOptions);
    player->jetpackButton = &fly.GetSceneObject();
    player->jetpackTimerText = &jetpackTimer;
    // Movement is read in the camera's control frame (see FollowCamera).
    hero->GetComponent<engine::LocomotionController>()->cameraTransform =
        &cameraObject.GetComponent<FollowCamera>()->ControlFrame();
    hud.player = player;
    rig.player = player;

    auto& items = scene.CreateObject("ItemController").AddComponent<ItemController>();
    items.player = player;
    // Pick-ups and props: the spawner and the floating texts of its coins.
    WireItemController(items, options);
    items.popup = &popups;
    rig.items = &items;

    auto& state = scene.CreateObject("GameState").AddComponent<GameState>();
    state.gameMessage = &message;
    state.hud = &hud;
    state.player = player;
    state.itemController = &items;
    state.speedButtonGameobj = rig.speedButton;
    state.adBreak = &adBreak;
    state.tutorial = &tutorial;
    rig.state = &state;
    BuildEndScreens(scene, canvas, time, rig);
    return rig;
}

}  // namespace vantry::scenes
