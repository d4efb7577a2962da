/*
 * Drives the menu's skin and hat shops by their buttons and checks four things together: the
 * coins, the live look, the menu pig and the save file. Browsing previews an item on the pig, and
 * only an owned item becomes the worn one. Buying takes the price, wears the item and saves once;
 * closing a shop saves too and drops any preview. Tests set the coins or the worn items before
 * opening a shop, since it opens on what is worn. Counts of saves run on through a test, so later
 * checks build on earlier ones.
 */
#include <string>
#include <vector>

#include "LooksTest.h"
#include "TestCatalogue.h"
#include "data/MoneyData.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/customization/CustomizationHatController.h"
#include "menu/customization/CustomizationSkinController.h"

namespace vantry::test {
namespace {

using Quillmarsh::Menu::Customization::CustomizationHatController;
using Quillmarsh::Menu::Customization::CustomizationSkinController;
using Names = std::vector<std::string>;

// The menu's skin and hat shops, on a first run (skin 0 and hat 0 owned and worn).
class ShopTest : public LooksTest {
protected:
    ShopTest() {
        BuildMenu();
        StepFrames(1);
    }
    CustomizationSkinController& Skins() { return *menu.looks.skinShop; }
    CustomizationHatController& Hats() { return *menu.looks.hatShop; }
    engine::SkinnedMeshRenderer& Model() { return *menu.looks.model.body; }
    // Asks for ActiveInHierarchy, so a hat counts only when its parents are on as well. An empty
    // list can therefore mean no hat or a hidden preview.
    Names ShownHats() const {
        Names shown;
        for (const auto& hat : menu.looks.model.husks->Children())
            if (hat->ActiveInHierarchy()) shown.push_back(hat->Name());
        return shown;
    }
};

TEST_F(ShopTest, BrowsingSkinsWrapsBothWaysAndPreviewsEachOnTheModel) {
    OpenSkins();
    EXPECT_EQ(Skins().currentIndexSkin, 0);
    EXPECT_EQ(SkinOn(Model()), SkinTexture(0));
    // Left from the first, then right past the last.
    struct Step {
        engine::Ref<engine::Button> CustomizationSkinController::*button;
        int shown;
    };
    // With three skins, left from 0 wraps to 2 and right from 2 wraps to 0. The steps build on
    // each other, so their order matters.
    const Step steps[] = {{&CustomizationSkinController::leftButtonChangeSkin, 2},
                          {&CustomizationSkinController::rightButtonChangeSkin, 0},
                          {&CustomizationSkinController::rightButtonChangeSkin, 1},
                          {&CustomizationSkinController::rightButtonChangeSkin, 2},
                          {&CustomizationSkinController::rightButtonChangeSkin, 0}};
    for (const Step& step : steps) {
        Click(*(Skins().*step.button));
        EXPECT_EQ(Skins().currentIndexSkin, step.shown);
        EXPECT_EQ(SkinOn(Model()), SkinTexture(step.shown));
        EXPECT_EQ(Looks().skinCurrentIndex, 0) << "skins not owned are only previews";
    }
}

TEST_F(ShopTest, BrowsingHatsWrapsBothWaysAndShowsEachOnTheModel) {
    OpenHats();
    EXPECT_EQ(ShownHats(), Names{});
    struct Step {
        engine::Ref<engine::Button> CustomizationHatController::*button;
        int shown;
        Names hats;
    };
    // Left from hat 0 wraps to the last of four, the viking helmet. Hat 0 has no model, so its
    // list is empty.
    const Step steps[] = {{&CustomizationHatController::leftButtonChangeDress, kViking, {"Viking"}},
                          {&CustomizationHatController::rightButtonChangeDress, 0, {}},
                          {&CustomizationHatController::rightButtonChangeDress, kCap, {"Cap"}},
                          {&CustomizationHatController::rightButtonChangeDress, kCrown, {"Crown"}}};
    for (const Step& step : steps) {
        Click(*(Hats().*step.button));
        EXPECT_EQ(Hats().currentIndexDress, step.shown);
        EXPECT_EQ(ShownHats(), step.hats);
        EXPECT_EQ(Looks().tuskCurrentIndex, 0);
    }
    // The preview wears a fresh copy of the hat's own material.
    auto crown = menu.looks.model.husks->FindChild("Crown")
                     ->GetComponent<engine::MeshRenderer>()
                     ->GetSharedMaterial();
    // The loop ended on the crown, so this is the material the preview put on it.
    EXPECT_NE(crown, Looks().tusks[kCrown].material);
    EXPECT_EQ(crown->GetColor(), Looks().tusks[kCrown].material->GetColor());
}

TEST_F(ShopTest, TooFewCoinsShowTheBuyButtonUnpressableUntilCoinsArrive) {
    Money().SetMoney(100);
    OpenSkins();
    engine::Button& buy = *Skins().buySkinButton;
    // Two separate states: an owned item hides the button, and one that is too dear shows it but
    // does not let it be pressed.
    EXPECT_FALSE(buy.GetSceneObject().ActiveSelf()) << "skin 0 is owned";
    Click(*Skins().rightButtonChangeSkin);  // 300 coins
    EXPECT_TRUE(buy.GetSceneObject().ActiveSelf());
    EXPECT_EQ(Skins().priceText->GetText(), "300");
    EXPECT_FALSE(buy.IsInteractable());

    // Invoking onClick directly goes round the button's interactable state, so the shop itself has
    // to refuse the sale.
    buy.onClick.Invoke();  // even a click that got through buys nothing
    StepFrames(1);
    EXPECT_EQ(Money().Money(), 100);
    EXPECT_FALSE(Looks().skins[kGreenSkin].bought);
    EXPECT_EQ(Looks().skinCurrentIndex, 0);
    EXPECT_EQ(Saves(), 0);

    // A rewarded video's coins, say: the button becomes pressable without browsing.
    Money().SetMoney(300);
    // No frame is stepped after SetMoney, so the button has to react to the change of coins
    // itself. Exactly the price, 300, is enough; 299 is not.
    EXPECT_TRUE(buy.IsInteractable());
    Money().SetMoney(299);
    EXPECT_FALSE(buy.IsInteractable());
}

TEST_F(ShopTest, EachItemSaysInWordsWhetherItIsTheirsForSaleOrTooDear) {
    // 200 lies between the two prices, 300 and 150, so one locked item is too dear and the other
    // is affordable.
    Money().SetMoney(200);
    OpenSkins();
    const engine::Text* state = nullptr;
    // Picks the label by its object's name and by being active, so one of the same name on a
    // closed screen is passed over.
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>()) {
        if (t->GetSceneObject().Name() == "ItemState" && t->GetSceneObject().ActiveInHierarchy())
            state = t;
    }
    ASSERT_NE(state, nullptr);
    const struct {
        engine::Ref<engine::Button> CustomizationSkinController::*browse;
        const char* shown;
    } steps[] = {
        {nullptr, "\u2713 Yours"},  // skin 0
        {&CustomizationSkinController::rightButtonChangeSkin, "Locked: not enough coins"},   // 300
        {&CustomizationSkinController::rightButtonChangeSkin, "Locked: buy it to wear it"},  // 150
    };
    for (const auto& s : steps) {
        // A null button stands for the item the shop opened on, so nothing is clicked.
        if (s.browse) Click(*(Skins().*s.browse));
        StepFrames(1);
        EXPECT_EQ(state->GetText(), s.shown);
    }
    // Buys the skin for 150, still on show from the last step, and the label must change in place.
    Click(*Skins().buySkinButton);
    StepFrames(1);
    EXPECT_EQ(state->GetText(), "\u2713 Yours");
}

TEST_F(ShopTest, BuyingASkinTakesThePriceWearsItHidesTheButtonAndSaves) {
    Money().SetMoney(500);
    OpenSkins();
    int bought = 0;
    Skins().Bought.Connect([&] { ++bought; });
    Click(*Skins().rightButtonChangeSkin);
    Click(*Skins().buySkinButton);
    // 500 less the price of 300. The same 200 must be in the file below, so the save has to come
    // after the coins are taken.
    EXPECT_EQ(Money().Money(), 200);
    EXPECT_TRUE(Looks().skins[kGreenSkin].bought);
    EXPECT_EQ(Looks().skinCurrentIndex, kGreenSkin);
    EXPECT_FALSE(Skins().buySkinButton->GetSceneObject().ActiveSelf());
    EXPECT_EQ(SkinOn(Model()), SkinTexture(kGreenSkin));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Saves(), 1);
    const auto file = SavedLook();
    // Skins 0 and 1 are owned; the third stays locked.
    EXPECT_EQ(file["boughtSkins"], nlohmann::ordered_json::parse("[true, true, false]"));
    EXPECT_EQ(file["skinCurrentIndex"], kGreenSkin);
    EXPECT_EQ(SavedGold(), 200);

