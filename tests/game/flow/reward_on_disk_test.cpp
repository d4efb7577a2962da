/*
 * Checks the money in the save file, not just in memory, after a win and after the video that
 * doubles its reward. Win plays a mission to its end from a chosen balance, WatchTheDoublingVideo
 * claims the second payment, and GoldOnDisk reads back what was written.
 */
#include <climits>

#include <gtest/gtest.h>

#include "ad/RewardVideoButton.h"
#include "data/MoneyData.h"
#include "data/SaveFileFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/GameStateFinish.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

// Every coin the win screen pays is on disk by the time the screen shows it.
class RewardOnDiskTest : public MissionTest {
protected:
    // Parses the file anew on each call, so a payment that reached only the money object shows up
    // as a difference.
    static int GoldOnDisk() {
        const auto bytes = ReadFile(engine::Paths::PersistentDataPath() + "/Vantry_game.dat");
        return SaveFileFormat::Read(bytes.value())[3]["fields"]["gold"].get<int>();
    }
    void Win(int moneyBefore) {
        Build(OneMission("LevelKill", R"("needKills": 1)"));
        StepFrames(1);
        CloseMessage();
        Ads().incentivizedLoaded = true;
        // The balance is set before the win, so that the win's own save already includes it.
        Money().SetMoney(moneyBefore);
        rig.state->LevelFinished();
        StepFrames(1);  // the reward button takes its network state
    }
    void WatchTheDoublingVideo() {
        rig.finish->doubleRewardButton->GetComponent<engine::Button>()->onClick.Invoke();
        Ads().watched.Raise();
    }
};

TEST_F(RewardOnDiskTest, TheDoubledRewardIsSavedAtOnce) {
    Win(1000);
    const int paid = 100;  // OneMission's reward
    EXPECT_EQ(GoldOnDisk(), 1000 + paid);
    WatchTheDoublingVideo();
    EXPECT_EQ(rig.finish->moneyText->GetText(), "200");
    EXPECT_EQ(Money().Money(), 1000 + 2 * paid);
    EXPECT_EQ(GoldOnDisk(), 1000 + 2 * paid) << "a crash now must not lose the video's coins";
}

// There is room for one more coin, yet the win pays 100: the sum stops at INT_MAX. The video's 100
// then finds no room at all and must leave both the count and the file unchanged.
TEST_F(RewardOnDiskTest, ARewardAtTheTopOfTheCountNeverWraps) {
    Win(INT_MAX - 1);
    EXPECT_EQ(Money().Money(), INT_MAX);
    EXPECT_EQ(GoldOnDisk(), INT_MAX);
    WatchTheDoublingVideo();
    EXPECT_EQ(Money().Money(), INT_MAX);
    EXPECT_EQ(GoldOnDisk(), INT_MAX);
}

}  // namespace
}  // namespace vantry::test
