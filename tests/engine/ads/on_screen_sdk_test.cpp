/*
 * Takes the on-screen advert SDK through initialising, loading, showing, closing and expiring, in
 * steps of real time. What happened is read from the card, the test screen, the log and the calls
 * the listener recorded. Tests that call Ready() start with both kinds loaded and the recorded
 * calls cleared, so their expected lists begin with what they do themselves. The last tests use
 * the base fixture to check which SDK is the current one.
 */
#include <algorithm>

#include "AdSdkTest.h"
#include "engine/ads/AdSdk.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ScriptedAdSdk.h"

namespace vantry::test {
namespace {

using engine::AdType;
using Calls = std::vector<std::string>;

TEST_F(OnScreenAdSdkTest, NothingLoadsBeforeInitialisationThenEachKindLoadsAfterTheDelay) {
    // Three times the 1 s load delay, so a load begun without Initialize would have finished by
    // now.
    Seconds(3.0f);
    EXPECT_FALSE(sdk->IsLoaded(AdType::Interstitial));
    EXPECT_FALSE(sdk->IsLoaded(AdType::RewardedVideo));
    EXPECT_FALSE(sdk->Show(AdType::Interstitial));

    sdk->Initialize(kKey, AdType::Interstitial | AdType::RewardedVideo, true);
    EXPECT_TRUE(sdk->IsInitialized());
    // 0.8 s falls short of the 1 s load, and the 0.4 s that follow bring the total to 1.2 s, two
    // steps past it.
    Seconds(0.8f);
    EXPECT_FALSE(sdk->IsLoaded(AdType::RewardedVideo));
    Seconds(0.4f);
    EXPECT_TRUE(sdk->IsLoaded(AdType::Interstitial));
    EXPECT_TRUE(sdk->IsLoaded(AdType::RewardedVideo));
    // The interstitial is no business of the rewarded-video listener.
    EXPECT_EQ(listener->calls, Calls{"loaded"});
}

TEST_F(OnScreenAdSdkTest, OnlyTheKindsAskedForLoad) {
    // Initialize takes a set of kinds. Two kinds joined with | already make one, but a single kind
    // has to be cast.
    sdk->Initialize(kKey, static_cast<engine::AdTypes>(AdType::Interstitial), false);
    Seconds(2.0f);
    EXPECT_TRUE(sdk->IsLoaded(AdType::Interstitial));
    EXPECT_FALSE(sdk->IsLoaded(AdType::RewardedVideo));
    // Initialising again adds the other kind and takes the new consent.
    sdk->Initialize(kKey, static_cast<engine::AdTypes>(AdType::RewardedVideo), true);
    // The first call passed false, so true can only have come from the second.
    EXPECT_TRUE(sdk->Consent());
    Seconds(1.2f);
    EXPECT_TRUE(sdk->IsLoaded(AdType::RewardedVideo));
}

TEST_F(OnScreenAdSdkTest, WithNoAppKeyEveryLoadFails) {
    engine::LogCapture log;
    sdk->Initialize("", AdType::Interstitial | AdType::RewardedVideo, true);
    Seconds(2.0f);
    EXPECT_FALSE(sdk->IsLoaded(AdType::Interstitial));
    EXPECT_FALSE(sdk->IsLoaded(AdType::RewardedVideo));
    // Both kinds fail, but the listener hears only of the rewarded video, hence a single call. The
    // warning below is also expected once, not once for each kind.
    EXPECT_EQ(listener->calls, Calls{"failedToLoad"});
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "no app key"), 1);
}

TEST(AppKeyMask, ShowsAtMostTheLastFourCharactersOfLongKeys) {
    // The rows stand on both sides of the limit: 8 characters are starred out whole, while 9 give
    // five stars and the last four characters. The masked text keeps the length of the key.
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"abcd", "****"},
        {"12345678", "********"},
        {"123456789", "*****6789"},
        {"vantry-and-3f9c27e1b84d", "*******************b84d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::MaskAppKey(c.key), c.shown) << c.key;
}

TEST_F(OnScreenAdSdkTest, TheAppKeyIsLoggedAndShownOnlyMasked) {
    engine::LogCapture log;
    sdk->Initialize(kKey, AdType::Interstitial | AdType::RewardedVideo, false);
    sdk->ShowTestScreen();
    Seconds(1.2f);
    EXPECT_TRUE(log.Contains(engine::MaskAppKey(kKey)));
    // The text searched for comes from the middle of the key, outside the four characters the mask
    // leaves readable, so a match would mean the key was written unmasked.
    EXPECT_FALSE(log.Contains("3f9c27e1"));
    ASSERT_NE(sdk->TestScreen(), nullptr);
    const std::vector<std::string> lines = sdk->TestScreen()->Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "App key: " + engine::MaskAppKey(kKey)),
              lines.end());
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("3f9c27e1"), std::string::npos) << line;
}

