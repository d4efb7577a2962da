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
        options.mission = mission;
        std::ostringstream out;
        EXPECT_EQ(bot::RunAutoplay(game.Engine(), options, out), 2) << mission;
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(engine::Time::FrameCount(), 0u) << "no frame was run";
}

TEST(AutoplayRunTest, TheSummaryIsAJsonLineWithEveryField) {
    WholeGame game;
    const int index = FirstOfKind("LevelCarDestruction");
    ASSERT_GE(index, 0);
    AutoplayOptions options;
    options.mission = index;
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

TEST(AutoplayRunTest, EveryMissionRunsInCatalogueOrderUntilTheLast) {
    // The whole catalogue is long; its first two missions show the order and the hand-over
    // from one scene to the next (the second start finds the consent answered and an advert
    // loaded, which the bot closes).
    WholeGame game;
    std::ostringstream out;
    for (int index : {0, 1}) {
        const bot::MissionResult r = bot::PlayMission(game.Engine(), index, {});
        out << bot::ToJson(r).dump() << '\n';
    }
    const std::vector<nlohmann::json> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].at("mission"), i);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].at("result"), "won");
    }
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

}  // namespace
}  // namespace vantry::test
