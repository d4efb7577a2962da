#pragma once

#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "scenes/menu/MenuScene.h"
#include "support/EngineFixture.h"
#include "support/FakeAdNetwork.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace vantry {

class MoneyData;
class UpgradeData;

}  // namespace vantry

namespace vantry::test {

// The upgrade catalogue the menu tests use instead of assets/ one: the five upgrades the hero
// reads, "lifeUpgradeName" first at 100 coins a level with three levels.
inline constexpr const char* kTestUpgrades = R"({"upgrades": [
  {"name": "lifeUpgradeName", "description": "lifeUpgradeDescription", "sprite": {"texture": "ui/upgrades"}, "maxUpgradeLevel": 3, "startPrice": 100},
  {"name": "timeUpgrName", "description": "timeUpgrDescription", "sprite": {"texture": "ui/upgrades"}, "maxUpgradeLevel": 5, "startPrice": 120},
  {"name": "steelSnoutUpgrName", "description": "steelSnoutUpgrDescription", "sprite": {"texture": "ui/upgrades"}, "maxUpgradeLevel": 5, "startPrice": 150},
  {"name": "greenBottleUpgrName", "description": "greenBottleUpgrDescription", "sprite": {"texture": "ui/upgrades"}, "maxUpgradeLevel": 4, "startPrice": 150},
  {"name": "yellowBottleUpgrName", "description": "yellowBottleUpgrDescription", "sprite": {"texture": "ui/upgrades"}, "maxUpgradeLevel": 3, "startPrice": 250}
]})";

// The menu scene in a headless engine, with a scripted ad network, the back key on a scripted
// input, the upgrade catalogue above and the save file in the test's own data folder (so a
// first run). Build() makes the scene; the first frame is the test's.
class MenuTest : public EngineTest {
protected:
    MenuTest();
    ~MenuTest() override;

    // `withNetwork` false builds the menu as the game does before an advertising network exists.
    void Build(bool withNetwork = true);
    // Registers "menu" as a scene built with the scripted network, so it can be loaded again,
    // and loads it: the first frame is run.
    void RegisterMenu();
    // Presses and releases a button through the pointer dispatch, at its centre.
    void Click(engine::Button& button);
    // One press of the back key ("Cancel"), a frame down and a frame up.
    void PressBack();
    // Times "File saved at" was logged since the start of the test.
    int Saves() const;

    MoneyData& Money();
    UpgradeData& Upgrades();
    // Whether a screen's panel is shown.
    static bool Shown(const engine::Ref<engine::SceneObject>& panel);
    // The names of the back stack, bottom first.
    static std::vector<std::string> Stack();

    scenes::MenuScene menu;
    FakeAdNetwork* ads = nullptr;
    engine::ScriptedInput& keys;
    engine::LogCapture log;
};

}  // namespace vantry::test
