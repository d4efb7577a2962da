/*
 * Checks the menu's hourly free prize and its rewarded video. FreePrizeTest replaces the wall
 * clock with its own member, so a test stores the moment of the last prize, sets the current time,
 * steps frames until the widget's timer makes a pass, and then reads text, fill and button.
 * Wall-clock time and game time are separate here: stepping frames does not move the clock, and
 * moving the clock shows on the widget only at its next pass.
 */
#include <algorithm>
#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "MenuTest.h"
#include "ad/RewardVideoButton.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "data/SaveFileFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/FreePrizeManager.h"
#include "menu/NavigationElement.h"
#include "menu/RewardController.h"

namespace vantry::test {
namespace {

namespace Clock = engine::Clock;
namespace Prefs = engine::Prefs;
using std::chrono::milliseconds;

// The menu's free prize on an injected wall clock. Every pass of the widget's timer is one
// second of game time apart.
class FreePrizeTest : public MenuTest {
protected:
    FreePrizeTest() {
        // The source reads the member at each call, so assigning to it is enough to move the
        // clock. The base destructor removes the source again.
        Clock::SetSource([this] { return now; });
    }
    static engine::TimePoint At(int hour, int minute, int second, int millis = 0) {
        return Clock::FromLocal(2024, 5, 1, hour, minute, second) + milliseconds(millis);
    }
    // Writes the preference in the format the manager itself stores. It has to come before Start()
    // if the first pass is to see it.
    static void TakenAt(engine::TimePoint moment) {
        Prefs::SetString(FreePrizeManager::kLastRewardKey, Clock::Format(moment));
    }
    // Builds the menu and runs its first frame, in which the timer makes its first pass.
    void Start() {
        Build();
        StepFrames(1);
    }
    // A little more than one second of game time: the timer's next pass.
    void NextPass() { StepFrames(62); }

    FreePrizeManager& Prize() { return *menu.freePrize; }
    std::string TimeLeft() { return Prize().timeRewardText->GetText(); }
    bool Ready() { return Prize().getRewardButton->IsInteractable(); }
    void ExpectFilled(float part) {
        EXPECT_NEAR(Prize().imageBackground->FillAmount(), part, 1e-4f);
        EXPECT_NEAR(Prize().freePrizeIcon->FillAmount(), part, 1e-4f);
    }