    // Owned now: browsing away and back wears it again at once, with no buy button.
    Click(*Skins().leftButtonChangeSkin);
    // Landing on an owned skin wears it at once, without a purchase.
    EXPECT_EQ(Looks().skinCurrentIndex, 0);
    Click(*Skins().rightButtonChangeSkin);
    EXPECT_EQ(Looks().skinCurrentIndex, kGreenSkin);
    EXPECT_FALSE(Skins().buySkinButton->GetSceneObject().ActiveSelf());
}

TEST_F(ShopTest, BuyingAHatTakesThePriceWearsItAndSaves) {
    Money().SetMoney(260);
    OpenHats();
    int bought = 0;
    Hats().Bought.Connect([&] { ++bought; });
    Click(*Hats().rightButtonChangeDress);
    Click(*Hats().rightButtonChangeDress);  // the crown, 250
    EXPECT_EQ(Hats().dressPriceText->GetText(), "250");
    // The crown costs 250 of the 260 coins. An ASSERT, as the rest of the test depends on the
    // sale.
    ASSERT_TRUE(Hats().buyDressButton->IsInteractable());
    Click(*Hats().buyDressButton);
    EXPECT_EQ(Money().Money(), 10);
    EXPECT_TRUE(Looks().tusks[kCrown].bought);
    EXPECT_EQ(Looks().tuskCurrentIndex, kCrown);
    EXPECT_FALSE(Hats().buyDressButton->GetSceneObject().ActiveSelf());
    EXPECT_EQ(ShownHats(), Names{"Crown"});
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Saves(), 1);
    const auto file = SavedLook();
    // The cap was passed on the way to the crown and stays unowned.
    EXPECT_EQ(file["boughtTusks"], nlohmann::ordered_json::parse("[true, false, true, false]"));
    EXPECT_EQ(file["tuskCurrentIndex"], kCrown);
    EXPECT_EQ(SavedGold(), 10);

    // 10 coins buy nothing more: the next hat stays a preview.
    Click(*Hats().rightButtonChangeDress);
    EXPECT_FALSE(Hats().buyDressButton->IsInteractable());
    Hats().buyDressButton->onClick.Invoke();
    EXPECT_EQ(Money().Money(), 10);
    EXPECT_FALSE(Looks().tusks[kViking].bought);
    // The refused purchase must not save either, so the count is still one.
    EXPECT_EQ(Saves(), 1);
}

