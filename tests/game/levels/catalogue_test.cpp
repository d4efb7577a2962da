/*
 * Checks how a mission catalogue is read from JSON and how progress through it is worked out.
 * FromJson returns a catalogue or an error text, and the tests look at both sides of that result.
 * A good file must give each mission the type and fields of its kind, in file order. A bad one
 * must give no catalogue and an error that points to the fault. The last test sets completed flags
 * by hand and asks for the furthest, current and next mission.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelCarDestruction.h"
#include "game/levels/LevelCatalogue.h"
#include "game/levels/LevelScoresTime.h"
#include "support/EngineFixture.h"

namespace vantry {

using namespace engine;

namespace {

// Three kinds with different goals: a count of cars, a time with a score, and a tutorial with no
// goal fields at all.
const char* kGood = R"({"missions": [
  {"kind": "LevelCarDestruction", "name": "cars", "sceneName": "city",
   "description": ["d1", "d2"], "reward": 100, "xpReward": 10, "needDestroyedCars": 3},
  {"kind": "LevelScoresTime", "name": "rush", "sceneName": "city",
   "description": ["d3"], "reward": 150, "time": 90, "needScores": 500},
  {"kind": "LevelTutorial", "name": "tutorial", "sceneName": "tutorial",
   "description": ["d4"], "reward": 0}
]})";

class CatalogueTest : public vantry::test::EngineTest {};

TEST_F(CatalogueTest, ReadsEveryKindWithItsGoalFields) {
    LevelCatalogueResult r = LevelCatalogue::FromJson(kGood, GetEngine().Assets());
    // The error comes first, so that a failure prints the reason and not just a null catalogue.
    ASSERT_EQ(r.error, "");
    ASSERT_NE(r.catalogue, nullptr);
    LevelData& data = *r.catalogue;
    ASSERT_EQ(data.Count(), 3);
    // The cast gives null if the kind was turned into another type, and the assertion then stops
    // the test before the pointer is used.
    auto* cars = dynamic_cast<LevelCarDestruction*>(data[0]);
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(cars->needDestroyedCars, 3);
    EXPECT_EQ(cars->description, (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(cars->reward, 100);
    auto* rush = dynamic_cast<LevelScoresTime*>(data[1]);
    ASSERT_NE(rush, nullptr);
    EXPECT_FLOAT_EQ(rush->time, 90.0f);
    EXPECT_EQ(rush->needScores, 500);
    EXPECT_FALSE(data[2]->RefreshGameInfo());
}

TEST_F(CatalogueTest, ABadFileIsRejectedNamingTheMissionAndTheField) {
    struct Case {
        const char* json;
        // Only a part of the expected error, so the wording around it may change without breaking
        // the test.
        const char* mentions;
    };
    // Each entry has one fault, so the error can only be about that. 4294967396 is 2^32 + 100 and
    // would turn into a believable 100 if it were cut to 32 bits, so the range must be checked
    // before narrowing. 1e300 is a valid JSON number but far too large for a float. In the case
    // with two missions the first one, 'a', is valid, which lets the end of the test check that it
    // is dropped along with the bad one.
    const Case cases[] = {
        {R"({"missions": [{"kind": "LevelKill", "name": "k", "sceneName": "city",
             "description": ["d"], "reward": 1}]})",
         "mission 0 'k': field 'needKills' is missing"},
        {R"({"missions": [{"kind": "LevelKill", "name": "k", "sceneName": "city",
             "description": ["d"], "reward": "lots", "needKills": 2}]})",
         "'k': field 'reward' must be a whole number"},
        {R"({"missions": [{"kind": "LevelKill", "name": "k", "sceneName": "city",
             "description": [], "reward": 1, "needKills": 2}]})",
         "'k': field 'description'"},
        {R"({"missions": [{"kind": "LevelKill", "name": "a", "sceneName": "city",
             "description": ["d"], "reward": 1, "needKills": 2},
             {"kind": "LevelWhat", "name": "b", "sceneName": "city",
             "description": ["d"], "reward": 1}]})",
         "mission 1 'b': field 'kind'"},
        {R"({"missions": [{"kind": "LevelFlyTime", "name": "f", "sceneName": "city",
             "description": ["d"], "reward": 1, "time": -5}]})",
         "'f': field 'time' must not be negative"},
        {R"({"missions": [{"kind": "LevelKill", "name": "k", "sceneName": "city",
             "description": ["d"], "reward": -1000000, "needKills": 2}]})",
         "mission 0 'k': field 'reward' must not be negative (-1000000)"},
        {R"({"missions": [{"kind": "LevelKill", "name": "k", "sceneName": "city",
             "description": ["d"], "reward": 4294967396, "needKills": 2}]})",
         "'k': field 'reward' must lie between 0 and 2147483647 (4294967396)"},
        {R"({"missions": [{"kind": "LevelKill", "name": "k", "sceneName": "city",
             "description": ["d"], "reward": 1, "xpReward": -5, "needKills": 2}]})",
         "'k': field 'xpReward' must not be negative"},
        {R"({"missions": [{"kind": "LevelKill", "name": "k", "sceneName": "city",
             "description": ["d"], "reward": 1, "needKills": -1}]})",
         "'k': field 'needKills' must not be negative"},
        {R"({"missions": [{"kind": "LevelFlyTime", "name": "f", "sceneName": "city",
             "description": ["d"], "reward": 1, "time": 1e300}]})",
         "'f': field 'time' must be at most 1000000 seconds"},
        {R"({"missions": []})", "empty"},
        {R"({"levels": []})", "\"missions\""},
        {R"(not json)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        LevelCatalogueResult r = LevelCatalogue::FromJson(c.json, GetEngine().Assets());
        EXPECT_EQ(r.catalogue, nullptr) << c.mentions;
        // On failure the whole error is printed, since the expected part alone would not show what
        // went wrong.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
    // Nothing of a rejected file is left among the assets.
    EXPECT_EQ(GetEngine().Assets().Find<Level>("a"), nullptr);
}

TEST_F(CatalogueTest, ProgressQueries) {
    LevelData& data = *LevelCatalogue::FromJson(kGood, GetEngine().Assets()).catalogue;
    EXPECT_EQ(data.MaxCompletedLevel(), 0);
    // Missions 0 and 2 are done and 1 is not, so the unbroken run from the start is one long.
    data[0]->completed = true;
    data[2]->completed = true;
    EXPECT_EQ(data.MaxCompletedLevel(), 1);  // a gap stops the run
    data[1]->completed = true;
    // Filling the gap joins the run to the mission after it, so the answer jumps from 1 to 3.
    EXPECT_EQ(data.MaxCompletedLevel(), 3);
    // The next mission is counted from the current one, which is still the first, and not from the
    // completed ones.
    EXPECT_EQ(data.NextLevel(), data[1]);
    data.SetCurrentLevelIndex(2);
    // Index 2 is the last of three, so there is no next mission and callers must expect null.
    EXPECT_EQ(data.NextLevel(), nullptr);
    EXPECT_EQ(data.CurrentLevel(), data[2]);
}

}  // namespace

}  // namespace vantry
