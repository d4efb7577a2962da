/*
 * Checks the mobile advert network between its two neighbours: the ad facade that the game calls
 * and the SDK that does the work. Calls go down from the facade through the network to the
 * scripted SDK, whose counters show what arrived; rewards come back up through the SDK's listener
 * and raise the network's watched event. A consent answer is stored before each scene is built, so
 * the SDK starts on the first frame with no dialog open. The last part repeats the wiring inside a
 * mission rig.
 */
#include <functional>

#include "AdsTest.h"
#include "ad/AdNetworkTest.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/levels/LevelCatalogue.h"
#include "game/levels/LevelData.h"
#include "scenes/ad/AdTestScene.h"
#include "scenes/mission/MissionRig.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

// Counts the watched events, which stand for the rewards a player would be paid. Start() has to
// run before the counter means anything, since it makes the connection.
class NetworkTest : public AdsTest {
protected:
    // Started with a stored answer, so no dialog is in the way.
    void Start() {
        engine::Prefs::SetInt(kConsentKey, 1);
        Build();
        StepFrames(1);
        // Connected after Build(), because the network singleton has to exist first.
        Network().UserWatchedRewardedVideo().Connect([this] { ++watched; });
    }
    int watched = 0;
};

// The facade finds its network when the first frame runs, not when it is created: its field is
// null after building and points to the mobile network one frame later. The SDK waits for that
// same frame.
TEST_F(NetworkTest, TheFacadeTakesTheMobileNetworkBeforeItsFirstFrameAndStartsIt) {
    engine::Prefs::SetInt(kConsentKey, 1);
    {
        // Both placed in a scene, the facade with no network of its own.
        engine::BuildScope build;
        scenes::EnsureMobileAdNetwork(ActiveScene());
        ActiveScene().CreateObject("AdController").AddComponent<AdController>();
    }
    EXPECT_EQ(AdController::Instance()->ad, nullptr);
    EXPECT_TRUE(sdk->initializations.empty());
    StepFrames(1);
    EXPECT_EQ(AdController::Instance()->ad.Get(), static_cast<IAdNetwork*>(&Network()));
    ASSERT_EQ(sdk->initializations.size(), 1u);
    EXPECT_TRUE(sdk->initializations[0].consent);

    // The flags are changed on the SDK and read through the facade with no frame between, so the
    // answer must come from the SDK at the time of asking and not from a copy. One advert kind
    // being loaded says nothing about the other.
    sdk->interstitialLoaded = true;
    EXPECT_TRUE(AdController::Instance()->ad->InterstitialLoaded());
    EXPECT_FALSE(AdController::Instance()->ad->IncentivizedLoaded());
    sdk->rewardedLoaded = true;
    EXPECT_TRUE(AdController::Instance()->ad->IncentivizedLoaded());
    AdController::Instance()->ShowInterstitial();
    AdController::Instance()->ShowIncentivized();
    EXPECT_EQ(sdk->interstitialsShown, 1);
    EXPECT_EQ(sdk->rewardedShown, 1);
}

// The loaded flags are left alone here and both requests still reach the SDK, so a caller that
// cares must ask about loading first. Showing a video is not yet a reward, hence the zero at the
// end.
TEST_F(NetworkTest, ShowingDoesNotCheckTheLoadedFlags) {
    Start();
    Network().ShowInterstitial();
    Network().ShowIncentivized();
    EXPECT_EQ(sdk->interstitialsShown, 1);
    EXPECT_EQ(sdk->rewardedShown, 1);
    EXPECT_EQ(watched, 0);
}

// The event is raised inside ShowIncentivized() itself: after call 1 the count is 1, after call 3
// it is 3, with no frame stepped. The SDK is not asked for a video.
TEST_F(NetworkTest, ADevelopmentBuildPaysEveryRewardedVideoAtOnceWithoutAnAdvert) {
    Start();
    engine::BuildInfo::SetDevelopmentBuild(true);
    for (int call = 1; call <= 3; ++call) {
        Network().ShowIncentivized();
        EXPECT_EQ(watched, call);
    }
    EXPECT_EQ(sdk->rewardedShown, 0);
}

