#include "scenes/menu/MenuScene.h"

#include <algorithm>
#include <string>

#include "ad/AdController.h"
#include "ad/AskConsentAgain.h"
#include "ad/ButtonInterractibleAnimation.h"
#include "ad/OpenGDPRSettings.h"
#include "ad/OpenURL.h"
#include "ad/RateApp.h"
#include "ad/RewardVideoButton.h"
#include "ad/SetInactiveForAMAZON.h"
#include "ad/ShareRefs.h"
#include "ad/WEB_DisableGameobject.h"
#include "data/GameData.h"
#include "data/MoneyTextRefresh.h"
#include "data/SaveData.h"
#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Browser.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DeviceHint.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMessage.h"
#include "game/GameTimeController.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/ConfirmWindow.h"
#include "menu/ControlsMenu.h"
#include "menu/FreePrizeManager.h"
#include "menu/LevelButtonState.h"
#include "menu/MenuBackKey.h"
#include "menu/NavigationController.h"
#include "menu/NavigationElement.h"
#include "menu/RewardController.h"
#include "menu/SaveLoadNotice.h"
#include "menu/UpgradeController.h"
#include "menu/UpgradeData.h"
#include "scenes/ad/AdRig.h"
#include "scenes/ad/ConsentTemplates.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/menu/ControlsScreen.h"
#include "scenes/menu/LooksScreens.h"
#include "scenes/menu/MenuTemplates.h"
#include "scenes/menu/UpgradeIcons.h"
#include "scenes/ui/LoadingScreen.h"
#include "scenes/ui/MessageWindow.h"
#include "scenes/ui/Pictures.h"
#include "scenes/ui/UiKit.h"
#include "utils/ControlsSettings.h"
#include "utils/GraphicSettingsController.h"
#include "utils/SoundSettings.h"
#include "utils/TextSizeSettings.h"

