/*
 * Checks how the levels held in the upgrade catalogue become the hero's statistics. The fixture
 * builds a one-mission game, writes levels straight into the catalogue and compares speed, life,
 * jetpack time, score multiplier and attack with the expected values. PlayerUpgrades picks the
 * levels up on the mission's first frame and again whenever UpgradeController::Upgraded is raised,
 * so a test must bring about one of the two after changing a level. The last test reaches the same
 * result through a shop, with money and a save.
 */
#include <map>
#include <string>

#include "ad/RewardVideoButton.h"
#include "data/MoneyData.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/GameTimeController.h"
#include "menu/PlayerUpgrades.h"
#include "menu/UpgradeController.h"
#include "menu/UpgradeData.h"
#include "menu/UpgradeElement.h"
#include "scenes/menu/MenuScene.h"
#include "support/MissionFixture.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

// The hero of a played mission, whose template carries PlayerUpgrades, with the catalogue of
// assets/.
class HeroUpgradesTest : public MissionTest {
protected:
    void BuildMission() { Build(OneMission("LevelKill", R"("needKills": 3)")); }
    UpgradeData& Upgrades() { return *RunData().upgrades; }
    // Sets levels without paying and without raising the event. An upgrade that is not in the map
    // goes back to level 0, so one case does not leak into the next. A name the catalogue does not
    // have is ignored silently, so a misspelt one looks like level 0.
    void SetLevels(const std::map<std::string, int>& levels) {
        for (UpgradeData::UpgradeInfo& info : Upgrades()) {
            auto it = levels.find(info.Name());
            info.SetCurrentUpgradeLevel(it == levels.end() ? 0 : it->second);
        }
    }
    engine::LocomotionController& Animal() {
        return *rig.player->GetComponent<engine::LocomotionController>();
    }

    // The expected values below are written as plain braces, so the order of these fields matters.
    struct Stats {
        float speed, life, jetpack, multiplier, attack;
    };
    void ExpectStats(const Stats& s, const std::string& label) {
        SCOPED_TRACE(label);
        // Trot and run are expected to share one speed, which is why Stats holds a single number
        // for both.
        EXPECT_FLOAT_EQ(Animal().trotSpeed, s.speed);
        EXPECT_FLOAT_EQ(Animal().runSpeed, s.speed);
        EXPECT_FLOAT_EQ(rig.player->MaxHealth(), s.life);
        EXPECT_FLOAT_EQ(rig.player->Health(), s.life) << "a new maximum refills the life";
        EXPECT_FLOAT_EQ(rig.player->TimeJetpackEnabled(), s.jetpack);
        EXPECT_FLOAT_EQ(rig.state->scoresMultilplier, s.multiplier);
        EXPECT_FLOAT_EQ(Animal().attackStrength, s.attack);
    }
};

TEST_F(HeroUpgradesTest, AtLevelZeroTheHeroHasTheStartingStatistics) {
    BuildMission();
    ASSERT_NE(rig.player->GetComponent<PlayerUpgrades>(), nullptr);
    StepFrames(1);
    ExpectStats({3.0f, 20.0f, 15.0f, 1.0f, 1.0f}, "first frame");
}

TEST_F(HeroUpgradesTest, LevelsStoredBeforeTheMissionStartsAreInPlaceOnItsFirstFrame) {
    BuildMission();
    // No event is raised here, so the first frame alone has to apply the levels: 3.0 + 2 × 0.7 =
    // 4.4.
    SetLevels({{"greenBottleUpgrName", 2}});  // as the save file would have loaded them
    StepFrames(1);
    ExpectStats({4.4f, 20.0f, 15.0f, 1.0f, 1.0f}, "two green bottles");
}