// Only the finished callback pays. A close that reports the video as finished stays silent too; if
// it also paid, a video that sends both callbacks would be rewarded twice.
TEST_F(NetworkTest, OnlyTheFinishedCallbackRaisesTheWatchedEvent) {
    Start();
    engine::IRewardedVideoListener* l = sdk->Listener();
    ASSERT_NE(l, nullptr);
    const std::pair<const char*, std::function<void()>> silent[] = {
        {"loaded", [l] { l->OnRewardedVideoLoaded(false); }},
        {"loaded (precache)", [l] { l->OnRewardedVideoLoaded(true); }},
        {"failed to load", [l] { l->OnRewardedVideoFailedToLoad(); }},
        {"show failed", [l] { l->OnRewardedVideoShowFailed(); }},
        {"shown", [l] { l->OnRewardedVideoShown(); }},
        {"closed, finished", [l] { l->OnRewardedVideoClosed(true); }},
        {"closed, not finished", [l] { l->OnRewardedVideoClosed(false); }},
        {"expired", [l] { l->OnRewardedVideoExpired(); }},
        {"clicked", [l] { l->OnRewardedVideoClicked(); }},
    };
    // The counter is not reset between deliveries, so it must still be zero after the whole list;
    // the name in the message tells which callback was the first to raise it.
    for (const auto& [name, deliver] : silent) {
        deliver();
        EXPECT_EQ(watched, 0) << name;
    }
    // The amount and the name of the reward do not matter: zero with no name counts as one video,
    // just as 25 coins do.
    l->OnRewardedVideoFinished(0.0, "");
    EXPECT_EQ(watched, 1);
    l->OnRewardedVideoFinished(25.0, "coins");
    EXPECT_EQ(watched, 2);
}

// The panel writes the loaded flag into its label and then makes the request whatever the flag
// says. The interstitial shows this best: its label reads False, and the SDK still gets one
// request.
TEST_F(NetworkTest, ThePanelOfTheTestSceneShowsTheFlagThenAsksTheSdkAnyway) {
    engine::Prefs::SetInt(kConsentKey, 1);
    // The scene has to be registered under its name before it can be loaded by that name.
    GetEngine().Scenes().Register(scenes::kAdTestScene, scenes::BuildAdTestScene);
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow(scenes::kAdTestScene));
    StepFrames(1);
    AdNetworkTest* panel = engine::FindObjectOfType<AdNetworkTest>();
    ASSERT_NE(panel, nullptr);

    Click(*panel->interstitialButton);
    EXPECT_EQ(panel->interstitialText->GetText(), "Interstitial Loaded: False");
    EXPECT_EQ(sdk->interstitialsShown, 1);
    sdk->rewardedLoaded = true;
    Click(*panel->incentivizedButton);
    EXPECT_EQ(panel->incentivizedText->GetText(), "Incentivized Loaded: True");
    EXPECT_EQ(sdk->rewardedShown, 1);
    Click(*panel->showTestScreenButton);
    EXPECT_EQ(sdk->testScreens, 1);
}

// The mission rig with no network of the test's own: the game's mobile network serves.
class MobileMissionTest : public MissionTest {
protected:
    // This fixture comes from the mission side and not from AdsTest, so it puts the scripted SDK
    // in place itself, before a test builds the rig.
    MobileMissionTest() { sdk = &GetEngine().ReplaceSystem<engine::AdSdk, ScriptedAdSdk>(); }
    ScriptedAdSdk* sdk = nullptr;
};

TEST_F(MobileMissionTest, TheRigUsesTheMobileNetworkWhenGivenNone) {
    // The options name no advert network, so the facade must end up with the mobile one. The
    // stored consent lets the SDK start in the first frame, ahead of the advert break that opens
    // the mission.
    engine::Prefs::SetInt(MobileAdNetwork::GDPR_CONSENT_GIVEN_STRING, 1);
    sdk->interstitialLoaded = true;
    LevelCatalogueResult r = LevelCatalogue::FromJson(OneMission("LevelKill", R"("needKills": 3)"),
                                                      GetEngine().Assets());
    ASSERT_TRUE(r.catalogue);
    scenes::MissionRigOptions options;
    // The shipped run data is used except for its levels, which are replaced by the one-mission
    // catalogue that asks for three kills.
    options.data = scenes::LoadRunData();
    options.data.levels = r.catalogue;
    // Capturing starts before the rig is built, so errors logged during building count as well.
    engine::LogCapture log;
    {
        engine::BuildScope build;
        rig = scenes::BuildMissionRig(ActiveScene(), options);
    }
    StepFrames(1);
    ASSERT_TRUE(MobileAdNetwork::Instance());
    EXPECT_EQ(AdController::Instance()->ad.Get(),
              static_cast<IAdNetwork*>(MobileAdNetwork::Instance().Get()));
    ASSERT_EQ(sdk->initializations.size(), 1u);
    // The interstitial offered behind the ad break at the start of the mission.
    StepFrames(200);
    EXPECT_EQ(sdk->interstitialsShown, 1);
    EXPECT_EQ(log.Count(engine::Log::Level::Error, ""), 0);
}

}  // namespace
}  // namespace vantry::test
