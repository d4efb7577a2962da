/*
 * Checks what a player meets in the first frames of a mission: the paused description and its
 * pages, texts that follow the input device, the speed button, the advert break and the start of a
 * flight. Each test builds a mission from JSON, steps frames by hand and reads the widgets through
 * `rig`. Pausing goes through the global time scale, so most tests check that value beside the
 * window itself. Anything that must be in place at the start, such as completed flags or a loaded
 * advert, is set before the first StepFrames.
 */
#include <fmt/format.h>

#include "ad/AdBreakScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/BuildInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameMessage.h"
#include "game/GameState.h"
#include "game/levels/LevelData.h"
#include "support/MissionFixture.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

class StartOfPlayTest : public MissionTest {
protected:
    // The development flag is static and outlives the test object. The advert test leaves it true
    // after its last case, so it is reset here, where a failed assertion cannot skip it.
    ~StartOfPlayTest() override { engine::BuildInfo::SetDevelopmentBuild(false); }
};

// Each description entry is the key of one page of text, so this mission takes three clicks to
// close.
const char* kThreePages = R"({"missions": [{"kind": "LevelKill", "name": "m0", "sceneName": "t",
    "description": ["tutorialLife", "tutorialMoney", "tutorialUpgrade"], "reward": 1,
    "needKills": 2}]})";

TEST_F(StartOfPlayTest, DescriptionPausesTheGameAndTheMissionListensBeforeTheFirstFrame) {
    Build(kThreePages);
    StepFrames(1);
    EXPECT_TRUE(rig.message->messageObject->ActiveSelf());
    EXPECT_EQ(rig.message->messageText->GetText(),
              "This bar is your life. Cars and angry people take it away.");
    // A scale of 0 is the pause: frames still run, but game time stands still until the message
    // closes.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(rig.state->currentLevel.Get(), Catalogue().CurrentLevel());
    EXPECT_EQ(rig.state->BotKill.SubscriberCount(), 2u);  // the mission and the display
}

TEST_F(StartOfPlayTest, EachClickTurnsAPageAndTheLastResumesOneFrameLater) {
    Build(kThreePages);
    StepFrames(1);
    Click(*rig.message->closeButton);
    EXPECT_EQ(rig.message->messageText->GetText(), "Coins you pick up are counted here.");
    // Both close buttons turn the page, so the test alternates between them.
    Click(*rig.message->closeButton2);
    EXPECT_EQ(rig.message->messageText->GetText(), "Spend coins on upgrades in the menu.");
    Click(*rig.message->closeButton);
    EXPECT_TRUE(rig.message->messageObject->ActiveSelf());  // closing takes a frame
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    StepFrames(1);
    EXPECT_FALSE(rig.message->messageObject->ActiveSelf());
    EXPECT_FALSE(rig.message->infoChar->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(StartOfPlayTest, AnInstructionNamesTheKeysOfTheDeviceInUseAndFollowsAChangeOfDevice) {
    Build(OneMission("LevelKill", R"("needKills": 1)"));
    StepFrames(1);
    CloseMessage();
    rig.message->ShowWithPause("tutorialAttack", "tutorialAttackShort");
    const engine::Text& text = *rig.message->messageText;
    // The short line names the on-screen button, which only touch shows.
    const engine::Text& shortLine = *rig.message->shortDescriptionText;
    // The message is shown once and only the device changes after that. No frame is stepped
    // between the checks, so the open window must rewrite its text inside UseDevice.
    EXPECT_EQ(text.GetText(), "Press J or click to ram with your snout.");
    EXPECT_EQ(shortLine.GetText(), "");
    InputService().UseDevice(engine::InputDevice::Gamepad);
    EXPECT_EQ(text.GetText(), "Press X to ram with your snout.");
    EXPECT_EQ(shortLine.GetText(), "");
    InputService().UseDevice(engine::InputDevice::Touch);
    EXPECT_EQ(text.GetText(), "Tap the attack button to ram with your snout.");
    EXPECT_EQ(shortLine.GetText(), "Attack");
}

TEST_F(StartOfPlayTest, ShortDescriptionsAndSinglePages) {
    Build(OneMission("LevelKill", R"("needKills": 1)"));
    StepFrames(1);
    EXPECT_EQ(rig.message->shortDescriptionText->GetText(), "");
    rig.message->ShowWithPause("tutorialLife", "tutorialLifeShort");
    EXPECT_EQ(rig.message->shortDescriptionText->GetText(), "Life");
    // An empty short key has to clear the line that the message before it left behind.
    rig.message->ShowWithPause("tutorialLife", "");
    EXPECT_EQ(rig.message->shortDescriptionText->GetText(), "");
    // Three messages have been opened by now and none was closed. One click is still enough,
    // because each new message replaces the last instead of queuing behind it.
    Click(*rig.message->closeButton);  // one page: the first click closes
    StepFrames(1);
    EXPECT_FALSE(rig.message->messageObject->ActiveSelf());
}

TEST_F(StartOfPlayTest, SpeedButtonShowsOnlyAfterFifteenMissionsInARow) {
    std::string missions;
    for (int i = 0; i < 16; ++i) {
        // Doubled braces are how fmt writes a literal brace. The first placeholder puts a comma
        // before each mission except the first, which keeps the array valid JSON.
        missions += fmt::format(R"({}{{"kind": "LevelKill", "name": "m{}", "sceneName": "t",
            "description": ["p"], "reward": 1, "needKills": 1}})",
                                i ? "," : "", i);
    }
    // The two sides of the limit: with 14 missions done the button stays hidden, with 15 it shows.
    // The sixteenth mission stays open in both cases.
    for (int completed : {14, 15}) {
        Build(R"({"missions": [)" + missions + "]}", 0);
        for (int i = 0; i < Catalogue().Count(); ++i)
            Catalogue()[i]->completed = i < completed;
        // The flags are set after Build and before this frame, so the start of the scene already
        // sees them.
        StepFrames(1);
        EXPECT_EQ(rig.speedButton->ActiveSelf(), completed == 15) << completed;
        ClearScene();
    }
}

