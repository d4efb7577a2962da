// The progress a player makes, as the whole game keeps it: a won mission's pay and the next
// mission, what a restart brings back, and a loss that pays nothing.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "bot/AutoplayRun.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/platform/Localization.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "support/WholeGame.h"

namespace vantry::test {
namespace {

// Drives the whole game through its screens, tap by tap and frame by frame, then compares three
// views of the same progress: what the screens show, the live data behind GameData::Instance() and
// GameState::instance, and the records in the save file. Where two WholeGame objects share one
// TempDir, the first must be gone before the second starts, because the folder is what carries
// progress from one to the other. StartFromTheMenu and LookAround do the walking through menus,
// and both expect the main screen to be showing when they are called.
constexpr int kLoadFrames = 600;

// Goes through the running game's singleton on each call and checks nothing for null, so call it
// only while a WholeGame exists.
LevelData& Levels() {
    return *GameData::Instance()->levelData;
}

// The balance in memory; the tests set it against the saved "gold" to tell whether a change was
// also written.
int LiveMoney() {
    return GameData::Instance()->moneyData->Money();
}

// From the main screen, through the missions screen, to mission `index`'s first frames.
void StartFromTheMenu(WholeGame& game, int index) {
    // A failed ASSERT leaves only this helper, not the test that called it; the caller's own next
    // assertion has to stop the test.
    ASSERT_TRUE(game.Tap("Play"));
    // Buttons count from 1 and levels from 0: index 0 taps "Mission1".
    ASSERT_TRUE(game.Tap("Mission" + std::to_string(index + 1)));
    // The null check comes first because no GameState need exist while the scene is still loading.
    ASSERT_TRUE(
        game.StepUntil([&] { return GameState::instance && Levels().CurrentLevelIndex() == index; },
                       kLoadFrames, "mission " + std::to_string(index) + " is played"));
}

TEST(ProgressTest, AWonMissionPaysSavesAndItsNextButtonStartsTheFollowingMission) {
    WholeGame game;
    game.Step();
    game.AnswerConsent(false);
    StartFromTheMenu(game, 0);
    const Level& first = *Levels()[0];

    ASSERT_TRUE(game.PlayToTheEnd()) << "the first mission is won";
    EXPECT_NE(game.FindVisibleText(std::to_string(first.reward)), nullptr)
        << "the win screen shows the reward\n"
        << game.DescribeScreen();
    // Paid and written at once: the reward on top of the coins picked up.
    EXPECT_GE(LiveMoney(), first.reward);
    // Read while the win screen is still up, before Next is tapped, so the write can't come from
    // starting the following mission.
    ASSERT_TRUE(game.SaveFile().has_value()) << "the win wrote the save file";
    EXPECT_EQ(game.SavedRecord("MoneySaveData")["gold"], LiveMoney());
    const nlohmann::ordered_json progress = game.SavedRecord("LevelSaveData");
    // Winning mission 0 completes it and opens mission 1, no more: the false entries catch a save
    // that completes or opens one too many.
    EXPECT_EQ(progress["completedLevels"][0], true);
    EXPECT_EQ(progress["openedLevels"][1], true);
    EXPECT_EQ(progress["completedLevels"][1], false);
    EXPECT_EQ(progress["openedLevels"][2], false);

    // The won mission's state is still there when Next is tapped, so waiting for a non-null
    // instance would end at once; the wait needs one that differs from this.
    const engine::Ref<GameState> won = GameState::instance;
    ASSERT_TRUE(game.Tap("WinScreen/Next"));
    ASSERT_TRUE(game.StepUntil([&] { return GameState::instance && GameState::instance != won; },
                               kLoadFrames, "the next mission's scene loads"));
    EXPECT_EQ(Levels().CurrentLevelIndex(), 1);
    ASSERT_TRUE(game.GetToPlay());
    EXPECT_FALSE(game.WinShown());
    EXPECT_NE(game.FindVisibleText(Levels()[1]->GetLevelInfo()), nullptr)
        << "the display shows the second mission's goal\n"
        << game.DescribeScreen();
    EXPECT_EQ(game.SavedRecord("LevelSaveData")["openedLevels"][1], true);
}

// What the player changed in a first run, as the screens and the services show it.
struct Kept {
    // The texts are kept as displayed and stay empty when their widget isn't found.
    std::string money;
    std::string lifePrice;
    // The hats shop opens on the hat worn; one bought has no Buy.
    std::string hatPrice;
    bool hatBuyable = true;
    // Keeps 0 if the slider isn't found, which can't pass for the 100 that the restart test
    // expects.
    float eyes = 0.0f;
    std::string sound;
    std::string quality;
};

// Starts and ends on the main screen, closing each screen before opening the next. It returns a
// value, so gtest's ASSERT macros can't be used here; a missing widget leaves its field at the
// default instead.
Kept LookAround(WholeGame& game) {
    Kept k;
    if (engine::Text* money = game.Find<engine::Text>("MainScreen/Panel/Money")) {
        k.money = money->GetText();
    }
    game.Tap("Upgrades");
    // The row shows what its next level costs, so a level bought shows up as a changed price.
    if (engine::Text* price = game.Find<engine::Text>("UpgradeRow(Clone)/Price")) {
        k.lifePrice = price->GetText();
    }
    game.Tap("UpgradeShop/Close");
    game.Tap("Customize");
    game.Tap("Hats");
    if (engine::Text* price = game.Find<engine::Text>("HatsScreen/Panel/Price")) {
        k.hatPrice = price->GetText();
    }
    k.hatBuyable = game.FindButton("HatsScreen/Panel/Buy") != nullptr;
    game.Tap("HatsScreen/Panel/Back");
    game.Tap("Body");
    if (engine::Slider* eyes = game.Find<engine::Slider>("EyesSlider")) k.eyes = eyes->Value();
    game.Tap("BodyScreen/Panel/Back");
    game.Tap("CustomizationScreen/Panel/Back");
    game.Tap("Settings");
    if (engine::Text* sound = game.Find<engine::Text>("SoundValue")) k.sound = sound->GetText();
    if (engine::Text* quality = game.Find<engine::Text>("GraphicsValue")) {
        k.quality = quality->GetText();
    }
    game.Tap("SettingsScreen/Panel/Back");
    return k;
}

TEST(ProgressTest, ARestartOnTheSameFolderShowsWhatThePlayerLeft) {
    TempDir folder;
    // Declared outside the block so that it outlives the first game.
    Kept before;
    {
        WholeGame game(folder);
        game.Step();
        game.AnswerConsent(false);
        // Coins to spend: the bot wins the first three missions through the menu.
        ASSERT_TRUE(game.WinByBot({0, 1, 2}));
        ASSERT_GE(LiveMoney(), 200);

        // An upgrade, a hat, a body shape, the sound off and the quality down.
        ASSERT_TRUE(game.Tap("Upgrades"));
        // Finds the row again on each call, so no pointer to its text is held across the purchase.
        const auto price = [&] {
            engine::Text* text = game.Find<engine::Text>("UpgradeRow(Clone)/Price");
            return text ? text->GetText() : std::string();
        };
        const std::string firstLevelPrice = price();
        ASSERT_TRUE(game.Tap("UpgradeRow(Clone)/Buy"));
        EXPECT_TRUE(game.StepUntil([&] { return price() != firstLevelPrice; }, 30,
                                   "the next level costs more than " + firstLevelPrice));
        ASSERT_TRUE(game.Tap("UpgradeShop/Close"));
        ASSERT_TRUE(game.Tap("Customize"));
        ASSERT_TRUE(game.Tap("Hats"));
        // The shop opens on the hat worn, the free one; moving on first gives Buy something to
        // sell.
        ASSERT_TRUE(game.Tap("HatsScreen/Panel/Next"));
        ASSERT_TRUE(game.Tap("HatsScreen/Panel/Buy"));
        ASSERT_TRUE(game.Tap("HatsScreen/Panel/Back"));
        ASSERT_TRUE(game.Tap("Body"));
        engine::Slider* eyes = game.Find<engine::Slider>("EyesSlider");
        ASSERT_NE(eyes, nullptr);
        const engine::Vector2 handle = WholeGame::CentreOf(eyes->GetSceneObject());
        // Far enough to the right to reach the slider's end, which LookAround then reads as 100.
        game.Drag(handle, handle + engine::Vector2{400.0f, 0.0f});
        EXPECT_FLOAT_EQ(eyes->Value(), eyes->MaxValue()) << "dragged to the end";
        ASSERT_TRUE(game.Tap("BodyScreen/Panel/Back"));
        ASSERT_TRUE(game.Tap("CustomizationScreen/Panel/Back"));
        ASSERT_TRUE(game.Tap("Settings"));
        ASSERT_TRUE(game.Tap("SoundRight"));
        ASSERT_EQ(game.Find<engine::Text>("SoundValue")->GetText(),
                  engine::Localization::Get("Off"));
        // One step left from the default, hence kDefaultLevel - 1 here and again after the
        // restart.
        ASSERT_TRUE(game.Tap("GraphicsLeft"));
        EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(),
                  engine::QualitySettings::kDefaultLevel - 1);
        ASSERT_TRUE(game.Tap("SettingsScreen/Panel/Back"));

        // Taken after the last change and by the same walk as after the restart, so the two can be
        // compared field by field.
        before = LookAround(game);
        EXPECT_FALSE(before.money.empty());
        EXPECT_NE(before.hatPrice, "0") << "the hat bought is worn, not the free one";
        EXPECT_FALSE(before.hatBuyable);
        EXPECT_FLOAT_EQ(before.eyes, 100.0f);
    }

