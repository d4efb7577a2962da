#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BotGame.h"
#include "engine/ads/OnScreenAdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/levels/LevelData.h"

namespace vantry::test {
namespace {

using bot::AutoplayOptions;
using bot::MissionOutcome;

std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));  // throws on anything but JSON
    return lines;
}

TEST(AutoplayRunTest, AMissionOutsideTheCatalogueExitsTwoAndPlaysNothing) {
    WholeGame game;
    const int count = Missions().Count();
    for (int mission : {count, 99}) {
        AutoplayOptions options;
        options.missions = {mission};
        std::ostringstream out;
        EXPECT_EQ(bot::RunAutoplay(game.Engine(), options, out), 2) << mission;
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(engine::Time::FrameCount(), 0u) << "no frame was run";
}

TEST(AutoplayRunTest, TheSummaryIsAJsonLineWithEveryField) {
    // A development build: every mission is opened on a new game.
    WholeGame game({"--dev"});
    const int index = FirstOfKind("LevelCarDestruction");
    ASSERT_GE(index, 0);
    AutoplayOptions options;
    options.missions = {index};
    options.settings.seed = 3;
    std::ostringstream out;
    ASSERT_EQ(bot::RunAutoplay(game.Engine(), options, out), 0) << out.str();

    const std::vector<nlohmann::json> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json& r = lines[0];
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r.at("mission"), index);
    EXPECT_EQ(r.at("name"), Missions()[index]->Name());
    EXPECT_EQ(r.at("kind"), "LevelCarDestruction");
    EXPECT_EQ(r.at("result"), "won");
    for (const char* count : {"score", "coins", "cars", "kills", "frames"}) {
        ASSERT_TRUE(r.at(count).is_number_integer()) << count;
        EXPECT_GE(r.at(count).get<int>(), 0) << count;
    }
    EXPECT_GE(r.at("cars").get<int>(), 1);
    // Each wreck pays 10 points, times the combo.
    EXPECT_GE(r.at("score").get<int>(), 10 * r.at("cars").get<int>());
    ASSERT_TRUE(r.at("seconds").is_number());
    EXPECT_GT(r.at("seconds").get<double>(), 0.0);
    // The game clock stands while the mission's pages are read: fewer seconds than frames.
    EXPECT_LT(r.at("seconds").get<double>(), r.at("frames").get<double>() / 60.0);
    ASSERT_TRUE(r.at("health").is_number());
    EXPECT_GT(r.at("health").get<double>(), 0.0);
}

TEST(AutoplayRunTest, AnExhaustedBudgetOrFrameCapIsATimeout) {
    const int index = [] {
        WholeGame game;
        return FirstOfKind("LevelCollectCoins");
    }();
    ASSERT_GE(index, 0);
    {
        // A few game seconds are not enough to collect the coins.
        bot::AutoplaySettings settings;
        settings.budgetSeconds = 3.0f;
        const bot::MissionResult r = PlayFresh(index, settings);
        EXPECT_EQ(r.outcome, MissionOutcome::Timeout);
        EXPECT_NEAR(r.seconds, 3.0f, 0.05f);
        EXPECT_EQ(std::string(bot::OutcomeName(r.outcome)), "timeout");
    }
    {
        // Ten frames: the mission's pages went up in the first and the game clock has stood
        // since, yet the run ends.
        bot::AutoplaySettings settings;
        settings.frameCap = 10;
        const bot::MissionResult r = PlayFresh(index, settings);
        EXPECT_EQ(r.outcome, MissionOutcome::Timeout);
        EXPECT_EQ(r.frames, 10u);
        EXPECT_LT(r.seconds, 0.05f);
    }
}

TEST(AutoplayRunTest, TheSameSeedPlaysTheSameRunFrameForFrame) {
    int index = -1;
    {
        WholeGame game;
        index = FirstOfKind("LevelKill");
    }
    ASSERT_GE(index, 0);
    bot::AutoplaySettings settings;
    settings.seed = 11;
    const nlohmann::json first = bot::ToJson(PlayFresh(index, settings));
    const nlohmann::json second = bot::ToJson(PlayFresh(index, settings));
    EXPECT_EQ(first.at("result"), "won");
    EXPECT_EQ(first, second);
}

TEST(AutoplayRunTest, TheBotGoesFromTheMenuThroughNextToTheFollowingMissionAndBack) {
    // A first launch: the consent dialog, the menu's buttons to the first mission, its win
    // screen's Next to the second, whose win screen's Menu ends the run in the menu. (Every
    // mission of the catalogue: the app test autoplay_every_mission.)
    WholeGame game;
    AutoplayOptions options;
    options.missions = {0, 1};
    std::ostringstream out;
    ASSERT_EQ(bot::RunAutoplay(game.Engine(), options, out), 0) << out.str();
    const std::vector<nlohmann::json> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].at("mission"), i);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].at("result"), "won");
    }
    EXPECT_EQ(game.SceneName(), "menu");
    EXPECT_NE(game.FindButton("Play"), nullptr) << game.DescribeScreen();
    // Both wins paid (on top of a coin for each coin picked up) and opened the next mission,
    // and the file says so.
    const nlohmann::ordered_json progress = game.SavedRecord("LevelSaveData");
    ASSERT_FALSE(progress.is_null());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(progress["openedLevels"][i].get<bool>()) << i;
    EXPECT_TRUE(progress["completedLevels"][1].get<bool>());
    EXPECT_FALSE(progress["completedLevels"][2].get<bool>());
    EXPECT_EQ(game.SavedRecord("MoneySaveData")["gold"].get<int>(),
              Missions()[0]->reward + Missions()[1]->reward + lines[0].at("coins").get<int>() +
                  lines[1].at("coins").get<int>());
    // The bot declined personalised adverts, and sat through and closed the interstitial the
    // second mission opened with.
    auto* sdk = game.Engine().GetSystem<engine::OnScreenAdSdk>();
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_FALSE(sdk->Consent());
    const std::vector<std::string> state = sdk->StateLines();
    EXPECT_NE(std::find(state.begin(), state.end(), "Adverts shown: 1"), state.end());
    EXPECT_EQ(sdk->Card(), nullptr);
}

TEST(AutoplayRunTest, TheBotReadsNoLabelsSoAnotherLanguageDoesNotLoseIt) {
    WholeGame game({"--lang", "ru"});
    AutoplayOptions options;
    options.missions = {0};
    std::ostringstream out;
    EXPECT_EQ(bot::RunAutoplay(game.Engine(), options, out), 0) << out.str();
    EXPECT_EQ(game.FindVisibleText("Play"), nullptr) << "the menu speaks Russian";
    EXPECT_EQ(game.SceneName(), "menu");
}

TEST(AutoplayRunTest, AMissionNotOpenedYetIsSaidAndNotPlayed) {
    WholeGame game;
    AutoplayOptions options;
    options.missions = {3};
    std::ostringstream out;
    testing::internal::CaptureStderr();
    EXPECT_EQ(bot::RunAutoplay(game.Engine(), options, out), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("mission 3 is not opened yet"), std::string::npos) << said;
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(game.SceneName(), "menu");
}

}  // namespace
}  // namespace vantry::test
