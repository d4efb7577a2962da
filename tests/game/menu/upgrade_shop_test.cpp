/*
 * Plays the menu's upgrade shop through its buttons and checks the rows, the coins, the save file
 * and the time scale that result. The fixture builds the menu with the shop closed; OpenShop then
 * brings up the rows, and a purchase or a change of coins while the shop is open rebuilds them.
 * For that reason the tests step a frame after such a change and fetch the row anew through
 * LifeRow instead of keeping a reference to it.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "MenuTest.h"
#include "ad/RewardVideoButton.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "data/SaveFileFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTimeController.h"
#include "menu/UpgradeController.h"
#include "menu/UpgradeData.h"
#include "menu/UpgradeElement.h"

namespace vantry::test {
namespace {

// The menu's upgrade shop, with the test catalogue: "lifeUpgradeName" first, 100 coins a level,
// three levels.
class UpgradeShopTest : public MenuTest {
protected:
    // The shop is not opened here, so a test can set coins and levels first and see the first rows
    // made from them.
    UpgradeShopTest() {
        Build();
        StepFrames(1);
    }
    UpgradeController& Shop() { return *menu.upgrades; }
    void OpenShop() {
        Click(*menu.upgradesButton);
        StepFrames(1);
    }
    UpgradeData::UpgradeInfo& Life() { return Upgrades()[0]; }
    // The row of the life upgrade, as the last rebuild made it.
    UpgradeElement& LifeRow() {
        // at(0) throws while no rows have been made. The reference is good only until the next
        // rebuild.
        return *Shop().upgradesElementList.at(0)->GetComponent<UpgradeElement>();
    }
    // A marker has a child "Enabled" that is active for a level already bought, so the count is
    // the level the row shows.
    static int LitMarkers(const UpgradeElement& row) {
        int lit = 0;
        for (const auto& marker : row.indicatorElements)
            lit += marker->FindChild("Enabled")->ActiveSelf() ? 1 : 0;
        return lit;
    }
    // What the save file holds now.
    static nlohmann::ordered_json SavedFile() {
        // value() throws when the file could not be read, so a missing save fails the test instead
        // of passing for an empty document.
        return SaveFileFormat::Read(ReadFile(SaveData::FilePath()).value());
    }
    // Counts the objects in the scene and not the controller's list, so rows left behind by an
    // earlier rebuild would show up.
    std::size_t RowsUnderContainer() const {
        return menu.upgrades->container->GetSceneObject().Children().size();
    }
};

TEST_F(UpgradeShopTest, TheShopShowsOneRowPerUpgradeInCatalogueOrder) {
    OpenShop();
    // Fatal on a mismatch, because the loop below indexes five rows.
    ASSERT_EQ(Shop().upgradesElementList.size(), 5u);
    const char* titles[] = {"Thick Hide", "Big Tank", "Steel Snout", "Green Bottle",
                            "Yellow Bottle"};
    for (int i = 0; i < 5; ++i) {
        const auto& row = *Shop().upgradesElementList[i]->GetComponent<UpgradeElement>();
        EXPECT_EQ(row.nameText->GetText(), titles[i]);
        // Compares addresses: the row refers to the catalogue's own entry, not to a copy.
        EXPECT_EQ(row.element, &Upgrades()[i]);
        EXPECT_EQ(row.avatar->ActiveSprite(), Upgrades()[i].Sprite().Get());
        EXPECT_EQ(row.indicatorElements.size(),
                  static_cast<std::size_t>(Upgrades()[i].MaxUpgradeLevel()));
    }
    EXPECT_EQ(LifeRow().descriptionText->GetText(), "More life: +2 for each level.");
}

// The price is 100 times the next level. From 250 coins the first level leaves 150, too few for
// the second at 200; with 250 again the second leaves 50, and the third is offered at 300.
TEST_F(UpgradeShopTest, EachLevelCostsMoreAndAPurchaseTakesThePriceOnlyWhenTheCoinsCoverIt) {
    Money().SetMoney(250);
    OpenShop();
    EXPECT_EQ(LifeRow().priceText->GetText(), "100");
    EXPECT_TRUE(LifeRow().buyButton->IsInteractable());

    Click(*LifeRow().buyButton);
    StepFrames(1);
    EXPECT_EQ(Life().CurrentUpgradeLevel(), 1);
    EXPECT_EQ(Money().Money(), 150);
    EXPECT_EQ(Saves(), 1);
    nlohmann::ordered_json file = SavedFile();
    // Entry 0 holds the levels, with life's first, and entry 3 the coins. The single save has to
    // contain both sides of the purchase.
    EXPECT_EQ(file[0]["fields"]["currentUpgradeLevel"][0], 1);
    EXPECT_EQ(file[3]["fields"]["gold"], 150);
    EXPECT_EQ(LifeRow().priceText->GetText(), "200");
    EXPECT_EQ(LitMarkers(LifeRow()), 1);
    // 150 coins do not cover 200. The disabled button is not the only guard: the event is raised
    // directly below to reach the purchase's own check.
    EXPECT_FALSE(LifeRow().buyButton->IsInteractable());

    // Not enough coins: the click does nothing but rebuild the rows.
    LifeRow().buyButton->onClick.Invoke();
    StepFrames(1);
    EXPECT_EQ(Life().CurrentUpgradeLevel(), 1);
    EXPECT_EQ(Money().Money(), 150);
    EXPECT_EQ(Saves(), 1);

    // Coins arriving while the shop is open make the row buyable again.
    Money().SetMoney(250);
    StepFrames(1);
    EXPECT_TRUE(LifeRow().buyButton->IsInteractable());
    Click(*LifeRow().buyButton);
    StepFrames(1);
    EXPECT_EQ(Life().CurrentUpgradeLevel(), 2);
    EXPECT_EQ(Money().Money(), 50);
    EXPECT_EQ(Saves(), 2);
    EXPECT_EQ(LifeRow().priceText->GetText(), "300");
    EXPECT_EQ(LitMarkers(LifeRow()), 2);
}

// The price goes on past the last level, 100 * (3 + 1) = 400, and the button looks only at the
// coins, 1000 against 400. The level limit is therefore applied by the click itself, which neither
// pays nor saves.
TEST_F(UpgradeShopTest, AtTheMaximumLevelThePriceStillShowsButAClickChangesNothing) {
    Life().SetCurrentUpgradeLevel(3);
    Money().SetMoney(1000);
    OpenShop();
    EXPECT_EQ(LifeRow().priceText->GetText(), "400");
    EXPECT_TRUE(LifeRow().buyButton->IsInteractable());
    EXPECT_EQ(LitMarkers(LifeRow()), 3);
    Click(*LifeRow().buyButton);
    StepFrames(1);
    EXPECT_EQ(Life().CurrentUpgradeLevel(), 3);
    EXPECT_EQ(Money().Money(), 1000);
    EXPECT_EQ(Saves(), 0);
    EXPECT_EQ(Shop().upgradesElementList.size(), 5u) << "the click still rebuilds the rows";
}

TEST_F(UpgradeShopTest, WhileThePanelIsClosedMoneyChangesMakeNoRows) {
    Money().SetMoney(500);
    StepFrames(1);
    EXPECT_TRUE(Shop().upgradesElementList.empty());
    EXPECT_EQ(RowsUnderContainer(), 0u);

    OpenShop();
    // A copy of the list; the comparison further down holds only if the very same row objects are
    // still there.
    const auto rows = Shop().upgradesElementList;
    ASSERT_EQ(rows.size(), 5u);
    Click(*Shop().closeButton);
    Money().SetMoney(600);
    StepFrames(1);
    EXPECT_EQ(Shop().upgradesElementList, rows) << "hidden, not rebuilt";
    EXPECT_EQ(RowsUnderContainer(), 5u);
    // The shop's money text follows the coins all the same.
    EXPECT_EQ(Shop().moneyText->GetText(), "600");
}

TEST_F(UpgradeShopTest, TheOpenShopPausesTheGameAndClosingResumesIt) {
    OpenShop();
    EXPECT_TRUE(Shop().upgradeGameobject->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    Click(*Shop().closeButton);
    EXPECT_FALSE(Shop().upgradeGameobject->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The click only shows the video. The coins come with the watched signal, 10 + 40 = 50, and the
// save is made in the same call, before any frame is stepped.
TEST_F(UpgradeShopTest, TheShopsRewardedVideoPaysFortyAndSavesAtOnce) {
    ads->incentivizedLoaded = true;
    Money().SetMoney(10);
    OpenShop();
    Click(*Shop().reward->GetComponent<engine::Button>());
    EXPECT_EQ(ads->incentivizedShown, 1);
    ads->watched.Raise();
    EXPECT_EQ(Money().Money(), 50);
    EXPECT_EQ(Saves(), 1);
    ads->watched.Raise();  // a video nobody asked for
    EXPECT_EQ(Money().Money(), 50);
    EXPECT_EQ(Saves(), 1);
}

TEST_F(UpgradeShopTest, TheMoneyTextFlashesGreenAndBackWhenShownWhileTheGameRuns) {
    OpenShop();
    engine::Text& text = *Shop().moneyText;
    const engine::Color normal = Shop().moneyTextColor;
    // Paused by the open shop, the flash waits; with the game running it plays.
    GameTimeController::Resume();
    Money().SetMoney(70);
    EXPECT_EQ(text.GetText(), "70");
    // Frames are 1/60 s long: 23 of them make 0.38 s, and the 20 that follow bring it to 43/60 =
    // 0.72 s.
    StepFrames(23);  // 0.38 s: nearly pure green
    EXPECT_LT(text.color.r, 0.05f);
    EXPECT_LT(text.color.b, 0.05f);
    EXPECT_NEAR(text.color.g, 1.0f, 1e-5f);
    StepFrames(20);  // 0.72 s: both tweens are over
    EXPECT_NEAR(text.color.r, normal.r, 1e-5f);
    EXPECT_NEAR(text.color.g, normal.g, 1e-5f);
    EXPECT_NEAR(text.color.b, normal.b, 1e-5f);
    EXPECT_NEAR(text.color.a, normal.a, 1e-5f);
}

}  // namespace
}  // namespace vantry::test