    WholeGame again(folder);
    again.Step(3);
    EXPECT_EQ(again.AnswerConsent(false), 0) << "the answer was kept";
    EXPECT_EQ(again.SavedRecord("UpgradeSaveData")["currentUpgradeLevel"][0], 1);
    const Kept after = LookAround(again);
    EXPECT_EQ(after.money, before.money);
    EXPECT_EQ(after.lifePrice, before.lifePrice) << "the upgrade's next level costs the same";
    EXPECT_EQ(after.hatPrice, before.hatPrice);
    EXPECT_FALSE(after.hatBuyable);
    EXPECT_FLOAT_EQ(after.eyes, before.eyes);
    EXPECT_EQ(after.sound, before.sound);
    EXPECT_EQ(after.quality, before.quality);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f) << "the sound is off again";
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(),
              engine::QualitySettings::kDefaultLevel - 1);
    // The missions won and the one after them are open; the rest still locked.
    ASSERT_TRUE(again.Tap("Play"));
    // Missions 0, 1 and 2 were won, which opens 3: "Mission1" to "Mission4" can be tapped and
    // "Mission5" can't.
    for (int i = 0; i < 5; ++i) {
        engine::Button* mission = again.FindButton("Mission" + std::to_string(i + 1));
        ASSERT_NE(mission, nullptr) << i;
        EXPECT_EQ(mission->IsInteractable(), i <= 3) << "mission " << i;
    }
}