TEST_F(OnScreenAdSdkTest, TheTestScreenFollowsTheStateUntilClosed) {
    sdk->ShowTestScreen();
    StepFrames(1, kTenth);
    ASSERT_NE(sdk->TestScreen(), nullptr);
    // Fetches the lines again at each call, so every check reads the screen as it is after the
    // latest step and not a copy from before.
    auto has = [this](const std::string& line) {
        const std::vector<std::string> lines = sdk->TestScreen()->Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("Initialised: no"));
    EXPECT_TRUE(has("Rewarded video: not requested"));
    sdk->Initialize(kKey, AdType::Interstitial | AdType::RewardedVideo, true);
    StepFrames(1, kTenth);
    EXPECT_TRUE(has("Initialised: yes"));
    EXPECT_TRUE(has("Personalised adverts: allowed"));
    EXPECT_TRUE(has("Rewarded video: loading"));
    Seconds(1.2f);
    EXPECT_TRUE(has("Rewarded video: loaded"));
    EXPECT_TRUE(has("Rewarded-video listener: registered"));

    ClickAt(*sdk->TestScreen()->CloseButton());
    StepFrames(2, kTenth);
    EXPECT_EQ(sdk->TestScreen(), nullptr);
}

TEST_F(OnScreenAdSdkTest, ARewardedVideoWatchedToTheEndFinishesThenClosesAndLoadsAgain) {
    Ready();
    // A scale other than 1 lets the end of the test tell restoring the game's own value from
    // merely setting it to 1.
    engine::Time::SetTimeScale(0.5f);
    ASSERT_TRUE(sdk->Show(AdType::RewardedVideo));
    ASSERT_NE(sdk->Card(), nullptr);
    EXPECT_FALSE(sdk->IsLoaded(AdType::RewardedVideo));
    // A phone holds the game while an advert covers it.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::IsPaused());
    EXPECT_EQ(sdk->Card()->CountdownLine(), "Reward in 4");

    Seconds(3.5f);
    EXPECT_EQ(listener->calls, Calls{"shown"});
    // The countdown rounds up: 3.5 s into a 4 s video, the 0.5 s left reads as 1.
    EXPECT_EQ(sdk->Card()->CountdownLine(), "Reward in 1");
    // 4.2 s in all, just past the end of the video.
    Seconds(0.7f);
    EXPECT_EQ(listener->calls, (Calls{"shown", "finished"}));
    EXPECT_EQ(sdk->Card()->CountdownLine(), "Reward earned");
    ASSERT_TRUE(CloseVisible());
    Seconds(2.0f);  // the card waits for the player
    EXPECT_EQ(listener->calls, (Calls{"shown", "finished"}));

    ClickAt(*sdk->Card()->CloseButton());
    // Checked with no frame in between: the click itself reports the close, removes the card and
    // gives the time scale and sound back to the game.
    EXPECT_EQ(listener->calls, (Calls{"shown", "finished", "closed(true)"}));
    EXPECT_EQ(sdk->Card(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(engine::AudioListener::IsPaused());
    Seconds(1.2f);
    EXPECT_TRUE(sdk->IsLoaded(AdType::RewardedVideo));
}

TEST_F(OnScreenAdSdkTest, ARewardedVideoClosedEarlyReportsClosedWithoutFinished) {
    Ready();
    ASSERT_TRUE(sdk->Show(AdType::RewardedVideo));
    // Half of the 1 s before a rewarded video may be closed; the later 0.7 s bring it to 1.2 s.
    Seconds(0.5f);
    ASSERT_FALSE(CloseVisible());
    // Where the close button will be, a press lands on the advert itself.
    ClickAt(*sdk->Card()->CloseButton());
    // The press is recorded as "clicked" and leaves the card open.
    EXPECT_NE(sdk->Card(), nullptr);
    Seconds(0.7f);
    ASSERT_TRUE(CloseVisible());
    ClickAt(*sdk->Card()->CloseButton());
    EXPECT_EQ(listener->calls, (Calls{"shown", "clicked", "closed(false)"}));
    EXPECT_EQ(sdk->Card(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Long enough to pass the point where the 4 s video would have finished. The one new call is
    // "loaded", from the next video, which takes 1 s to load.
    Seconds(5.0f);  // nothing more comes of the skipped video
    EXPECT_EQ(listener->calls, (Calls{"shown", "clicked", "closed(false)", "loaded"}));
}

TEST_F(OnScreenAdSdkTest, AnInterstitialCanBeClosedAfterItsCountdown) {
    Ready();
    ASSERT_TRUE(sdk->Show(AdType::Interstitial));
    EXPECT_EQ(sdk->Card()->CountdownLine(), "Close in 2");
    Seconds(1.5f);
    EXPECT_EQ(sdk->Card()->CountdownLine(), "Close in 1");
    EXPECT_FALSE(CloseVisible());
    Seconds(0.7f);
    EXPECT_EQ(sdk->Card()->CountdownLine(), "");
    ASSERT_TRUE(CloseVisible());
    ClickAt(*sdk->Card()->CloseButton());
    EXPECT_EQ(sdk->Card(), nullptr);
    // Showing and closing an interstitial tells the rewarded-video listener nothing.
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_FALSE(sdk->IsLoaded(AdType::Interstitial));
    Seconds(1.2f);
    EXPECT_TRUE(sdk->IsLoaded(AdType::Interstitial));
}

TEST_F(OnScreenAdSdkTest, ShowFailsWithNothingLoadedOrWithAnotherAdvertOnScreen) {
    sdk->Initialize(kKey, AdType::Interstitial | AdType::RewardedVideo, true);
    EXPECT_FALSE(sdk->Show(AdType::RewardedVideo));
    EXPECT_EQ(sdk->Card(), nullptr);
    Seconds(1.2f);
    ASSERT_TRUE(sdk->Show(AdType::Interstitial));
    EXPECT_FALSE(sdk->Show(AdType::RewardedVideo));
    EXPECT_TRUE(sdk->IsLoaded(AdType::RewardedVideo));  // still there for later
    // The first "showFailed" is from the request made before anything had loaded, the second from
    // the one made while the interstitial was up.
    EXPECT_EQ(listener->calls, (Calls{"showFailed", "loaded", "showFailed"}));
}

TEST_F(OnScreenAdSdkTest, ALoadedVideoLeftUnshownExpiresAndLoadsAgain) {
    Ready();
    // The video loaded about 1 s after Initialize, so its 30 s run out at about 31 s. Ready() used
    // 1.2 s, which puts this check at 30.2 s, and the next at 31.7 s, before the replacement is
    // loaded at about 32 s.
    Seconds(29.0f);
    EXPECT_TRUE(listener->calls.empty());
    Seconds(1.5f);
    EXPECT_EQ(listener->calls, Calls{"expired"});
    EXPECT_FALSE(sdk->IsLoaded(AdType::RewardedVideo));
    Seconds(1.2f);
    EXPECT_EQ(listener->calls, (Calls{"expired", "loaded"}));
}

TEST_F(OnScreenAdSdkTest, ACardDestroyedByTheGameCountsAsClosedUnfinished) {
    Ready();
    ASSERT_TRUE(sdk->Show(AdType::RewardedVideo));
    // This goes round the close button, so the SDK has to find out by itself that its card is
    // gone, report the close and let the game's time run again.
    engine::Destroy(sdk->Card()->Root());
    StepFrames(2, kTenth);
    EXPECT_EQ(sdk->Card(), nullptr);
    EXPECT_EQ(listener->calls, (Calls{"shown", "closed(false)"}));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(OnScreenAdSdkTest, TheCardCatchesEveryPressAndKeyAndSurvivesSceneLoads) {
    Ready();
    auto& keys = InputService().AddSource<engine::ScriptedInput>();
    bool behindClicked = false;
    {
        engine::BuildScope build;
        engine::SceneObject& canvasObject = ActiveScene().CreateObject("GameCanvas");
        engine::RectTransform::Require(canvasObject);
        canvasObject.AddComponent<engine::Canvas>();
        engine::SceneObject& b = canvasObject.CreateChild("Behind");
        // Fills the canvas, so it lies under the point pressed below. With the shortcut added, it
        // would answer both the press and the key if either got past the card.
        engine::RectTransform::Require(b).FillParent();
        b.AddComponent<engine::Image>();
        b.AddComponent<engine::Button>().onClick.AddListener([&] { behindClicked = true; });
        b.AddComponent<engine::ButtonShortcut>().buttons = {"Cancel"};
    }
    ASSERT_TRUE(sdk->Show(AdType::Interstitial));
    engine::UiSystem& ui = engine::UiSystem::Get();
    // No frame has run since Show, so the layout is brought up to date by hand before a press is
    // aimed at screen coordinates.
    ui.UpdateLayout();
    ui.Events().PointerDown(0, {20.0f, 20.0f});
    ui.Events().PointerUp(0, {20.0f, 20.0f});
    keys.Press("Cancel");
    StepFrames(1, kTenth);
    EXPECT_FALSE(behindClicked);

    // An empty scene is enough: what matters is that loading it leaves the card in place.
    GetEngine().Scenes().Register("other", [](engine::Scene&) {});
    GetEngine().Scenes().LoadScene("other");
    StepFrames(3, kTenth);
    ASSERT_NE(sdk->Card(), nullptr);
    EXPECT_TRUE(sdk->Card()->IsOnScreen());
}

TEST_F(EngineTest, TheCurrentSdkIsTheInstalledOneOrAnOnScreenOneMadeOnFirstUse) {
    // Nothing in this test installs an SDK first, so this call has to make one. The second call
    // must return the same object, not another new one.
    engine::AdSdk& made = engine::AdSdk::Current();
    EXPECT_NE(dynamic_cast<engine::OnScreenAdSdk*>(&made), nullptr);
    EXPECT_EQ(&engine::AdSdk::Current(), &made);
}

TEST_F(EngineTest, AScriptedSdkInstalledFirstIsTheCurrentOne) {
    auto& scripted = GetEngine().ReplaceSystem<engine::AdSdk, ScriptedAdSdk>();
    EXPECT_EQ(&engine::AdSdk::Current(), &scripted);
}

}  // namespace
}  // namespace vantry::test