TEST_F(StartOfPlayTest, AnInterstitialIsOfferedOnlyWhenLoadedOrInADevelopmentBuild) {
    struct Case {
        bool loaded, dev, expectBreak;
    };
    // Neither condition, then each one alone: either is enough to open the break.
    for (const Case c :
         {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        Ads().interstitialLoaded = c.loaded;
        engine::BuildInfo::SetDevelopmentBuild(c.dev);
        // The counter is compared as a difference, so adverts from an earlier case do not matter.
        const int shownBefore = Ads().interstitialsShown;
        Build(OneMission("LevelKill", R"("needKills": 1)"));
        StepFrames(1);
        EXPECT_EQ(rig.adBreak->window->ActiveSelf(), c.expectBreak);
        // The break counts 2.7 s of real time, then asks for the advert; the description stays.
        StepFrames(170);
        // 170 frames at 60 a second are about 2.83 s, just past the end of the break.
        EXPECT_EQ(Ads().interstitialsShown - shownBefore, c.expectBreak ? 1 : 0);
        EXPECT_FALSE(rig.adBreak->window->ActiveSelf());
        EXPECT_TRUE(rig.message->messageObject->ActiveSelf());
        // The break ends over a description that is still open, so it must hand back the paused
        // scale of 0 and not start the game.
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        ClearScene();
    }
}

TEST_F(StartOfPlayTest, TheAdBreakCountsDownInRealTimeAndRestoresTheScale) {
    Build(OneMission("LevelKill", R"("needKills": 1)"));
    StepFrames(1);
    AdBreakScreen& ad = *rig.adBreak;
    // Half speed tells restoring the earlier scale apart from simply setting it to 1.
    engine::Time::SetTimeScale(0.5f);
    bool shown = false;
    ad.Show([&] { shown = true; });
    EXPECT_EQ(ad.countdownText->GetText(), "...");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    StepFrames(54, 1.0f / 60.0f);  // 0.9 s
    EXPECT_EQ(ad.countdownText->GetText(), "..");
    // 54 + 108 = 162 frames, or 2.7 s: three dots of 0.9 s each. The scale is 0 all along, so the
    // count cannot depend on game time.
    StepFrames(108, 1.0f / 60.0f);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(StartOfPlayTest, AFlyingMissionFliesOneFrameAfterTheStartForTenMinutes) {
    Build(OneMission("LevelFly", ""));
    // A value other than 600 shows that the mission overwrites it.
    rig.player->SetTimeJetpackEnabled(35.0f);  // what the upgrades would have set
    StepFrames(1);
    EXPECT_FALSE(rig.player->jetpackButton->ActiveSelf());
    StepFrames(1);
    EXPECT_TRUE(rig.player->jetpackButton->ActiveSelf());
    EXPECT_FLOAT_EQ(rig.player->TimeJetpackEnabled(), 600.0f);
    // The description has not been closed, so no game time has passed and the timer still shows
    // its full value.
    EXPECT_EQ(rig.player->jetpackTimerText->GetText(), "10:00");
}

}  // namespace
}  // namespace vantry::test