TEST(ProgressTest, ALossPaysNothingAndWritesNothing) {
    TempDir folder;
    {
        // A development build's new game opens every mission, and quitting saves it.
        WholeGame opened(folder, {"--dev"});
        opened.Step();
        opened.AnswerConsent(false);
    }
    // Started without --dev, so the open missions come from the save; without them the menu
    // couldn't start a timed mission further down the list.
    WholeGame game(folder);
    game.Step(3);
    // The first timed flight: a hero who does nothing runs out of time.
    int timed = -1;
    // Stops at the first match; -1 remains if there is none, and the assertion below ends the test
    // before it is used as an index.
    for (int i = 0; i < Levels().Count() && timed < 0; ++i) {
        if (bot::MissionKindName(*Levels()[i]) == "LevelFlyTime") timed = i;
    }
    ASSERT_GE(timed, 0);
    StartFromTheMenu(game, timed);
    ASSERT_TRUE(game.GetToPlay());
    // Taken once play has begun, so writes made while starting the mission don't count against the
    // loss.
    const std::optional<std::string> file = ReadFile(game.DataDir() + "/Vantry_game.dat");
    ASSERT_TRUE(file.has_value());
    const int money = LiveMoney();

    // At most 10,800 steps, three minutes at 60 steps a second.
    ASSERT_TRUE(
        game.StepUntil([&] { return game.LossShown(); }, 60 * 60 * 3, "the count-down runs out"));
    EXPECT_FALSE(game.WinShown());
    EXPECT_EQ(LiveMoney(), money);
    // Compares the entire contents, so a changed byte or a vanished file fails as well.
    EXPECT_EQ(ReadFile(game.DataDir() + "/Vantry_game.dat"), file) << "nothing was written";
    ASSERT_TRUE(game.Tap("LossScreen/Menu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneName() == "menu"; }, kLoadFrames,
                               "the menu is back"));
    EXPECT_EQ(LiveMoney(), money);
    EXPECT_EQ(ReadFile(game.DataDir() + "/Vantry_game.dat"), file) << "nor on the way out";
}

}  // namespace
}  // namespace vantry::test