TEST_F(ShopTest, ClosingAShopSavesAndKeepsTheWornItemsWhenAPreviewWasShown) {
    struct Case {
        const char* name;
        engine::Ref<BackButtonNavigationElement> scenes::MenuScene::*screen;
    };
    const Case cases[] = {{"skins", &scenes::MenuScene::skinsScreen},
                          {"hats", &scenes::MenuScene::hatsScreen}};
    // A running total for the whole test, because Saves() is not reset between the two shops.
    int saves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.screen == &scenes::MenuScene::skinsScreen) {
            OpenSkins();
            Click(*Skins().rightButtonChangeSkin);  // not owned
        } else {
            OpenHats();
            Click(*Hats().rightButtonChangeDress);  // not owned
        }
        // Browsing alone writes nothing; the one save comes from closing.
        EXPECT_EQ(Saves(), saves);
        Click(*(menu.*c.screen)->backButton);
        // Raises the expected total by one for this close, and the raised value is what the next
        // pass starts from.
        EXPECT_EQ(Saves(), ++saves);
        const auto file = SavedLook();
        EXPECT_EQ(file["skinCurrentIndex"], 0);
        EXPECT_EQ(file["tuskCurrentIndex"], 0);
        EXPECT_EQ(file["boughtSkins"], nlohmann::ordered_json::parse("[true, false, false]"));
        // The preview leaves with the shop: the menu's pig wears its own things on the next
        // screen, and the shop opens on them again.
        EXPECT_EQ(SkinOn(Model()), SkinTexture(0));
        EXPECT_EQ(ShownHats(), Names{});
        EXPECT_EQ(Skins().currentIndexSkin, 0);
        // The first pass has not opened the hat shop yet, so its index is checked only in the
        // second.
        if (c.screen == &scenes::MenuScene::hatsScreen) {
            EXPECT_EQ(Hats().currentIndexDress, 0);
        }
    }
    // The back key closes a shop the same way.
    OpenSkins();
    PressBack();
    EXPECT_EQ(Saves(), ++saves);
}

TEST_F(ShopTest, TheHatShopOpensOnTheWornHatWithItsPriceState) {
    // As a loaded save file would leave it: the cap owned and worn.
    Looks().tusks[kCap].bought = true;
    // Owned and worn are separate values, so both are set to match what buying the cap would
    // leave.
    Looks().tuskCurrentIndex = kCap;
    Money().SetMoney(0);
    OpenHats();
    EXPECT_EQ(Hats().currentIndexDress, kCap);
    EXPECT_EQ(ShownHats(), Names{"Cap"});
    // With no coins at all the button is hidden, not just unpressable: ownership decides that, not
    // money. The price is still filled in, as the next line checks.
    EXPECT_FALSE(Hats().buyDressButton->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Hats().dressPriceText->GetText(), "100");
    // Hat 0 has no name: no model at all.
    Click(*Hats().leftButtonChangeDress);
    EXPECT_EQ(ShownHats(), Names{});
    // Hat 0 is owned from the start, so stepping onto it takes the cap off in the data too and not
    // only in the preview.
    EXPECT_EQ(Looks().tuskCurrentIndex, 0);
}

TEST_F(ShopTest, TheMenusPigWearsTheSavedLookOnWhicheverLooksScreenOpensFirst) {
    Looks().skins[kBlueSkin].bought = true;
    Looks().skinCurrentIndex = kBlueSkin;
    Looks().tusks[kCap].bought = true;
    Looks().tuskCurrentIndex = kCap;
    Looks().phenotype.fat = 70;
    // Neither shop has been opened, so the skin and hat must be put on by the looks screens as a
    // whole and not by a shop's own opening. Index 6 below is the fat shape.
    OpenBody();
    EXPECT_EQ(SkinOn(Model()), SkinTexture(kBlueSkin));
    EXPECT_EQ(ShownHats(), Names{"Cap"});
    EXPECT_EQ(Model().GetBlendShapeWeight(6), 70.0f);
}

}  // namespace
}  // namespace vantry::test
