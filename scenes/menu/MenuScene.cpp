#include "scenes/menu/MenuScene.h"

#include <algorithm>
#include <string>

#include "ad/AdController.h"
#include "ad/ButtonInterractibleAnimation.h"
#include "ad/RewardVideoButton.h"
#include "data/GameData.h"
#include "data/MoneyTextRefresh.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTimeController.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/FreePrizeManager.h"
#include "menu/MenuBackKey.h"
#include "menu/NavigationController.h"
#include "menu/NavigationElement.h"
#include "menu/RewardController.h"
#include "menu/UpgradeController.h"
#include "menu/UpgradeData.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/menu/LooksScreens.h"
#include "scenes/menu/MenuTemplates.h"
#include "scenes/menu/UpgradeIcons.h"
#include "scenes/ui/UiKit.h"
#include "utils/GraphicSettingsController.h"
#include "utils/SoundSettings.h"

namespace vantry::scenes {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using ui::MakeButton;
using ui::MakeImage;
using ui::MakePanel;
using ui::MakeText;

// Layout in the canvas's 1920×1080 units. PlaceAt puts a widget's pivot at its anchor: an offset
// from the parent's right edge places the widget's right edge, and so on.

// The mission grid keeps to four rows under the screen's title, with five columns or more.
constexpr int kMissionRows = 4;
constexpr int kMinMissionColumns = 5;
int MissionColumns(int count) {
    return std::max(kMinMissionColumns, (count + kMissionRows - 1) / kMissionRows);
}
const Color kBackdrop{0.12f, 0.16f, 0.26f, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.7f};
const Color kCoin{1.0f, 0.8f, 0.15f, 1.0f};
const Color kMissionFace{0.2f, 0.35f, 0.6f, 1.0f};
const Color kPanel{0.95f, 0.93f, 0.88f, 1.0f};

std::string Text(const char* key) {
    return engine::Localization::Get(key);
}

// An image stretched over its parent: a backdrop, or a shade that keeps the pointer from what is
// behind an overlay.
engine::Image& MakeFill(SceneObject& parent, const std::string& name, const Color& color) {
    auto& image = MakePanel(parent, name).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

// The facade made when there is none. Returns whether rewarded videos can ever be offered.
bool EnsureAdController(engine::Scene& scene, const engine::Ref<IAdNetwork>& network) {
    if (engine::Ref<AdController> existing = AdController::Instance()) {
        return static_cast<bool>(existing->ad);
    }
    // One made for this scene just before is not awake yet, so not the Instance: a second one
    // would start the network twice and ask for consent twice.
    if (AdController* made = scene.FindObjectOfType<AdController>(true)) {
        return static_cast<bool>(made->ad);
    }
    scene.CreateObject("AdController").AddComponent<AdController>().ad = network;
    return static_cast<bool>(network);
}

// A screen: an always active holder (so its buttons are wired when the menu wakes) with its
// panel, hidden until opened. Every screen of the menu replaces the others.
template <class Screen>
Screen& MakeScreen(SceneObject& canvas, const std::string& name) {
    SceneObject& holder = MakePanel(canvas, name);
    auto& screen = holder.AddComponent<Screen>();
    SceneObject& panel = MakePanel(holder, "Panel");
    panel.SetActive(false);
    screen.element = &panel;
    screen.closeAllOtherWindows = true;
    return screen;
}

BackButtonNavigationElement& MakeBackScreen(SceneObject& canvas, const std::string& name,
                                            const char* titleKey) {
    auto& screen = MakeScreen<BackButtonNavigationElement>(canvas, name);
    MakeText(*screen.element, "Title", {0.5f, 1.0f}, {0.0f, -35.0f}, {1200, 120}, 80,
             Text(titleKey));
    screen.backButton =
        &MakeButton(*screen.element, "Back", {0.0f, 1.0f}, {50.0f, -40.0f}, {150, 110}, "<");
    return screen;
}

engine::Text& MakeCoinCount(SceneObject& parent, const Vector2& anchor, const Vector2& at) {
    engine::Image& coin =
        MakeImage(parent, "Coin", anchor, at - Vector2{0.0f, 8.0f}, {64, 64}, kCoin);
    coin.raycastTarget = false;
    engine::Text& count =
        MakeText(parent, "Money", anchor, at + Vector2{84.0f, 0.0f}, {260, 80}, 56, "0");
    count.alignment = engine::TextAnchor::MiddleLeft;
    return count;
}

// The rewarded-video button with its pulse; hidden when no video can ever be offered.
RewardVideoButton& MakeRewardButton(SceneObject& parent, const Vector2& anchor,
                                    const Vector2& offset, bool videos) {
    engine::Button& button =
        MakeButton(parent, "RewardVideo", anchor, offset, {420, 110}, Text("menuWatchVideo"));
    SceneObject& o = button.GetSceneObject();
    auto& reward = o.AddComponent<RewardVideoButton>();
    o.AddComponent<ButtonInterractibleAnimation>();
    o.SetActive(videos);
    return reward;
}

// The loading screen every way out of the menu shows, on top of everything.
void BuildLoadingScreen(SceneObject& canvas, SceneLoader& loader) {
    SceneObject& loading = MakePanel(canvas, "LoadingScreen");
    MakeFill(loading, "Shade", Color{0.1f, 0.1f, 0.15f, 1.0f});
    MakeText(loading, "Title", {0.5f, 0.5f}, {0.0f, 80.0f}, {800, 100}, 60, Text("menuLoading"));
    engine::Image& bar =
        MakeImage(loading, "Progress", {0.5f, 0.5f}, {0.0f, -40.0f}, {900, 40}, Color::Green());
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    loading.SetActive(false);
    loader.loading = &loading;
    loader.loadingProgress = &bar;
}

// The widget sits on the main screen's panel; the manager sits on the screen's holder, which
// stays active, so the hourly timer goes on while other screens are shown.
void BuildFreePrize(NavigationElement& mainScreen, SceneObject& canvas, MenuScene& menu) {
    auto& prize = mainScreen.GetSceneObject().AddComponent<FreePrizeManager>();
    SceneObject& widget = mainScreen.element->CreateChild("FreePrize");
    engine::RectTransform::Require(widget).PlaceAt({1.0f, 0.5f}, {-100.0f, 130.0f}, {360, 560});
    MakeText(widget, "Title", {0.5f, 1.0f}, {0.0f, -10.0f}, {360, 60}, 40, Text("menuFreePrize"));
    auto makeFill = [&widget](const std::string& name, float size, const Color& color) {
        engine::Image& fill =
            MakeImage(widget, name, {0.5f, 0.5f}, {0.0f, 50.0f}, {size, size}, color);
        fill.type = engine::ImageType::Filled;
        fill.fillMethod = engine::FillMethod::Radial360;
        fill.raycastTarget = false;
        return &fill;
    };
    prize.imageBackground = makeFill("Background", 280.0f, Color{0.35f, 0.25f, 0.05f, 1.0f});
    prize.freePrizeIcon = makeFill("Icon", 170.0f, kCoin);
    prize.timeRewardText =
        &MakeText(widget, "TimeLeft", {0.5f, 0.0f}, {0.0f, 120.0f}, {340, 60}, 44);
    prize.getRewardButton =
        &MakeButton(widget, "Take", {0.5f, 0.0f}, {0.0f, 10.0f}, {280, 100}, Text("menuTakePrize"));

    // The window with the amount won, over the screens and the upgrade shop.
    SceneObject& window = MakePanel(canvas, "PrizeWindow");
    MakeFill(window, "Shade", kShade);
    MakeImage(window, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {760, 520}, kPanel);
    MakeText(window, "Title", {0.5f, 0.5f}, {0.0f, 160.0f}, {700, 90}, 60, Text("menuPrizeWon"))
        .color = Color::Black();
    MakeImage(window, "Coin", {0.5f, 0.5f}, {-110.0f, 10.0f}, {110, 110}, kCoin);
    prize.prizeText = &MakeText(window, "Amount", {0.5f, 0.5f}, {70.0f, 10.0f}, {260, 140}, 110);
    prize.prizeText->color = Color::Black();
    prize.closePrizeMenuButton =
        &MakeButton(window, "Close", {0.5f, 0.5f}, {0.0f, -170.0f}, {300, 110}, Text("menuOk"));
    window.SetActive(false);
    prize.rewardObject = &window;
    menu.freePrize = &prize;
}

void BuildMainScreen(SceneObject& canvas, bool videos, MenuScene& menu) {
    auto& screen = MakeScreen<NavigationElement>(canvas, "MainScreen");
    SceneObject& panel = *screen.element;
    MakeText(panel, "Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {1200, 170}, 120, "VANTRY");
    engine::Text& money = MakeCoinCount(panel, {0.0f, 1.0f}, {50.0f, -40.0f});
    auto& refresh = money.GetSceneObject().AddComponent<MoneyTextRefresh>();
    refresh.moneyText = &money;
    menu.moneyText = &refresh;

    const Vector2 size{540, 120};
    menu.playButton =
        &MakeButton(panel, "Play", {0.5f, 0.5f}, {0.0f, 90.0f}, size, Text("menuPlay"));
    menu.upgradesButton =
        &MakeButton(panel, "Upgrades", {0.5f, 0.5f}, {0.0f, -60.0f}, size, Text("menuUpgrades"));
    menu.customizeButton =
        &MakeButton(panel, "Customize", {0.5f, 0.5f}, {0.0f, -210.0f}, size, Text("menuCustomize"));
    menu.settingsButton =
        &MakeButton(panel, "Settings", {0.5f, 0.5f}, {0.0f, -360.0f}, size, Text("menuSettings"));

    RewardVideoButton& reward = MakeRewardButton(panel, {1.0f, 0.5f}, {-70.0f, -300.0f}, videos);
    menu.rewardButton = &reward;
    auto& payout = reward.GetSceneObject().AddComponent<RewardController>();
    payout.button = &reward;
    menu.reward = &payout;
    menu.mainScreen = &screen;
}

// A mission button: a frame (its image, which the mission row colours) around a face, with
// the mission's number on it.
engine::Button& MakeMissionButton(SceneObject& parent, int index, const Vector2& at) {
    const Vector2 size{200, 150};
    engine::Image& frame = MakeImage(parent, "Mission" + std::to_string(index + 1), {0.5f, 0.5f},
                                     at, size, Color::White());
    SceneObject& o = frame.GetSceneObject();
    MakeImage(o, "Face", {0.5f, 0.5f}, {0.0f, 0.0f}, size - Vector2{16.0f, 16.0f}, kMissionFace)
        .raycastTarget = false;
    MakeText(o, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, size, 64, std::to_string(index + 1));
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &frame;
    return button;
}

void BuildMissionsScreen(SceneObject& canvas, const LevelData& levels, SceneLoader& loader,
                         MenuScene& menu) {
    BackButtonNavigationElement& screen = MakeBackScreen(canvas, "MissionsScreen", "menuMissions");
    screen.openButtons.push_back(menu.playButton);
    auto& row = screen.GetSceneObject().AddComponent<LevelController>();
    row.playButton = menu.playButton;
    row.sceneLoader = &loader;
    const int count = levels.Count();
    const int columns = MissionColumns(count);
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int line = i / columns;
        const Vector2 at{
            (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * 250.0f,
            (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(line)) * 200.0f - 40.0f};
        engine::Button& button = MakeMissionButton(*screen.element, i, at);
        row.startLevelButtons.emplace_back(&button);
        menu.missionButtons.emplace_back(&button);
    }
    menu.levels = &row;
    menu.missionsScreen = &screen;
}

// One line of the settings screen: its name, the two arrows and the value between them.
struct SettingLine {
    engine::Button* left;
    engine::Button* right;
    engine::Text* value;
};
SettingLine MakeSettingLine(SceneObject& panel, const std::string& name, const char* labelKey,
                            float y) {
    engine::Text& label =
        MakeText(panel, name, {0.5f, 0.5f}, {-420.0f, y}, {400, 100}, 56, Text(labelKey));
    label.alignment = engine::TextAnchor::MiddleRight;
    SettingLine line;
    line.left = &MakeButton(panel, name + "Left", {0.5f, 0.5f}, {-110.0f, y}, {110, 110}, "<");
    line.value = &MakeText(panel, name + "Value", {0.5f, 0.5f}, {140.0f, y}, {360, 100}, 56);
    line.right = &MakeButton(panel, name + "Right", {0.5f, 0.5f}, {390.0f, y}, {110, 110}, ">");
    return line;
}

void BuildSettingsScreen(SceneObject& canvas, MenuScene& menu) {
    BackButtonNavigationElement& screen = MakeBackScreen(canvas, "SettingsScreen", "menuSettings");
    screen.openButtons.push_back(menu.settingsButton);
    // On the holder, which is active from the start: the stored quality and sound state are
    // applied when the menu starts, not only when the screen is first opened.
    SceneObject& holder = screen.GetSceneObject();
    const SettingLine quality = MakeSettingLine(*screen.element, "Graphics", "menuGraphics", 90);
    auto& graphics = holder.AddComponent<GraphicSettingsController>();
    graphics.moveLeftButton = quality.left;
    graphics.moveRightButton = quality.right;
    graphics.textCurrentQuailty = quality.value;
    const SettingLine sound = MakeSettingLine(*screen.element, "Sound", "menuSound", -90);
    auto& soundSettings = holder.AddComponent<SoundSettings>();
    soundSettings.moveLeftButton = sound.left;
    soundSettings.moveRightButton = sound.right;
    soundSettings.textCurrentState = sound.value;
    menu.graphics = &graphics;
    menu.sound = &soundSettings;
    menu.settingsScreen = &screen;
}

// The hub and its three looks screens; LooksScreens fills them.
void BuildCustomizationScreens(engine::Scene& scene, SceneObject& canvas, MenuScene& menu) {
    BackButtonNavigationElement& hub =
        MakeBackScreen(canvas, "CustomizationScreen", "menuCustomize");
    hub.openButtons.push_back(menu.customizeButton);
    const Vector2 size{460, 120};
    menu.skinsButton =
        &MakeButton(*hub.element, "Skins", {0.5f, 0.5f}, {0.0f, 150.0f}, size, Text("menuSkins"));
    menu.hatsButton =
        &MakeButton(*hub.element, "Hats", {0.5f, 0.5f}, {0.0f, 0.0f}, size, Text("menuHats"));
    menu.bodyButton =
        &MakeButton(*hub.element, "Body", {0.5f, 0.5f}, {0.0f, -150.0f}, size, Text("menuBody"));
    menu.customizationScreen = &hub;
    BackButtonNavigationElement& skins = MakeBackScreen(canvas, "SkinsScreen", "menuSkins");
    skins.openButtons.push_back(menu.skinsButton);
    BackButtonNavigationElement& hats = MakeBackScreen(canvas, "HatsScreen", "menuHats");
    hats.openButtons.push_back(menu.hatsButton);
    BackButtonNavigationElement& body = MakeBackScreen(canvas, "BodyScreen", "menuBody");
    body.openButtons.push_back(menu.bodyButton);
    menu.skinsScreen = &skins;
    menu.hatsScreen = &hats;
    menu.bodyScreen = &body;
    menu.looks = BuildLooksScreens(scene, canvas, skins, hats, body);
}

void BuildUpgradeShop(SceneObject& canvas, GameTimeController& time, bool videos, MenuScene& menu) {
    auto& shop = canvas.AddComponent<UpgradeController>();
    SceneObject& panel = MakePanel(canvas, "UpgradeShop");
    MakeFill(panel, "Shade", Color{0.05f, 0.07f, 0.12f, 0.97f});
    MakeText(panel, "Title", {0.5f, 1.0f}, {0.0f, -35.0f}, {1000, 110}, 76, Text("menuUpgrades"));
    shop.moneyText = &MakeCoinCount(panel, {0.0f, 1.0f}, {50.0f, -40.0f});

    SceneObject& cards = panel.CreateChild("Cards");
    engine::RectTransform::Require(cards).PlaceAt({0.5f, 0.5f}, {0.0f, 0.0f}, {1840, 780});
    auto& layout = cards.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 24.0f;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    shop.container = &cards.GetTransform();
    shop.upgradePrefab = engine::Engine::Current().Templates().Find(kUpgradeRowTemplate);

    shop.reward = &MakeRewardButton(panel, {0.5f, 0.0f}, {0.0f, 30.0f}, videos);
    shop.closeButton = &MakeButton(panel, "Close", {1.0f, 1.0f}, {-50.0f, -40.0f}, {110, 110}, "X");
    shop.openButton = menu.upgradesButton;
    shop.upgradeGameobject = &panel;
    shop.time = &time;
    panel.SetActive(false);
    menu.upgrades = &shop;
}

}  // namespace

void RegisterMenuTemplates() {
    engine::TemplateRegistry& templates = engine::Engine::Current().Templates();
    if (!templates.Find(kUpgradeLevelMarkerTemplate)) RegisterUpgradeLevelMarkerTemplate(templates);
    if (!templates.Find(kUpgradeRowTemplate)) RegisterUpgradeRowTemplate(templates);
}

MenuScene BuildMenuScene(engine::Scene& scene, const MenuSceneOptions& options) {
    engine::BuildScope build;
    MenuScene menu;
    menu.gameData = BootGame(scene);
    if (!menu.gameData) {
        SceneObject& canvas = scene.CreateObject("Menu Canvas");
        ui::MakeCanvas(canvas);
        MakeText(canvas, "Error", {0.5f, 0.5f}, {0.0f, 0.0f}, {1800, 200}, 48,
                 "The game's data could not be loaded; see the log.");
        return {};
    }
    RegisterMenuTemplates();
    AddUpgradeIcons(*menu.gameData->upgradeData, engine::UiSystem::Get().Textures());
    const bool videos = EnsureAdController(scene, options.adNetwork);

    auto& time = scene.CreateObject("GameTimeController").AddComponent<GameTimeController>();
    menu.time = &time;
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.GetTransform().SetPosition({0.0f, 1.0f, -4.0f});
    auto& mainCamera = camera.AddComponent<engine::Camera>();
    mainCamera.backgroundColor = kBackdrop;
    mainCamera.cullingMask &= ~engine::LayerMask::Bit(kLooksPreviewLayer);

    SceneObject& canvas = scene.CreateObject("Menu Canvas");
    ui::MakeCanvas(canvas);
    MakeFill(canvas, "Backdrop", kBackdrop).raycastTarget = false;

    // Screens first, overlays after them so they draw on top: the upgrade shop, the prize
    // window, the loading screen.
    auto& loader = canvas.AddComponent<SceneLoader>();
    menu.sceneLoader = &loader;
    BuildMainScreen(canvas, videos, menu);
    BuildMissionsScreen(canvas, *menu.gameData->levelData, loader, menu);
    BuildSettingsScreen(canvas, menu);
    BuildCustomizationScreens(scene, canvas, menu);
    BuildUpgradeShop(canvas, time, videos, menu);
    BuildFreePrize(*menu.mainScreen, canvas, menu);
    BuildLoadingScreen(canvas, loader);

    auto& backKey = canvas.AddComponent<MenuBackKey>();
    backKey.overlayCloseButtons = {menu.freePrize->closePrizeMenuButton,
                                   menu.upgrades->closeButton};
    menu.backKey = &backKey;

    // Last, so every screen exists when it looks for them.
    auto& navigation = scene.CreateObject("Navigation").AddComponent<NavigationController>();
    navigation.startElement = menu.mainScreen;
    menu.navigation = &navigation;
    return menu;
}

}  // namespace vantry::scenes
