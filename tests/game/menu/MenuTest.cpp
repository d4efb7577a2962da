/*
 * Builds the menu scene inside a test and gives tests the means to drive and inspect it. The
 * constructor puts the screen size, the ad network and the upgrade catalogue in place, which
 * Build() and RegisterMenu() then rely on. Either one fills the menu member, the tests' handle on
 * the widgets. Money() and Upgrades() go through the GameData instance instead, so they need a
 * menu that has booted.
 */
#include "MenuTest.h"

#include <stdexcept>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "menu/NavigationController.h"
#include "menu/NavigationElement.h"
#include "menu/UpgradeCatalogue.h"
#include "scenes/boot/GameBoot.h"
#include "support/UiClicks.h"

namespace vantry::test {

MenuTest::MenuTest() : keys(InputService().AddSource<engine::ScriptedInput>()) {
    engine::UiSystem::Get().SetScreenSize({1920.0f, 1080.0f});
    ads = &GetEngine().Assets().Create<FakeAdNetwork>("ads");
    // In place of assets/ catalogue: the boot takes the one already in the store.
    UpgradeCatalogueResult r = UpgradeCatalogue::FromJson(
        kTestUpgrades, GetEngine().Assets(), std::string(scenes::kUpgradeCatalogueAsset));
    // GoogleTest's fatal assertions cannot be used in a constructor, so a bad catalogue is
    // reported by throwing.
    if (!r.catalogue) throw std::runtime_error("test upgrade catalogue rejected: " + r.error);
}

MenuTest::~MenuTest() {
    // A derived fixture may have installed a clock that reads its own members; it must not be
    // called once that fixture is gone.
    engine::Clock::ResetSource();
    engine::Time::SetTimeScale(1.0f);
}

void MenuTest::Build(bool withNetwork) {
    scenes::MenuSceneOptions options;
    if (withNetwork) options.adNetwork = ads;
    menu = scenes::BuildMenuScene(ActiveScene(), options);
    if (!menu.gameData) throw std::runtime_error("the menu could not boot the game's data");
}

void MenuTest::RegisterMenu() {
    // Runs on every load of the scene and refills the menu member, so widget handles copied from
    // an earlier load are out of date.
    GetEngine().Scenes().Register("menu", [this](engine::Scene& s) {
        scenes::MenuSceneOptions options;
        options.adNetwork = ads;
        menu = scenes::BuildMenuScene(s, options);
    });
    if (!GetEngine().Scenes().LoadSceneNow("menu")) throw std::runtime_error("no menu scene");
    StepFrames(1);
}

void MenuTest::Click(engine::Button& button) {
    ClickButton(button);
}

void MenuTest::PressBack() {
    keys.Press(engine::InputNames::Cancel);
    // The key needs a frame held and a frame released, so that a second call counts as a new
    // press.
    StepFrames(1);
    keys.Release(engine::InputNames::Cancel);
    StepFrames(1);
}

int MenuTest::Saves() const {
    // Saves are recognised by their log text, so rewording that message breaks the count.
    return log.Count(engine::Log::Level::Info, "File saved at");
}

MoneyData& MenuTest::Money() {
    return *GameData::Instance()->moneyData;
}

UpgradeData& MenuTest::Upgrades() {
    return *GameData::Instance()->upgradeData;
}

bool MenuTest::Shown(const engine::Ref<engine::SceneObject>& panel) {
    return panel->ActiveInHierarchy();
}

std::vector<std::string> MenuTest::Stack() {
    std::vector<std::string> names;
    // The stack is static and can still hold a reference to a destroyed screen, which is listed as
    // "(gone)".
    for (const auto& screen : NavigationController::elementCallStack)
        names.push_back(screen ? screen->Name() : "(gone)");
    return names;
}

}  // namespace vantry::test