namespace vantry::scenes {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using ui::MakeButton;
using ui::MakeFill;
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
const Color kMissionFace{0.2f, 0.35f, 0.6f, 1.0f};
const Color kPanel{0.95f, 0.93f, 0.88f, 1.0f};
constexpr const char* kSiteAddress = "https://www.vantry.org/";
// The canvas's reference while the screen is taller than wide: the wide one turned upright.
const Vector2 kPortraitReference{1080.0f, 1920.0f};

std::string Text(const char* key) {
    return engine::Localization::Get(key);
}

// The line of help along the bottom of a screen, naming the keys of the device in use; as wide
// as the screen less a margin, whichever way up it is.
engine::Text& MakeHint(SceneObject& panel, const char* key) {
    engine::Text& line = MakeText(panel, "Hint", {0.5f, 0.0f}, {0.0f, 45.0f}, {1800, 60}, 36, "",
                                  Color{0.8f, 0.84f, 0.92f, 1.0f});
    engine::RectTransform::Require(line.GetSceneObject())
        .SetLayout({0.0f, 0.0f}, {1.0f, 0.0f}, {-120.0f, 60.0f}, {0.0f, 45.0f});
    line.GetSceneObject().AddComponent<engine::DeviceHint>().key = key;
    return line;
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
    MakeHint(*screen.element, "menuHint");
    return screen;
}

engine::Text& MakeCoinCount(SceneObject& parent, const Vector2& anchor, const Vector2& at) {
    ui::MakePicture(parent, "Coin", anchor, at - Vector2{0.0f, 8.0f}, {64, 64}, ui::Picture::Coin);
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

// The widget sits on the main screen's panel; the manager sits on the screen's holder, which
// stays active, so the hourly timer goes on while other screens are shown.
void BuildFreePrize(NavigationElement& mainScreen, SceneObject& canvas, MenuScene& menu) {
    auto& prize = mainScreen.GetSceneObject().AddComponent<FreePrizeManager>();
    SceneObject& widget = mainScreen.element->CreateChild("FreePrize");
    engine::RectTransform::Require(widget).PlaceAt({1.0f, 0.5f}, {-60.0f, 160.0f}, {360, 560});
    MakeText(widget, "Title", {0.5f, 1.0f}, {0.0f, -10.0f}, {360, 60}, 40, Text("menuFreePrize"));
    // The dial fills round as the hour passes, the gift with it.
    auto makeFill = [](engine::Image& fill) {
        fill.type = engine::ImageType::Filled;
        fill.fillMethod = engine::FillMethod::Radial360;
        fill.raycastTarget = false;
        return &fill;
    };
    prize.imageBackground = makeFill(MakeImage(widget, "Background", {0.5f, 0.5f}, {0.0f, 50.0f},
                                               {280, 280}, Color{0.35f, 0.25f, 0.05f, 1.0f}));
    prize.imageBackground->sprite = &ui::PictureSprite(ui::Picture::Dial);
    prize.freePrizeIcon = makeFill(ui::MakePicture(widget, "Icon", {0.5f, 0.5f}, {0.0f, 50.0f},
                                                   {190, 190}, ui::Picture::Gift));
    prize.timeRewardText =
        &MakeText(widget, "TimeLeft", {0.5f, 0.0f}, {0.0f, 120.0f}, {340, 60}, 44);
    prize.getRewardButton =
        &MakeButton(widget, "Take", {0.5f, 0.0f}, {0.0f, 10.0f}, {280, 100}, Text("menuTakePrize"));

    // The window with the amount won, over the screens and the upgrade shop.
    SceneObject& window = MakePanel(canvas, "PrizeWindow");
    window.AddComponent<engine::ModalScreen>();
    MakeFill(window, "Shade", kShade);
    MakeHint(window, "menuHint");
    ui::MakeWindowPanel(window, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {760, 520}, kPanel);
    MakeText(window, "Title", {0.5f, 0.5f}, {0.0f, 160.0f}, {700, 90}, 60, Text("menuPrizeWon"))
        .color = Color::Black();
    ui::MakePicture(window, "Coin", {0.5f, 0.5f}, {-110.0f, 10.0f}, {110, 110}, ui::Picture::Coin);
    prize.prizeText = &MakeText(window, "Amount", {0.5f, 0.5f}, {70.0f, 10.0f}, {260, 140}, 110);
    prize.prizeText->color = Color::Black();
    prize.closePrizeMenuButton =
        &MakeButton(window, "Close", {0.5f, 0.5f}, {0.0f, -170.0f}, {300, 110}, Text("menuOk"));
    window.SetActive(false);
    prize.rewardObject = &window;
    prize.closePrizeMenuButton->defaultFocus = true;
    menu.freePrize = &prize;
}

void BuildMainScreen(SceneObject& canvas, bool videos, MenuScene& menu) {
    auto& screen = MakeScreen<NavigationElement>(canvas, "MainScreen");
    SceneObject& panel = *screen.element;
    MakeText(panel, "Title", {0.5f, 1.0f}, {0.0f, -50.0f}, {1200, 170}, 120, "VANTRY");
    engine::Text& money = MakeCoinCount(panel, {0.0f, 1.0f}, {50.0f, -40.0f});
    auto& refresh = money.GetSceneObject().AddComponent<MoneyTextRefresh>();
    refresh.moneyText = &money;
    menu.moneyText = &refresh;

    // One column down the middle; Quit last, only where the program can end itself.
    const Vector2 size{540, 110};
    float y = 190.0f;
    auto next = [&](const std::string& name, const char* key) {
        engine::Button& b = MakeButton(panel, name, {0.5f, 0.5f}, {0.0f, y}, size, Text(key));
        y -= 135.0f;
        return &b;
    };
    menu.playButton = next("Play", "menuPlay");
    menu.playButton->defaultFocus = true;
    menu.upgradesButton = next("Upgrades", "menuUpgrades");
    menu.customizeButton = next("Customize", "menuCustomize");
    menu.settingsButton = next("Settings", "menuSettings");
    if (engine::BuildInfo::CanQuit()) menu.quitButton = next("Quit", "menuQuit");
    MakeHint(panel, menu.quitButton ? "menuHintMain" : "menuHintMove");

    RewardVideoButton& reward = MakeRewardButton(panel, {1.0f, 0.5f}, {-60.0f, -270.0f}, videos);
    menu.rewardButton = &reward;
    auto& payout = reward.GetSceneObject().AddComponent<RewardController>();
    payout.button = &reward;
    menu.reward = &payout;
    menu.mainScreen = &screen;
}

// A question over everything else: a modal shade that keeps the pointer and the keys from what
// is behind (its hint line too: the question's own says what the keys do here), a panel with
// the question, and the two answers, the safe one first.
ConfirmWindow& BuildConfirmWindow(SceneObject& canvas, const std::string& name,
                                  const engine::Ref<engine::Button>& openButton,
                                  const char* questionKey, const char* confirmKey,
                                  const char* cancelKey) {
    SceneObject& holder = MakePanel(canvas, name);
    auto& confirm = holder.AddComponent<ConfirmWindow>();
    SceneObject& window = MakePanel(holder, "Window");
    window.AddComponent<engine::ModalScreen>();
    MakeFill(window, "Shade", kShade);
    MakeHint(window, "menuHint");
    ui::MakeWindowPanel(window, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {980, 460}, kPanel);
    engine::Text& question = MakeText(window, "Question", {0.5f, 0.5f}, {0.0f, 90.0f}, {900, 220},
                                      56, Text(questionKey));
    question.color = Color::Black();
    confirm.cancelButton = &MakeButton(window, "Cancel", {0.5f, 0.5f}, {-230.0f, -130.0f},
                                       {400, 110}, Text(cancelKey));
    confirm.cancelButton->defaultFocus = true;
    confirm.confirmButton = &MakeButton(window, "Confirm", {0.5f, 0.5f}, {230.0f, -130.0f},
                                        {400, 110}, Text(confirmKey));
    confirm.openButton = openButton;
    confirm.window = &window;
    window.SetActive(false);
    return confirm;
}

// A mission button: a frame (its image, which the mission row colours) around a face in the
// colour of the mission's state, with the mission's number on it, a padlock and the word
// "locked" while it is locked, a tick once it is won.
engine::Button& MakeMissionButton(SceneObject& parent, int index, const Vector2& at) {
    const Vector2 size{190, 150};
    engine::Image& frame = MakeImage(parent, "Mission" + std::to_string(index + 1), {0.5f, 0.5f},
                                     at, size, Color::White());
    SceneObject& o = frame.GetSceneObject();
    engine::Image& face = MakeImage(o, "Face", {0.5f, 0.5f}, {0.0f, 0.0f},
                                    size - Vector2{16.0f, 16.0f}, kMissionFace);
    face.raycastTarget = false;
    MakeText(o, "Text", {0.5f, 0.5f}, {0.0f, 8.0f}, size, 64, std::to_string(index + 1));
    engine::Button& button = ui::AddButton(frame);
    auto& state = o.AddComponent<LevelButtonState>();
    state.levelIndex = index;
    state.button = &button;
    state.face = &face;
    ui::MakePicture(o, "Lock", {0.5f, 0.5f}, {70.0f, 48.0f}, {44, 44}, ui::Picture::Padlock);
    state.lockIcon = o.FindChild("Lock");
    engine::Text& tick = MakeText(o, "Tick", {0.5f, 0.5f}, {66.0f, 46.0f}, {56, 56}, 48, "\u2713");
    tick.color = Color{0.75f, 1.0f, 0.75f, 1.0f};
    state.tick = &tick.GetSceneObject();
    state.stateText = &MakeText(o, "State", {0.5f, 0.5f}, {0.0f, -48.0f}, {180, 40}, 28);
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
            (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * 230.0f,
            (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(line)) * 200.0f - 40.0f};
        engine::Button& button = MakeMissionButton(*screen.element, i, at);
        row.startLevelButtons.emplace_back(&button);
        menu.missionButtons.emplace_back(&button);
    }
    menu.levels = &row;
    menu.missionsScreen = &screen;
}

// The settings screen is a column of rows from the top down; a new setting is one more row.
constexpr float kSettingsTop = 325.0f;
constexpr float kSettingsRow = 117.0f;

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
    line.left = &MakeButton(panel, name + "Left", {0.5f, 0.5f}, {-110.0f, y}, {100, 100}, "<");
    line.value = &MakeText(panel, name + "Value", {0.5f, 0.5f}, {140.0f, y}, {360, 100}, 56);
    line.right = &MakeButton(panel, name + "Right", {0.5f, 0.5f}, {390.0f, y}, {100, 100}, ">");
    return line;
}

