/*
 * Checks that the texts showing the player's money follow the one shared amount. The fixture adds
 * a menu text beside the mission's own display, so two independent listeners hang on the same
 * change signal. Tests change the amount directly or through the save record and then read both
 * texts. The first frame has to run before that, since it puts the starting amount into the texts.
 */
#include "data/MoneyData.h"
#include "data/MoneySaveData.h"
#include "data/MoneyTextRefresh.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/HUDController.h"
#include "scenes/ui/UiKit.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

class MoneyTextTest : public MissionTest {
protected:
    void SetUp() override {
        Build(OneMission("LevelKill", R"("needKills": 5)"));
        engine::SceneObject& canvas = ActiveScene().CreateObject("Menu Canvas");
        scenes::ui::MakeCanvas(canvas);
        menuText = &scenes::ui::MakeText(canvas, "Money", {0.5f, 0.5f}, {0, 0}, {200, 60}, 40);
        // A text that no amount can produce, so a later 0 proves that the component wrote it.
        menuText->SetText("unset");
        menu = &canvas.AddComponent<MoneyTextRefresh>();
        menu->moneyText = menuText;
    }
    const std::string& Hud() { return rig.hud->coinsText->GetText(); }

    engine::Text* menuText = nullptr;
    MoneyTextRefresh* menu = nullptr;
};

TEST_F(MoneyTextTest, FirstRunShowsZeroEverywhereBeforeAnyChange) {
    StepFrames(1);
    EXPECT_EQ(Hud(), "0");
    EXPECT_EQ(menuText->GetText(), "0");
}

TEST_F(MoneyTextTest, EveryTextFollowsEachChangeInTheSameFrame) {
    StepFrames(1);
    // No frame is stepped in the loop, so the texts must be written inside SetMoney. Zero and
    // negative amounts are shown as they are.
    for (int value : {7, 0, -3, 123456}) {
        Money().SetMoney(value);
        EXPECT_EQ(Hud(), std::to_string(value));
        EXPECT_EQ(menuText->GetText(), std::to_string(value));
    }
    // Hidden, the menu text still follows.
    menuText->GetSceneObject().SetActive(false);
    menu->GetSceneObject().SetActive(false);
    Money().SetMoney(9);
    EXPECT_EQ(menuText->GetText(), "9");
}

TEST_F(MoneyTextTest, TheSaveRecordLoadsAndDefaultsThroughTheChangeAndSavesTheCount) {
    StepFrames(1);
    int changes = 0;
    Money().MoneyChanged.Connect([&] { ++changes; });
    Quillmarsh::Data::MoneySaveData record;
    record.gold = 250;
    // Loading passes the record's gold on through the normal change signal, once, which is how
    // both texts learn of it.
    record.Load();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(menuText->GetText(), "250");
    EXPECT_EQ(Hud(), "250");
    Money().SetMoney(300);
    record.Save();
    // Saving goes the other way and overwrites the 250 the record held.
    EXPECT_EQ(record.gold, 300);
    EXPECT_EQ(changes, 2) << "saving changes nothing";
    record.LoadDefault();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_EQ(menuText->GetText(), "0");
}

TEST_F(MoneyTextTest, ADestroyedTextNoLongerListens) {
    StepFrames(1);
    const std::size_t listening = Money().MoneyChanged.SubscriberCount();
    engine::Destroy(menu->GetSceneObject());
    // The destroyed object is given a frame to go before the listeners are counted.
    StepFrames(1);
    // Exactly one fewer: the menu text has left and the mission's display still listens.
    EXPECT_EQ(Money().MoneyChanged.SubscriberCount(), listening - 1);
    Money().SetMoney(5);  // must not reach the dead text
    EXPECT_EQ(Hud(), "5");
}

}  // namespace
}  // namespace vantry::test
