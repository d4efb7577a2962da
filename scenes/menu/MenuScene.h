#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "scenes/menu/LooksScreens.h"

namespace engine {
class Scene;
class SceneObject;
class Button;
class Text;
}  // namespace engine

namespace vantry {

class GameData;
class IAdNetwork;
class NavigationController;
class NavigationElement;
class BackButtonNavigationElement;
class LevelController;
class SceneLoader;
class UpgradeController;
class FreePrizeManager;
class RewardController;
class RewardVideoButton;
class MoneyTextRefresh;
class GraphicSettingsController;
class SoundSettings;
class MenuBackKey;
class GameTimeController;
class ConfirmWindow;
class ControlsMenu;
class TextSizeSettings;
class GameMessage;

}  // namespace vantry

namespace vantry::scenes {

inline constexpr const char* kMenuScene = "menu";

// The main menu, as scene data: its screens and their buttons, for tests and for the parts that
// add to it later.
//
// Screens (NavigationElement, all closing the others and so on the back stack):
//   main           play, upgrades, looks, settings, quit (desktop only); money; the free prize;
//                  a rewarded video
//   missions       one button per catalogue mission (LevelController), back
//   settings       graphics quality, sound on/off and the text size; the controls; the
//                  consent question again and the privacy policy; rating, sharing and the site
//                  (as the store build allows); clearing every saved thing; back
//   controls       every action's keys and pad button, each a button that waits for the new
//                  one (ControlsMenu); reset; back
//   customization  skins, hats, body shape, back: the hub of the looks screens
//   skins / hats / body   the skin and hat shops and the body-shape sliders beside a picture of
//                  the menu's pig on its turntable, back (LooksScreens.h)
// Overlays, not on the back stack: the questions (quit? clear everything?), the upgrade shop
// (pauses the game while open), the prize window, the message window (what the load of a
// damaged save file did, on the run's first menu), the loading screen. The back key closes the
// topmost overlay, else goes back a screen, else (on the main screen) asks whether to quit.
struct MenuScene {
    engine::Ref<GameData> gameData;
    engine::Ref<NavigationController> navigation;
    engine::Ref<NavigationElement> mainScreen;
    engine::Ref<BackButtonNavigationElement> missionsScreen;
    engine::Ref<BackButtonNavigationElement> settingsScreen;
    engine::Ref<BackButtonNavigationElement> controlsScreen;
    engine::Ref<BackButtonNavigationElement> customizationScreen;
    engine::Ref<BackButtonNavigationElement> skinsScreen;
    engine::Ref<BackButtonNavigationElement> hatsScreen;
    engine::Ref<BackButtonNavigationElement> bodyScreen;

    // Main screen.
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> upgradesButton;
    engine::Ref<engine::Button> customizeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> quitButton;  // null where the program cannot end itself
    engine::Ref<ConfirmWindow> quitWindow;   // likewise
    engine::Ref<MoneyTextRefresh> moneyText;
    engine::Ref<FreePrizeManager> freePrize;
    engine::Ref<RewardController> reward;  // on the main screen's rewarded-video button
    engine::Ref<RewardVideoButton> rewardButton;
    // Customization hub.
    engine::Ref<engine::Button> skinsButton;
    engine::Ref<engine::Button> hatsButton;
    engine::Ref<engine::Button> bodyButton;
    // The looks screens' shops, body-shape panel, turntable and the menu's pig.
    LooksScreens looks;

    engine::Ref<LevelController> levels;
    std::vector<engine::Ref<engine::Button>> missionButtons;  // in catalogue order
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<UpgradeController> upgrades;
    engine::Ref<GraphicSettingsController> graphics;
    engine::Ref<SoundSettings> sound;
    engine::Ref<TextSizeSettings> textSize;
    engine::Ref<engine::Button> controlsButton;
    engine::Ref<ControlsMenu> controls;
    // Settings: the consent question again, the privacy policy, the links out (rate, Twitter,
    // Facebook, VK, site), and clearing every saved thing behind its question.
    engine::Ref<engine::Button> consentButton;
    engine::Ref<engine::Button> privacyPolicyButton;
    std::vector<engine::Ref<engine::Button>> linkButtons;
    engine::Ref<engine::Button> clearDataButton;
    engine::Ref<ConfirmWindow> clearDataWindow;
    engine::Ref<MenuBackKey> backKey;
    engine::Ref<GameTimeController> time;
    engine::Ref<GameMessage> message;
};

struct MenuSceneOptions {
    // The network the ad facade uses when the menu makes it (a test's scripted one); without
    // one it takes the mobile network. A facade that exists already is kept as it is.
    engine::Ref<IAdNetwork> adNetwork;
};

// Builds the menu in `scene`, booting the run's data first (BootGame). When the data cannot
// be loaded only a line of text saying so is shown and the result is empty.
MenuScene BuildMenuScene(engine::Scene& scene, const MenuSceneOptions& options = {});

// Registers the menu's templates (the upgrade shop's cards and level markers) once per engine.
void RegisterMenuTemplates();

}  // namespace vantry::scenes