TEST_F(HeroUpgradesTest, EveryUpgradeAddsItsOwnAmountPerLevel) {
    BuildMission();
    StepFrames(1);
    struct Case {
        std::map<std::string, int> levels;
        Stats expected;
    };
    // A level adds 0.7 speed, 2 life, 5 jetpack time, 5 multiplier or 1 attack to the starting
    // values. Three levels of life give 20 + 3 × 2 = 26 and two of time give 15 + 2 × 5 = 25. The
    // cases run one after another on the same hero, so they hold only if each result is worked out
    // from the starting values, not added to the previous one; the empty last case shows the
    // return to them.
    const Case cases[] = {
        {{{"greenBottleUpgrName", 2}}, {4.4f, 20.0f, 15.0f, 1.0f, 1.0f}},
        {{{"lifeUpgradeName", 3}}, {3.0f, 26.0f, 15.0f, 1.0f, 1.0f}},
        {{{"timeUpgrName", 2}}, {3.0f, 20.0f, 25.0f, 1.0f, 1.0f}},
        {{{"yellowBottleUpgrName", 1}}, {3.0f, 20.0f, 15.0f, 6.0f, 1.0f}},
        {{{"steelSnoutUpgrName", 4}}, {3.0f, 20.0f, 15.0f, 1.0f, 5.0f}},
        {{{"greenBottleUpgrName", 1},
          {"lifeUpgradeName", 1},
          {"timeUpgrName", 1},
          {"yellowBottleUpgrName", 1},
          {"steelSnoutUpgrName", 1}},
         {3.7f, 22.0f, 20.0f, 6.0f, 2.0f}},
        {{}, {3.0f, 20.0f, 15.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SetLevels(c.levels);
        // No frame is stepped before the comparison, so the new values must be in place when
        // Raise() returns.
        UpgradeController::Upgraded.Raise();  // what every purchase raises
        std::string label;
        for (const auto& [name, level] : c.levels)
            label += name + "=" + std::to_string(level) + " ";
        ExpectStats(c.expected, label);
    }
}

TEST_F(HeroUpgradesTest, ADisabledHeroNoLongerFollowsPurchases) {
    BuildMission();
    StepFrames(1);
    rig.player->GetComponent<PlayerUpgrades>()->SetEnabled(false);
    SetLevels({{"steelSnoutUpgrName", 2}});
    UpgradeController::Upgraded.Raise();
    // An enabled hero would have reached 1 + 2 = 3.
    EXPECT_FLOAT_EQ(Animal().attackStrength, 1.0f);
}

TEST_F(HeroUpgradesTest, AnUpgradeMissingFromTheCatalogueCountsAsLevelZero) {
    BuildMission();
    for (UpgradeData::UpgradeInfo& info : Upgrades()) {
        // Renamed before the first frame, since that is when the hero looks the upgrade up.
        if (info.Name() == "lifeUpgradeName") info.name = "renamed";
    }
    // Capturing starts after the build, so only warnings from the frame itself are counted.
    engine::LogCapture log;
    StepFrames(1);
    EXPECT_FLOAT_EQ(rig.player->MaxHealth(), 20.0f);
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "'lifeUpgradeName'"), 1);
}

// An upgrade shop in the mission scene: buying a level during play changes the hero at once
// and writes the save file.
TEST_F(HeroUpgradesTest, BuyingALevelDuringPlayRaisesTheStatisticAtOnceAndSaves) {
    BuildMission();
    // Has to come before the shop below looks up its row template by name.
    scenes::RegisterMenuTemplates();
    UpgradeController* shop = nullptr;
    {
        engine::BuildScope build;
        engine::SceneObject& canvas = ActiveScene().CreateObject("ShopCanvas");
        engine::RectTransform::Require(canvas);
        shop = &canvas.AddComponent<UpgradeController>();
        engine::SceneObject& panel = canvas.CreateChild("Panel");
        engine::RectTransform::Require(panel);
        engine::SceneObject& cards = panel.CreateChild("Cards");
        engine::RectTransform::Require(cards);
        cards.AddComponent<engine::HorizontalLayoutGroup>();
        shop->container = &cards.GetTransform();
        shop->upgradePrefab = GetEngine().Templates().Find("UpgradeRow");
        shop->upgradeGameobject = &panel;
        shop->openButton = &canvas.CreateChild("Open").AddComponent<engine::Button>();
        shop->closeButton = &panel.CreateChild("Close").AddComponent<engine::Button>();
        shop->moneyText = &canvas.CreateChild("Money").AddComponent<engine::Text>();
        engine::SceneObject& video = panel.CreateChild("Video");
        video.AddComponent<engine::Button>();
        shop->reward = &video.AddComponent<RewardVideoButton>();
        shop->time = &canvas.AddComponent<GameTimeController>();
        // The shop starts closed; the open button's event below is what brings it up.
        panel.SetActive(false);
    }
    StepFrames(1);
    CloseMessage();
    Money().SetMoney(500);
    // Created after the setup, so the single save counted at the end belongs to opening the shop
    // and buying.
    engine::LogCapture log;
    shop->openButton->onClick.Invoke();
    UpgradeElement* lifeRow = nullptr;
    // The row is found by name, so the test does not depend on the order of the catalogue.
    for (const auto& row : shop->upgradesElementList) {
        auto* element = row->GetComponent<UpgradeElement>();
        if (element->element->Name() == "lifeUpgradeName") lifeRow = element;
    }
    ASSERT_NE(lifeRow, nullptr);
    // Read before buying, so a price that changes with the level cannot upset the sum below.
    const int price = lifeRow->element->Price();
    lifeRow->buyButton->onClick.Invoke();
    // One level of life adds 2 to the starting 20, with no frame in between.
    EXPECT_FLOAT_EQ(rig.player->MaxHealth(), 22.0f);
    EXPECT_EQ(Money().Money(), 500 - price);
    EXPECT_EQ(log.Count(engine::Log::Level::Info, "File saved at"), 1);
}

}  // namespace
}  // namespace vantry::test