// A row of buttons centred on the screen, `width` each with a gap between.
std::vector<engine::Button*> MakeButtonRow(
    SceneObject& panel, const std::string& name, float y,
    const std::vector<std::pair<std::string, std::string>>& buttons, float width) {
    SceneObject& row = MakePanel(panel, name);
    std::vector<engine::Button*> made;
    const float step = width + 30.0f;
    float x = -step * static_cast<float>(buttons.size() - 1) * 0.5f;
    for (const auto& [buttonName, label] : buttons) {
        made.push_back(&MakeButton(row, buttonName, {0.5f, 0.5f}, {x, y}, {width, 100}, label));
        x += step;
    }
    return made;
}

// The links out of the game: the consent question again and the advertising partner's privacy
// policy (always), and rating, sharing and the game's site as the store build allows.
void BuildOutsideLinks(SceneObject& panel, SceneObject& holder, float privacyY, float linksY,
                       MenuScene& menu) {
    const std::vector<engine::Button*> privacy =
        MakeButtonRow(panel, "PrivacyRow", privacyY,
                      {{"AdvertChoices", Text("menuAdvertChoices")},
                       {"PrivacyPolicy", Text("menuPrivacyPolicy")}},
                      520.0f);
    auto& consent = holder.AddComponent<OpenGDPRSettings>();
    consent.GDPRConsentWindowWithRestartWindow =
        engine::Engine::Current().Templates().Find(kConsentSettingsWindowTemplate);
    consent.openGDPRSettingsButton = privacy[0];
    menu.consentButton = privacy[0];
    menu.privacyPolicyButton = privacy[1];
    // The network's own page, asked when pressed: the SDK may not be up while the menu builds.
    privacy[1]->onClick.AddListener(
        [] { engine::Browser::Open(engine::AdSdk::Current().PrivacyPolicyUrl()); });

    const std::vector<engine::Button*> links = MakeButtonRow(panel, "LinksRow", linksY,
                                                             {{"Rate", Text("menuRate")},
                                                              {"Twitter", "Twitter"},
                                                              {"Facebook", "Facebook"},
                                                              {"VK", "VK"},
                                                              {"Site", Text("menuSite")}},
                                                             250.0f);
    // A web portal's page keeps its players: no way out to stores or other sites.
    links[0]->GetSceneObject().Parent()->AddComponent<WEB_DisableGameobject>();
    // Rating opens the phone store's page, which the Amazon store build has no use for.
    links[0]->GetSceneObject().AddComponent<RateApp>();
    links[0]->GetSceneObject().AddComponent<SetInactiveForAMAZON>();
    auto& share = holder.AddComponent<ShareRefs>();
    share.title = "Vantry";
    share.twitterButton = links[1];
    share.facebookButton = links[2];
    share.vkButton = links[3];
    auto& site = links[4]->GetSceneObject().AddComponent<OpenURL>();
    site.url = kSiteAddress;
    site.button = links[4];
    menu.linkButtons = {links.begin(), links.end()};
}

