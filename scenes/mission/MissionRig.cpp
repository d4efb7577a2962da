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
#include "engine/core/TextAnchor.h"
#include "engine/input/Input.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GUIComboCounter.h"
#include "game/GameMessage.h"
#include "game/GameOverState.h"
#include "game/GameState.h"
#include "game/GameStateFinish.h"
#include "game/GameTimeController.h"
#include "game/HUDController.h"
#include "game/HealthReadout.h"
#include "game/PauseState.h"
#include "game/PopupController.h"
#include "game/SpeedButton.h"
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
#include "scenes/ui/LoadingScreen.h"
#include "scenes/ui/MessageWindow.h"
#include "scenes/ui/MinimapRig.h"
#include "scenes/ui/OnScreenControls.h"
#include "scenes/ui/Pictures.h"
#include "scenes/ui/TargetIndicatorRig.h"
#include "scenes/ui/UiKit.h"
#include "scenes/world/Outdoors.h"
#include "utils/SoundController.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/FollowCamera.h"
#include "world/ItemController.h"
#include "world/MapController.h"
#include "world/Player.h"
#include "world/TargetPointer.h"

namespace vantry::scenes {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;
using ui::MakeButton;
using ui::MakeFill;
using ui::MakeImage;
using ui::MakeKeyLabel;
using ui::MakePanel;
using ui::MakeText;

std::string Text(std::string_view key) {
    return engine::Localization::Get(key);
}

std::vector<std::string> Names(std::initializer_list<std::string_view> names) {
    return {names.begin(), names.end()};
}

// A text placed like MakeText, aligned to its left or right edge.
engine::Text& MakeAlignedText(SceneObject& parent, const std::string& name, const Vector2& anchor,
                              const Vector2& offset, const Vector2& size, int fontSize,
                              TextAnchor alignment, const std::string& text = "",
                              const Color& color = Color::White()) {
    engine::Text& t = MakeText(parent, name, anchor, offset, size, fontSize, text, color);
    t.alignment = alignment;
    return t;
}

// A modal screen over the whole canvas: the panel everything of the screen hangs from.
SceneObject& MakeScreen(SceneObject& canvas, const std::string& name, const Color& shade) {
    SceneObject& screen = MakePanel(canvas, name);
    screen.AddComponent<engine::ModalScreen>();
    MakeFill(screen, "Shade", shade);
    return screen;
}

// The pulsing frame a tutorial step shows round the widget it talks about: four bars just
// outside `target`'s rect, scaled about its centre by the pulse. It lets the pointer through.
SceneObject& MakeHintFrame(SceneObject& target, const std::string& name) {
    constexpr float kMargin = 14.0f;
    constexpr float kThickness = 8.0f;
    const Color colour{1.0f, 0.95f, 0.2f, 0.95f};
    SceneObject& frame = target.CreateChild(name);
    engine::RectTransform::Require(frame).FillParent(-kMargin, -kMargin, -kMargin, -kMargin);
    const struct {
        Vector2 anchorMin, anchorMax;
        Vector2 sizeDelta;
    } bars[] = {
        {{0, 1}, {1, 1}, {0, kThickness}},  // top
        {{0, 0}, {1, 0}, {0, kThickness}},  // bottom
        {{0, 0}, {0, 1}, {kThickness, 0}},  // left
        {{1, 0}, {1, 1}, {kThickness, 0}},  // right
    };
    for (const auto& b : bars) {
        engine::Image& bar = MakeImage(frame, "Bar", {0.5f, 0.5f}, {0, 0}, {0, 0}, colour);
        bar.raycastTarget = false;
        engine::RectTransform::Require(bar.GetSceneObject())
            .SetLayout(b.anchorMin, b.anchorMax, b.sizeDelta, {0, 0});
    }
    frame.SetActive(false);
    return frame;
}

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

// The bar read without its colour: notches every tenth of it, and the life in figures.
void AddHealthMarks(SceneObject& life, HUDController& hud) {
    constexpr int kSegments = 10;
    constexpr float kBarX = 110.0f;
    constexpr float kBarWidth = 390.0f;
    for (int i = 1; i < kSegments; ++i) {
        const float x = kBarX + kBarWidth * static_cast<float>(i) / kSegments;
        MakeImage(life, "Notch" + std::to_string(i), {0.0f, 0.5f}, {x - 1.5f, 0.0f}, {3, 30},
                  Color{0.0f, 0.0f, 0.0f, 0.6f})
            .raycastTarget = false;
    }
    auto& readout = life.AddComponent<HealthReadout>();
    readout.hud = &hud;
    readout.valueText = &MakeAlignedText(life, "Figures", {0.0f, 0.5f}, {kBarX + 8.0f, 0.0f},
                                         {kBarWidth - 16.0f, 30}, 24, TextAnchor::MiddleRight);
}

// The widgets the tutorial points at.
struct HudTargets {
    engine::Ref<SceneObject> life, coins, score, pauseButton;
};

// The head-up display, anchored to the screen's edges so that it stays whole at any window
// shape: pause, money and life top left; the mission line and the jetpack time top centre;
// score and count-down top right (the map button beside them comes with the map); the combo at
// the right; the speed button under the map button.
HudTargets BuildHud(SceneObject& canvas, MissionRig& rig) {
    HudTargets targets;
    auto& hud = canvas.AddComponent<HUDController>();

    // Top left: the pause button, its key below it.
    engine::Button& pauseButton = MakeButton(canvas, "PauseButton", {0.0f, 1.0f}, {30.0f, -30.0f},
                                             {110, 110}, Text("hudPause"));
    // Play-time buttons are pressed by their own keys, not the focus (whose Space and A also
    // jump).
    pauseButton.navigation.mode = engine::NavigationMode::None;
    pauseButton.GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons =
        Names({engine::InputNames::Pause, engine::InputNames::Cancel});
    MakeKeyLabel(canvas, "PauseKey", {0.0f, 1.0f}, {30.0f, -145.0f}, {110, 36},
                 Names({engine::InputNames::Pause, engine::InputNames::Cancel}));
    rig.pauseButton = &pauseButton;
    targets.pauseButton = &pauseButton.GetSceneObject();

    // Money: a coin and the count.
    SceneObject& coins = MakePanel(canvas, "Coins");
    engine::RectTransform::Require(coins).PlaceAt({0.0f, 1.0f}, {180.0f, -30.0f}, {320, 64});
    ui::MakePicture(coins, "Icon", {0.0f, 0.5f}, {0.0f, 0.0f}, {52, 52}, ui::Picture::Coin);
    hud.coinsText = &MakeAlignedText(coins, "Count", {0.0f, 0.5f}, {58.0f, 0.0f}, {262, 64}, 48,
                                     TextAnchor::MiddleLeft);
    targets.coins = &coins;

    // Life: a caption and the bar on a dark track.
    SceneObject& life = MakePanel(canvas, "Life");
    engine::RectTransform::Require(life).PlaceAt({0.0f, 1.0f}, {180.0f, -122.0f}, {500, 40});
    MakeAlignedText(life, "Caption", {0.0f, 0.5f}, {0.0f, 0.0f}, {110, 40}, 30,
                    TextAnchor::MiddleLeft, Text("hudLife"));
    MakeImage(life, "Track", {0.0f, 0.5f}, {110.0f, 0.0f}, {390, 30}, Color{0, 0, 0, 0.45f})
        .raycastTarget = false;
    engine::Image& health =
        MakeImage(life, "Health", {0.0f, 0.5f}, {110.0f, 0.0f}, {390, 30}, Color::Red());
    health.type = engine::ImageType::Filled;
    health.fillMethod = engine::FillMethod::Horizontal;
    health.raycastTarget = false;
    hud.healthImage = &health;
    AddHealthMarks(life, hud);
    targets.life = &life;

    // Top centre: the mission line.
    hud.levelStateText =
        &MakeText(canvas, "MissionLine", {0.5f, 1.0f}, {0.0f, -30.0f}, {800, 64}, 44);

    // Top right, left of the map button: the score, then the count-down, each under a caption
    // (the count-down's is its child, so it shows and hides with it).
    SceneObject& score = MakePanel(canvas, "Score");
    engine::RectTransform::Require(score).PlaceAt({1.0f, 1.0f}, {-190.0f, -30.0f}, {320, 100});
    MakeAlignedText(score, "Caption", {1.0f, 1.0f}, {0.0f, 0.0f}, {320, 36}, 30,
                    TextAnchor::MiddleRight, Text("hudScore"));
    targets.score = &score;
    hud.levelTimerText = &MakeAlignedText(canvas, "Timer", {1.0f, 1.0f}, {-190.0f, -176.0f},
                                          {320, 60}, 52, TextAnchor::MiddleRight);
    MakeAlignedText(hud.levelTimerText->GetSceneObject(), "Caption", {1.0f, 1.0f}, {0.0f, 36.0f},
                    {320, 36}, 30, TextAnchor::MiddleRight, Text("hudTimeLeft"));
    rig.hud = &hud;

    // The score and the combo: the total in the score panel, the combo at the right edge with
    // its label above its number.
    auto& combo = canvas.AddComponent<GUIComboCounter>();
    combo.totalScores = &MakeAlignedText(score, "Total", {1.0f, 1.0f}, {0.0f, -36.0f}, {320, 64},
                                         52, TextAnchor::MiddleRight);
    engine::Image& comboImage = MakeImage(canvas, "Combo", {1.0f, 0.5f}, {-30.0f, 110.0f},
                                          {260, 160}, Color{1.0f, 0.6f, 0.1f, 1.0f});
    comboImage.raycastTarget = false;
    SceneObject& comboObject = comboImage.GetSceneObject();
    combo.comboHitImage = &comboImage;
    combo.comboHitGameobject = &comboObject;
    combo.comboTextStatic = &MakeText(comboObject, "Label", {0.5f, 1.0f}, {0.0f, -12.0f}, {240, 44},
                                      34, Text("hudCombo"));
    combo.comboText = &MakeText(comboObject, "Count", {0.5f, 0.0f}, {0.0f, 12.0f}, {240, 80}, 64);
    rig.combo = &combo;

    // Under the map button: fast-forward.
    engine::Button& speed = MakeButton(canvas, "SpeedButton", {1.0f, 1.0f}, {-30.0f, -200.0f},
                                       {120, 80}, Text("speedOff"));
    speed.navigation.mode = engine::NavigationMode::None;
    auto& speedButton = speed.GetSceneObject().AddComponent<SpeedButton>();
    speedButton.button = &speed;
    speedButton.label = speed.GetSceneObject().GetComponentInChildren<engine::Text>();
    speed.GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons =
        Names({engine::InputNames::Speed});
    MakeKeyLabel(speed.GetSceneObject(), "Key", {0.5f, 0.0f}, {0.0f, -40.0f}, {120, 36},
                 Names({engine::InputNames::Speed}));
    rig.speedButton = &speed.GetSceneObject();
    // The HUD's texts stand over the city, bright sky and dark street alike.
    for (SceneObject* over : {&coins, &life, &score, &hud.levelTimerText->GetSceneObject(),
                              &hud.levelStateText->GetSceneObject()})
        ui::ShadowTexts(*over);
    return targets;
}

// The pause screen: continue (Esc, B or Start), the menu, a replay.
void BuildPauseScreen(engine::Scene& scene, SceneObject& canvas, GameTimeController& time,
                      SceneLoader& loader, MissionRig& rig) {
    auto& pause = scene.CreateObject("Pause").AddComponent<PauseState>();
    SceneObject& paused = MakeScreen(canvas, "PauseScreen", Color{0, 0, 0, 0.6f});
    ui::MakeWindowPanel(paused, "Panel", {0.5f, 0.5f}, {0.0f, 35.0f}, {700, 540},
                        Color{0.1f, 0.12f, 0.18f, 0.95f});
    MakeText(paused, "Title", {0.5f, 0.5f}, {0.0f, 240.0f}, {600, 100}, 64, Text("pauseTitle"));
    pause.openPauseMenuButton = rig.pauseButton;
    pause.continueButton = &MakeButton(paused, "Continue", {0.5f, 0.5f}, {0.0f, 100.0f}, {420, 100},
                                       Text("pauseContinue"));
    pause.continueButton->defaultFocus = true;
    pause.continueButton->GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons =
        Names({engine::InputNames::Cancel, engine::InputNames::Pause});
    MakeKeyLabel(pause.continueButton->GetSceneObject(), "Key", {1.0f, 0.5f}, {120.0f, 0.0f},
                 {100, 44}, Names({engine::InputNames::Cancel}));
    // In the panel's corner, not the screen's (where the map button is).
    pause.continueButton2 =
        &MakeButton(paused, "Close", {0.5f, 0.5f}, {300.0f, 255.0f}, {80, 80}, Text("closeMark"));
    pause.menuButton =
        &MakeButton(paused, "Menu", {0.5f, 0.5f}, {0.0f, -20.0f}, {420, 100}, Text("screenMenu"));
    pause.restartButton = &MakeButton(paused, "Replay", {0.5f, 0.5f}, {0.0f, -140.0f}, {420, 100},
                                      Text("screenReplay"));
    pause.gamePauseScreen = &paused;
    pause.timeController = &time;
    pause.sceneLoader = &loader;
    rig.pause = &pause;
}

// A caption and a number in one row of the win screen.
engine::Text& MakeResultRow(SceneObject& parent, const std::string& name, float y,
                            const std::string& caption, const Color& colour) {
    MakeAlignedText(parent, name + "Caption", {0.5f, 0.5f}, {-240.0f, y}, {460, 70}, 44,
                    TextAnchor::MiddleRight, caption, Color{0.25f, 0.25f, 0.3f, 1.0f});
    return MakeAlignedText(parent, name, {0.5f, 0.5f}, {180.0f, y}, {300, 80}, 60,
                           TextAnchor::MiddleLeft, "", colour);
}

// The win and loss screens, over a full-screen shade each.
void BuildEndScreens(engine::Scene& scene, SceneObject& canvas, GameTimeController& time,
                     SceneLoader& loader, MissionRig& rig) {
    // Win: what was earned, each figure named, and the ways on.
    auto& finish = canvas.AddComponent<GameStateFinish>();
    SceneObject& win = MakeScreen(canvas, "WinScreen", Color{0, 0, 0, 0.6f});
    ui::MakeWindowPanel(win, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1100, 780},
                        Color{1, 1, 1, 0.95f});
    MakeText(win, "Title", {0.5f, 0.5f}, {0.0f, 300.0f}, {1000, 100}, 64, Text("winTitle"),
             Color{0.1f, 0.45f, 0.1f, 1.0f});
    finish.game = rig.state;
    finish.winMenu = &win;
    finish.time = &time;
    finish.moneyText =
        &MakeResultRow(win, "Reward", 190.0f, Text("winReward"), Color{0.75f, 0.5f, 0.0f, 1.0f});
    finish.scoresText = &MakeResultRow(win, "Score", 110.0f, Text("winScore"), Color::Black());
    finish.xpText = &MakeResultRow(win, "Xp", 30.0f, Text("winExperience"), Color::Black());
    auto& winSound = win.AddComponent<engine::AudioSource>();
    winSound.clip = engine::Engine::Current().Assets().Find<engine::AudioClip>(SoundLibrary::Win);
    finish.winAudioSource = &winSound;
    engine::Button& twice = MakeButton(win, "DoubleReward", {0.5f, 0.5f}, {0.0f, -90.0f},
                                       {640, 100}, Text("winDoubleReward"), 0.36f);
    finish.doubleRewardButton = &twice.GetSceneObject().AddComponent<RewardVideoButton>();
    finish.menuButton =
        &MakeButton(win, "Menu", {0.5f, 0.5f}, {-350.0f, -270.0f}, {300, 110}, Text("screenMenu"));
    finish.restartButton =
        &MakeButton(win, "Replay", {0.5f, 0.5f}, {0.0f, -270.0f}, {300, 110}, Text("screenReplay"));
    finish.nextLevelButton =
        &MakeButton(win, "Next", {0.5f, 0.5f}, {350.0f, -270.0f}, {300, 110}, Text("screenNext"));
    finish.nextLevelButton->defaultFocus = true;
    finish.sceneLoader = &loader;
    win.SetActive(false);
    rig.finish = &finish;

