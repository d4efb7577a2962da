#include <gtest/gtest.h>

#include "SaveTest.h"
#include "data/MoneyData.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelData.h"

namespace vantry::test {
namespace {

class FirstRunTest : public SaveTest {};

class DevelopmentBuild {
public:
    DevelopmentBuild() { engine::BuildInfo::SetDevelopmentBuild(true); }
    ~DevelopmentBuild() { engine::BuildInfo::SetDevelopmentBuild(false); }
};

TEST_F(FirstRunTest, NoFileGivesTheNewGameStateSilently) {
    Apply(Progress());
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(Live(), Defaults());
    EXPECT_EQ(data.levels->MaxCompletedLevel(), 0);
    // A first run is no news: not even the load line.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(FirstRunTest, ADevelopmentBuildStartsWithEveryMissionOpenedAndCompleted) {
    DevelopmentBuild dev;
    Apply(Progress());
    Boot();
    EXPECT_EQ(Live(), Defaults(/*developmentBuild=*/true));
    EXPECT_EQ(data.levels->MaxCompletedLevel(), kMissions);
}

TEST_F(FirstRunTest, DefaultsAreAppliedInRecordOrderWithMoneyLast) {
    Apply(Progress());
    // Money is the last record and the only one that raises an event: when it does, the three
    // records before it must already have put their defaults in place.
    bool checked = false;
    data.money->MoneyChanged.Connect([&] {
        LiveState seen = Live();
        seen.money = Defaults().money;
        EXPECT_EQ(seen, Defaults());
        checked = true;
    });
    Boot();
    EXPECT_TRUE(checked);
}

TEST_F(FirstRunTest, TheFirstSaveStoresTheDefaults) {
    Boot();
    Component().Save();
    Apply(Progress());
    Component().Load();
    EXPECT_EQ(Live(), Defaults());
}

}  // namespace
}  // namespace vantry::test