void BuildSettingsScreen(SceneObject& canvas, MenuScene& menu) {
    BackButtonNavigationElement& screen = MakeBackScreen(canvas, "SettingsScreen", "menuSettings");
    screen.openButtons.push_back(menu.settingsButton);
    // On the holder, which is active from the start: the stored quality and sound state are
    // applied when the menu starts, not only when the screen is first opened.
    SceneObject& holder = screen.GetSceneObject();
    SceneObject& panel = *screen.element;
    float y = kSettingsTop;
    const SettingLine quality = MakeSettingLine(panel, "Graphics", "menuGraphics", y);
    auto& graphics = holder.AddComponent<GraphicSettingsController>();
    graphics.moveLeftButton = quality.left;
    graphics.moveRightButton = quality.right;
    graphics.textCurrentQuailty = quality.value;
    quality.right->defaultFocus = true;
    y -= kSettingsRow;
    const SettingLine sound = MakeSettingLine(panel, "Sound", "menuSound", y);
    auto& soundSettings = holder.AddComponent<SoundSettings>();
    soundSettings.moveLeftButton = sound.left;
    soundSettings.moveRightButton = sound.right;
    soundSettings.textCurrentState = sound.value;
    y -= kSettingsRow;
    const SettingLine textSize = MakeSettingLine(panel, "TextSize", "menuTextSize", y);
    auto& textSizeSettings = holder.AddComponent<TextSizeSettings>();
    textSizeSettings.moveLeftButton = textSize.left;
    textSizeSettings.moveRightButton = textSize.right;
    textSizeSettings.textCurrentSize = textSize.value;
    y -= kSettingsRow;
    // Named like a setting line, its button across the arrows and the value, so the focus
    // comes down onto it from either arrow.
    MakeText(panel, "ControlsCaption", {0.5f, 0.5f}, {-420.0f, y}, {400, 100}, 56,
             Text("menuControls"))
        .alignment = engine::TextAnchor::MiddleRight;
    menu.controlsButton =
        &MakeButton(panel, "Controls", {0.5f, 0.5f}, {140.0f, y}, {610, 100}, Text("menuRemap"));
    BackButtonNavigationElement& controls =
        MakeBackScreen(canvas, "ControlsScreen", "menuControls");
    controls.openButtons.push_back(menu.controlsButton);
    menu.controls = &FillControlsScreen(controls);
    menu.controlsScreen = &controls;
    y -= kSettingsRow;
    const float privacyY = y;
    y -= kSettingsRow;
    BuildOutsideLinks(panel, holder, privacyY, y, menu);
    y -= kSettingsRow;
    menu.clearDataButton =
        &MakeButton(panel, "ClearData", {0.5f, 0.5f}, {0.0f, y}, {520, 100}, Text("menuClearData"));
    menu.graphics = &graphics;
    menu.sound = &soundSettings;
    menu.textSize = &textSizeSettings;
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

    // At the top beside the close button: the cards fill the screen down to the hint line.
    shop.reward = &MakeRewardButton(panel, {1.0f, 1.0f}, {-190.0f, -40.0f}, videos);
    shop.closeButton = &MakeButton(panel, "Close", {1.0f, 1.0f}, {-50.0f, -40.0f}, {110, 110}, "X");
    MakeHint(panel, "menuHint");
    shop.openButton = menu.upgradesButton;
    shop.upgradeGameobject = &panel;
    shop.time = &time;
    panel.SetActive(false);
    menu.upgrades = &shop;
}