    // Loss: why, and the ways on.
    auto& gameOver = scene.CreateObject("GameOver").AddComponent<GameOverState>();
    SceneObject& loss = MakeScreen(canvas, "LossScreen", Color{0, 0, 0, 0.6f});
    ui::MakeWindowPanel(loss, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000, 600},
                        Color{0.2f, 0.05f, 0.05f, 0.95f});
    MakeText(loss, "Title", {0.5f, 0.5f}, {0.0f, 180.0f}, {900, 100}, 64, Text("lossTitle"));
    gameOver.reasonText = &MakeText(loss, "Reason", {0.5f, 0.5f}, {0.0f, 40.0f}, {900, 140}, 40, "",
                                    Color{1.0f, 0.85f, 0.8f, 1.0f});
    gameOver.game = rig.state;
    gameOver.gameOverScreen = &loss;
    gameOver.gameTime = &time;
    gameOver.menuButton =
        &MakeButton(loss, "Menu", {0.5f, 0.5f}, {-200.0f, -170.0f}, {300, 110}, Text("screenMenu"));
    gameOver.restartButton = &MakeButton(loss, "Replay", {0.5f, 0.5f}, {200.0f, -170.0f},
                                         {300, 110}, Text("screenReplay"));
    gameOver.restartButton->defaultFocus = true;
    gameOver.sceneLoader = &loader;
    rig.gameOver = &gameOver;
}

