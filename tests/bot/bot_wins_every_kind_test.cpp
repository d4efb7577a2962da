#include <string>

#include <gtest/gtest.h>

#include "BotGame.h"
#include "game/levels/LevelCarDestruction.h"
#include "game/levels/LevelCollectCoins.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelKill.h"
#include "game/levels/LevelScores.h"
#include "game/levels/LevelScoresTime.h"

namespace vantry::test {
namespace {

using bot::MissionOutcome;
using bot::MissionResult;

// The deeds a won mission of each kind must show: the bot has to win it the way the kind
// counts, not by chance.
void ExpectWonByItsDeeds(const Level& level, const MissionResult& r) {
    if (auto* cars = dynamic_cast<const LevelCarDestruction*>(&level)) {
        EXPECT_GE(r.cars, cars->needDestroyedCars);
    } else if (auto* coins = dynamic_cast<const LevelCollectCoins*>(&level)) {
        EXPECT_GE(r.coins, coins->needCoins);
    } else if (auto* kills = dynamic_cast<const LevelKill*>(&level)) {
        EXPECT_GE(r.kills, kills->needKills);
    } else if (auto* scores = dynamic_cast<const LevelScores*>(&level)) {
        EXPECT_GE(r.score, scores->needScores);
    } else if (auto* timed = dynamic_cast<const LevelScoresTime*>(&level)) {
        EXPECT_GE(r.score, timed->needScores);
        EXPECT_LT(r.seconds, timed->time) << "before the count-down ended";
    } else if (r.kind == "LevelTutorial") {
        EXPECT_GT(r.score, 150) << "the tutorial's last step asks for more than 150 points";
    }
}

class BotWinsEveryKind : public ::testing::TestWithParam<const char*> {};

// The first mission of each kind in the shipped catalogue, in the city, from its start point,
// with the on-screen advertising SDK and a first start's consent dialog: the bot wins it within
// the autoplay budget. Fixed seed and frame time, so the run is the same every time.
TEST_P(BotWinsEveryKind, TheFirstMissionOfTheKind) {
    int index = -1;
    {
        WholeGame game;
        index = FirstOfKind(GetParam());
    }
    ASSERT_GE(index, 0) << "the catalogue has a mission of every kind";
    bot::AutoplaySettings settings;
    settings.seed = 1;
    // A development build: every mission is opened on a new game.
    WholeGame game({"--dev"});
    const MissionResult r = bot::PlayMission(game.Engine(), index, settings);
    EXPECT_EQ(r.kind, GetParam());
    ASSERT_EQ(r.outcome, MissionOutcome::Won)
        << r.name << " after " << r.seconds << " s: score " << r.score << ", cars " << r.cars
        << ", kills " << r.kills << ", coins " << r.coins << ", life " << r.health;
    EXPECT_LT(r.seconds, settings.budgetSeconds);
    EXPECT_GT(r.health, 0.0f);
    ExpectWonByItsDeeds(*Missions()[index], r);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BotWinsEveryKind,
                         ::testing::Values("LevelTutorial", "LevelCarDestruction",
                                           "LevelCollectCoins", "LevelKill", "LevelScores",
                                           "LevelScoresTime", "LevelFly", "LevelFlyTime"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace vantry::test