// A screen taller than wide (a phone held upright, a narrow browser window): the canvas is laid
// out on an upright reference (kPortraitReference), the main screen's column with the prize
// and the video under it and the mission grid (four across) fill its height, and the screens
// made for a wide window are fitted to its width whole.
void ArrangeForPortrait(SceneObject& canvas, const MenuScene& menu) {
    auto& layout = canvas.AddComponent<engine::OrientationLayout>();
    const auto place = [&](SceneObject* o, const Vector2& offset, const Vector2& size) {
        if (o)
            layout.AddPortraitPlace(engine::RectTransform::Require(*o),
                                    {{0.5f, 0.5f}, offset, size});
    };
    const engine::Ref<engine::Button> column[] = {menu.playButton, menu.upgradesButton,
                                                  menu.customizeButton, menu.settingsButton,
                                                  menu.quitButton};
    float y = 560.0f;
    for (const engine::Ref<engine::Button>& b : column) {
        if (!b) continue;
        place(&b->GetSceneObject(), {0.0f, y}, {540, 110});
        y -= 135.0f;
    }
    place(menu.mainScreen->element->FindChild("FreePrize"), {-220.0f, -380.0f}, {360, 560});
    place(&menu.rewardButton->GetSceneObject(), {230.0f, -610.0f}, {420, 110});

    constexpr int kColumns = 4;
    const int count = static_cast<int>(menu.missionButtons.size());
    const int rows = (count + kColumns - 1) / kColumns;
    for (int i = 0; i < count; ++i) {
        const float column = static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f;
        const float line = static_cast<float>(rows - 1) * 0.5f - static_cast<float>(i / kColumns);
        place(&menu.missionButtons[static_cast<std::size_t>(i)]->GetSceneObject(),
              {column * 230.0f, line * 200.0f - 40.0f}, {190, 150});
    }

    const auto fit = [&](SceneObject* o, float width) {
        if (o) layout.AddPortraitFit(engine::RectTransform::Require(*o), width);
    };
    // The settings' rows spread down the height.
    if (menu.settingsScreen->element)
        layout.AddPortraitFit(engine::RectTransform::Require(*menu.settingsScreen->element),
                              1440.0f, 1.8f);
    for (const engine::Ref<BackButtonNavigationElement>& screen :
         {menu.controlsScreen, menu.skinsScreen, menu.hatsScreen, menu.bodyScreen}) {
        fit(screen->element.Get(), 1920.0f);
    }
    fit(menu.upgrades->upgradeGameobject.Get(), 1920.0f);
    fit(menu.message->messageObject.Get(), 1200.0f);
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
                 Text("menuDataError"));
        return {};
    }
    RegisterMenuTemplates();
    // The settings screen reopens the consent question with the settings dialog.
    RegisterConsentTemplates(engine::Engine::Current().Templates());
    AddUpgradeIcons(*menu.gameData->upgradeData, engine::UiSystem::Get().Textures());
    // The one facade of the run (made here on a first start, the surviving one after a
    // mission), so the rewarded-video buttons subscribe to the network that will pay them.
    const bool facadeWasRunning = static_cast<bool>(AdController::Instance());
    const engine::Ref<AdController> ads = EnsureAdController(scene, options.adNetwork);
    const bool videos = ads && ads->ad;

    auto& time = scene.CreateObject("GameTimeController").AddComponent<GameTimeController>();
    menu.time = &time;
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.GetTransform().SetPosition({0.0f, 1.0f, -4.0f});
    auto& mainCamera = camera.AddComponent<engine::Camera>();
    mainCamera.backgroundColor = kBackdrop;
    mainCamera.cullingMask &= ~engine::LayerMask::Bit(kLooksPreviewLayer);

    SceneObject& canvas = scene.CreateObject("Menu Canvas");
    ui::MakeCanvas(canvas).portraitReferenceResolution = kPortraitReference;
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
    menu.clearDataWindow =
        &BuildConfirmWindow(canvas, "ClearDataWindow", menu.clearDataButton, "menuClearDataAsk",
                            "menuClearDataYes", "menuClearDataNo");
    menu.clearDataWindow->onConfirm.AddPersistent([loader = engine::Ref<SceneLoader>(&loader)] {
        // Everything as on a first start: the save and the settings gone, their defaults
        // applied, and the menu built afresh from them (the consent question comes back too).
        GameData::Instance()->saveData->ClearData();
        SoundSettings::ApplyStored();
        GraphicSettingsController::ApplyStored();
        ControlsSettings::ApplyStored();
        TextSizeSettings::ApplyStored();
        loader->Load(kMenuScene);
    });
    if (menu.quitButton) {
        menu.quitWindow = &BuildConfirmWindow(canvas, "QuitWindow", menu.quitButton, "menuQuitAsk",
                                              "menuQuitYes", "menuQuitNo");
        // As closing the window does: the save is written on the way out.
        menu.quitWindow->onConfirm.AddPersistent([] { engine::Engine::Current().Quit(); });
    }
    menu.message = &ui::BuildMessageWindow(canvas, time, false);
    canvas.AddComponent<SaveLoadNotice>().message = menu.message;
    ui::BuildLoadingScreen(canvas, loader);

    auto& backKey = canvas.AddComponent<MenuBackKey>();
    // The message window closes by its own back key (BuildMessageWindow).
    backKey.overlayCloseButtons = {menu.controls->cancelButton, menu.clearDataWindow->cancelButton,
                                   menu.freePrize->closePrizeMenuButton,
                                   menu.upgrades->closeButton};
    if (menu.quitWindow)
        backKey.overlayCloseButtons.insert(backKey.overlayCloseButtons.begin(),
                                           menu.quitWindow->cancelButton);
    // Back on the main screen, with nothing to go back to: the question whether to quit.
    backKey.lastButton = menu.quitButton;
    menu.backKey = &backKey;
    // A facade that was running before this menu (back from a mission, or after the data was
    // cleared) asked already; it asks again only if the answer is gone.
    if (facadeWasRunning) scene.CreateObject("ConsentCheck").AddComponent<AskConsentAgain>();

    ArrangeForPortrait(canvas, menu);

    // Last, so every screen exists when it looks for them.
    auto& navigation = scene.CreateObject("Navigation").AddComponent<NavigationController>();
    navigation.startElement = menu.mainScreen;
    menu.navigation = &navigation;
    return menu;
}

}  // namespace vantry::scenes
