/*
 * Checks the shipped mission catalogue as data: its size and order, how rewards and goals rise,
 * and whether its pages are translated. Both tests load it through the game's own boot code, so an
 * edit to the mission file alone can fail them. The first walks the list once and compares
 * missions with earlier ones; the second gathers text keys and looks them up in each language.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "bot/MissionResult.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelCarDestruction.h"
#include "game/levels/LevelCollectCoins.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelFlyTime.h"
#include "game/levels/LevelKill.h"
#include "game/levels/LevelScores.h"
#include "game/levels/LevelScoresTime.h"
#include "scenes/boot/GameBoot.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

// The goal of a counting or scoring mission; 0 for the others.
int Goal(const Level& level) {
    // A counting kind without a cast here yields 0, and the check on rising goals then skips its
    // missions.
    if (auto* l = dynamic_cast<const LevelCarDestruction*>(&level)) return l->needDestroyedCars;
    if (auto* l = dynamic_cast<const LevelCollectCoins*>(&level)) return l->needCoins;
    if (auto* l = dynamic_cast<const LevelKill*>(&level)) return l->needKills;
    if (auto* l = dynamic_cast<const LevelScores*>(&level)) return l->needScores;
    if (auto* l = dynamic_cast<const LevelScoresTime*>(&level)) return l->needScores;
    return 0;
}

class MissionCatalogueTest : public EngineTest {
protected:
    LevelData& Missions() { return *scenes::LoadRunData().levels; }
};

TEST_F(MissionCatalogueTest, TwoDozenMissionsOfEveryKindFromTheTutorialUpwards) {
    LevelData& levels = Missions();
    EXPECT_GE(levels.Count(), 20);
    EXPECT_LE(levels.Count(), 30);
    EXPECT_EQ(bot::MissionKindName(*levels[0]), "LevelTutorial") << "the tutorial comes first";
    std::set<std::string> kinds;
    std::map<std::string, int> lastGoal;
    std::set<std::string> names;
    for (int i = 0; i < levels.Count(); ++i) {
        const Level& level = *levels[i];
        SCOPED_TRACE(level.Name());
        const std::string kind = bot::MissionKindName(level);
        kinds.insert(kind);
        EXPECT_TRUE(names.insert(level.Name()).second) << "names are unique";
        if (i > 0) {
            EXPECT_NE(kind, "LevelTutorial") << "one tutorial";
            // Equal neighbours pass: rewards of 50, 50, 80 are accepted, 50 followed by 40 is not.
            EXPECT_GE(level.reward, levels[i - 1]->reward) << "rewards grow";
            EXPECT_GT(level.xpReward, 0);
        }
        // Later missions of a kind ask for more.
        if (const int goal = Goal(level); goal > 0) {
            // A kind not met yet reads as 0 from the map, so its first goal passes. After a goal
            // of 5 the next of that kind needs at least 6, whatever other kinds stand between.
            EXPECT_GT(goal, lastGoal[kind]);
            lastGoal[kind] = goal;
        }
        EXPECT_FALSE(level.opened) << "progress comes from the save file";
        EXPECT_FALSE(level.completed);
    }
    EXPECT_EQ(kinds.size(), 8u) << "every mission kind";
    EXPECT_EQ(kinds.count("unknown"), 0u);
}

TEST_F(MissionCatalogueTest, EveryPageAndMissionLineHasATextInEveryLanguage) {
    std::set<std::string> keys = {"cars", "coins", "killed", "scores", "flyAllCircles"};
    LevelData& levels = Missions();
    for (int i = 0; i < levels.Count(); ++i) {
        for (const std::string& page : levels[i]->description)
            keys.insert(page);
    }
    for (const std::string& language : engine::Localization::Languages()) {
        ASSERT_TRUE(engine::Localization::SetLanguage(language));
        // Started after the language switch, so the warnings counted below come from this
        // language's lookups.
        engine::LogCapture log;
        for (const std::string& key : keys) {
            const std::string text = engine::Localization::Get(key);
            // A text equal to its key counts as untranslated.
            EXPECT_NE(text, key) << language << ": " << key;
            EXPECT_FALSE(text.empty()) << language << ": " << key;
        }
        EXPECT_EQ(log.Count(engine::Log::Level::Warning, ""), 0) << language;
    }
}

}  // namespace
}  // namespace vantry::test