// The ad break's count-down, on a backdrop of its own so that nothing behind shows through.
void BuildAdBreak(SceneObject& canvas, GameTimeController& time, MissionRig& rig) {
    auto& adBreak = canvas.AddComponent<AdBreakScreen>();
    SceneObject& adWindow = MakeScreen(canvas, "AdBreakWindow", Color{0.06f, 0.06f, 0.1f, 1.0f});
    adBreak.window = &adWindow;
    adBreak.showAdWarningText =
        &MakeText(adWindow, "Warning", {0.5f, 0.5f}, {0.0f, 60.0f}, {1200, 100}, 54);
    adBreak.countdownText =
        &MakeText(adWindow, "Countdown", {0.5f, 0.5f}, {0.0f, -60.0f}, {400, 100}, 72);
    adBreak.timeController = &time;
    rig.adBreak = &adBreak;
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

    // Back to front: the touch controls, the display, the map, then the screens that take all
    // input while they are up (ModalScreen), each over the ones before it: pause, message, win,
    // loss, ad break, loading.
    SceneObject& canvas = scene.CreateObject("HUD Canvas");
    ui::MakeCanvas(canvas);
    const ui::OnScreenControls controls = ui::BuildOnScreenControls(canvas);
    // The jetpack's fly button, with the other touch controls.
    engine::OnScreenButton& fly =
        ui::MakeHeldButton(*controls.panel, "FlyButton", {1.0f, 0.0f}, {-150.0f, 420.0f}, 200.0f,
                           engine::InputNames::Flying, "hudFly");

    const HudTargets targets = BuildHud(canvas, rig);
    // The way to what the mission wants next, over the world and under every window.
    if (auto* pointer = hero->GetComponentInChildren<TargetPointer>(true))
        ui::BuildTargetIndicator(canvas, *pointer, *rig.camera);
    engine::Text& jetpackTimer =
        MakeText(canvas, "JetpackTimer", {0.5f, 1.0f}, {60.0f, -104.0f}, {200, 60}, 48);
    MakeAlignedText(jetpackTimer.GetSceneObject(), "Caption", {0.0f, 0.5f}, {-230.0f, 0.0f},
                    {220, 44}, 32, TextAnchor::MiddleRight, Text("hudJetpack"));
    // With keys or a pad, no fly button shows: the key that flies is named beside the time.
    MakeKeyLabel(jetpackTimer.GetSceneObject(), "Key", {1.0f, 0.5f}, {110.0f, 0.0f}, {100, 44},
                 Names({engine::InputNames::Flying}));

    // The tutorial's next-step button, bottom centre, with its key to its right (key labels sit
    // just outside their buttons).
    engine::Button& next = MakeButton(canvas, "NextStep", {0.5f, 0.0f}, {0.0f, 40.0f}, {320, 100},
                                      Text("tutorialNext"));
    // Not the focus's: Enter, Space or A press it while the game runs, with no window up.
    next.navigation.mode = engine::NavigationMode::None;
    next.GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons =
        Names({engine::InputNames::Submit});
    MakeKeyLabel(next.GetSceneObject(), "Key", {1.0f, 0.5f}, {120.0f, 0.0f}, {100, 44},
                 Names({engine::InputNames::Submit}));
    next.GetSceneObject().SetActive(false);

    // The city map: its button top right, its window over the display.
    const ui::MinimapOptions& mapOptions = options.map;
    const ui::MinimapRig map = ui::BuildMinimap(scene, canvas, time, mapOptions);
    rig.camera->cullingMask &= ~engine::LayerMask::Bit(mapOptions.markerLayer);
    rig.map = map.map;

    // Every way out leaves through the loader; its screen is built last, on top.
    auto& loader = canvas.AddComponent<SceneLoader>();
    BuildPauseScreen(scene, canvas, time, loader, rig);
    rig.message = &ui::BuildMessageWindow(canvas, time);

    // The tutorial: the hint frames round the widgets each step talks about, the next-step
    // button and the joystick knob it watches.
    auto& tutorial = canvas.AddComponent<Tutorial>();
    tutorial.message = rig.message;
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
    // Move, attack and jump point at the touch controls (hidden with them for keys and pads,
    // whose instructions name the keys instead, and whose texts have no short line naming the
    // hidden control); upgrades are bought in the menu, behind the pause button.
    SceneObject* hintTargets[8] = {controls.background.Get(),
                                   &controls.attack->GetSceneObject(),
                                   &controls.jump->GetSceneObject(),
                                   targets.life.Get(),
                                   targets.coins.Get(),
                                   targets.pauseButton.Get(),
                                   &map.map->openButton->GetSceneObject(),
                                   targets.score.Get()};
    for (int i = 0; i < 8; ++i) {
        *fields[i][0] = keys[i][0];
        *fields[i][1] = keys[i][1];
        tutorial.setActiveGestures.emplace_back(
            &MakeHintFrame(*hintTargets[i], "Hint" + std::to_string(i + 1)));
    }
    tutorial.nextStepButton = &next;
    rig.nextStepButton = &next;
    tutorial.joystickDragGesture = &controls.knob->GetTransform();
    rig.joystickKnob = controls.knob;
    rig.tutorial = &tutorial;

    BuildEndScreens(scene, canvas, time, loader, rig);
    BuildAdBreak(canvas, time, rig);
    ui::BuildLoadingScreen(canvas, loader);
    rig.sceneLoader = &loader;

    // The hero's on-screen parts.
    auto* player = hero->GetComponent<Player>();
    ui::AddMapMarker(scene, hero->GetTransform(), ui::MapMark::Hero, mapOptions);
    player->jetpackButton = &fly.GetSceneObject();
    player->jetpackTimerText = &jetpackTimer;
    // Movement is read in the camera's control frame (see FollowCamera).
    hero->GetComponent<engine::LocomotionController>()->cameraTransform =
        &cameraObject.GetComponent<FollowCamera>()->ControlFrame();
    rig.hud->player = player;
    rig.player = player;

    auto& items = scene.CreateObject("ItemController").AddComponent<ItemController>();
    items.player = player;
    // Pick-ups and props: the spawner and the floating texts of its coins.
    WireItemController(items, options);
    items.popup = &popups;
    rig.items = &items;

    auto& state = scene.CreateObject("GameState").AddComponent<GameState>();
    state.gameMessage = rig.message;
    state.hud = rig.hud;
    state.player = player;
    state.itemController = &items;
    state.speedButtonGameobj = rig.speedButton;
    state.adBreak = rig.adBreak;
    state.tutorial = &tutorial;
    rig.state = &state;
    rig.finish->game = &state;
    rig.gameOver->game = &state;
    return rig;
}

}  // namespace vantry::scenes