    engine::TimePoint now = At(9, 0, 0);
};

TEST_F(FreePrizeTest, TheWidgetFillsAndCountsDownTheHourAndTheButtonWaitsForItsEnd) {
    TakenAt(At(10, 0, 0));
    now = At(10, 30, 0);
    Start();
    // Thirty of sixty minutes have passed, so both pictures are half full and half an hour is
    // left.
    ExpectFilled(0.5f);
    EXPECT_EQ(TimeLeft(), "30:00");
    EXPECT_FALSE(Ready());

    now = At(10, 59, 55);
    NextPass();
    // Minutes are written without a leading zero, seconds with two digits.
    EXPECT_EQ(TimeLeft(), "0:05");
    EXPECT_FALSE(Ready());

    // Half a second left truncates to nothing, but the hour is not over yet.
    now = At(10, 59, 59, 500);
    NextPass();
    EXPECT_EQ(TimeLeft(), "");
    EXPECT_FALSE(Ready());

    now = At(11, 0, 0);
    NextPass();
    EXPECT_EQ(TimeLeft(), "");
    ExpectFilled(1.0f);
    EXPECT_TRUE(Ready());
    now = At(15, 0, 0);
    NextPass();
    // Five hours after the prize the fill still stands at 1, not at 5.
    ExpectFilled(1.0f);
    EXPECT_TRUE(Ready());
}

TEST_F(FreePrizeTest, AClockSetBackStartsTheFullHourAgain) {
    TakenAt(At(12, 0, 0));
    now = At(10, 0, 0);
    Start();
    // The stored moment lay two hours ahead, so the first pass replaces it with the current time.
    // Half an hour later 30:00 is left; counted from the old 12:00 it would have been two and a
    // half hours.
    EXPECT_EQ(Prefs::GetString(FreePrizeManager::kLastRewardKey), Clock::Format(At(10, 0, 0)));
    EXPECT_FALSE(Ready());
    now = At(10, 30, 0);
    NextPass();
    EXPECT_EQ(TimeLeft(), "30:00");
    EXPECT_FALSE(Ready());
}

TEST_F(FreePrizeTest, TakingThePrizePaysOnceStoresTheMomentAndSavesAtOnce) {
    Start();  // no prize taken yet: ready at once
    ASSERT_TRUE(Ready());
    EXPECT_EQ(TimeLeft(), "");

    // The clock moves without a timer pass, so the moment stored below must come from the press
    // itself: 9:15, not 9:00.
    now = At(9, 15, 0);
    Click(*Prize().getRewardButton);
    // The first run starts with no money, so the whole balance is the prize.
    const int prize = Money().Money();
    EXPECT_GE(prize, 20);
    EXPECT_LE(prize, 59);
    EXPECT_EQ(Prize().prizeText->GetText(), std::to_string(prize));
    EXPECT_TRUE(Prize().rewardObject->ActiveSelf());
    EXPECT_EQ(Prefs::GetString(FreePrizeManager::kLastRewardKey), Clock::Format(now));
    EXPECT_EQ(Saves(), 1) << "the prize is on disk before the window shows it";

    // The button closes at once: a second press in the same second pays nothing.
    EXPECT_FALSE(Ready());
    Click(*Prize().getRewardButton);
    EXPECT_EQ(Money().Money(), prize);

    now = At(9, 45, 0);
    NextPass();
    // Counted from the press at 9:15, half of the hour is over at 9:45.
    EXPECT_EQ(TimeLeft(), "30:00");
    Click(*Prize().closePrizeMenuButton);
    EXPECT_FALSE(Prize().rewardObject->ActiveSelf());
}

TEST_F(FreePrizeTest, EveryPrizeIsFromTwentyToFiftyNine) {
    Start();
    int lowest = 1000;
    int highest = 0;
    // The range holds 40 values. If they are equally likely, 2000 draws miss a given one with a
    // chance of (39/40)^2000, far below one in a billion, so both ends can be expected exactly.
    for (int i = 0; i < 2000; ++i) {
        const int before = Money().Money();
        // Invoking the event directly goes round the closed button, which a pointer click could
        // not do.
        Prize().getRewardButton->onClick.Invoke();  // the press itself checks no time
        const int prize = Money().Money() - before;
        ASSERT_EQ(Prize().prizeText->GetText(), std::to_string(prize));
        lowest = std::min(lowest, prize);
        highest = std::max(highest, prize);
    }
    EXPECT_EQ(lowest, 20);
    EXPECT_EQ(highest, 59);
}

TEST_F(FreePrizeTest, AStoredTextThatIsNoMomentCountsAsNoPrizeTakenYet) {
    Prefs::SetString(FreePrizeManager::kLastRewardKey, "1:00:00");
    Start();
    // With the pass in Start() this makes three passes over the bad text, yet only one warning is
    // expected.
    NextPass();
    NextPass();
    EXPECT_TRUE(Ready());
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "freePrize"), 1) << "logged once";
}

TEST_F(FreePrizeTest, TheTimerGoesOnWhileAnotherScreenIsShown) {
    TakenAt(At(9, 0, 0));
    now = At(9, 10, 0);
    Start();
    EXPECT_EQ(TimeLeft(), "50:00");
    Click(*menu.settingsButton);
    ASSERT_FALSE(menu.mainScreen->IsOpen());
    now = At(10, 0, 0);
    // The hour ends during this pass, while the main screen is closed. The button is checked after
    // coming back without another NextPass().
    NextPass();
    Click(*menu.settingsScreen->backButton);
    ASSERT_TRUE(menu.mainScreen->IsOpen());
    EXPECT_TRUE(Ready());
}

TEST_F(FreePrizeTest, TheMenusRewardedVideoPaysFortyAndSaves) {
    ads->incentivizedLoaded = true;
    Start();
    Click(*menu.rewardButton->GetComponent<engine::Button>());
    EXPECT_EQ(ads->incentivizedShown, 1);
    // The payment follows this event, which the test raises by hand after the video was shown.
    ads->watched.Raise();
    EXPECT_EQ(Money().Money(), 40);
    EXPECT_EQ(Saves(), 1);
    const nlohmann::ordered_json file =
        SaveFileFormat::Read(ReadFile(SaveData::FilePath()).value());
    // The entry is found by position, the fourth in the file, so saving something new ahead of it
    // would shift this index.
    EXPECT_EQ(file[3]["fields"]["gold"], 40);
}

}  // namespace
}  // namespace vantry::test
