#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AdSdkTest.h"
#include "engine/ads/OnScreenAdSdk.h"

namespace vantry::test {
namespace {

using engine::AdType;
using Calls = std::vector<std::string>;

// On-screen SDKs with failing loads: load 1 s, timeout 5 s, retry 2 s; a filled advert expires
// after 0.5 s and loads again, so a run of loads needs no showing. Stepped in tenths of real time.
class FailingLoadsTest : public EngineTest {
protected:
    static constexpr float kTenth = 0.1f;

    struct Run {
        engine::OnScreenAdSdk* sdk;
        RecordingListener* listener;
    };
    Run Start(float noFill, float timeout, std::uint32_t seed = 7) {
        engine::OnScreenAdSdkSettings settings;
        settings.loadSeconds = 1.0f;
        settings.loadTimeoutSeconds = 5.0f;
        settings.retrySeconds = 2.0f;
        settings.expireSeconds = 0.5f;
        settings.noFillRate = noFill;
        settings.timeoutRate = timeout;
        settings.seed = seed;
        Run run{
            &GetEngine().ReplaceSystem<engine::AdSdk, engine::OnScreenAdSdk>(settings),
            &GetEngine().Assets().Create<RecordingListener>("listener" + std::to_string(++made_))};
        run.sdk->SetRewardedVideoListener(run.listener);
        run.sdk->Initialize("vantry-and-3f9c27e1b84d", AdType::Interstitial | AdType::RewardedVideo,
                            true);
        return run;
    }
    void Seconds(float seconds) {
        StepFrames(static_cast<int>(std::lround(seconds / kTenth)), kTenth);
    }
    // Whether each of the first `count` rewarded-video loads of `run` filled, in order.
    static std::vector<bool> Outcomes(const Run& run, std::size_t count) {
        std::vector<bool> fills;
        for (const std::string& call : run.listener->calls) {
            if (call == "loaded" || call == "failedToLoad") fills.push_back(call == "loaded");
        }
        if (fills.size() > count) fills.resize(count);
        return fills;
    }

private:
    int made_ = 0;
};

TEST_F(FailingLoadsTest, ANoFillFailsAfterTheLoadTimeAndIsAskedAgainLater) {
    const Run run = Start(1.0f, 0.0f);
    Seconds(1.2f);
    EXPECT_FALSE(run.sdk->IsLoaded(AdType::Interstitial));
    EXPECT_FALSE(run.sdk->IsLoaded(AdType::RewardedVideo));
    EXPECT_EQ(run.listener->calls, Calls{"failedToLoad"});
    EXPECT_FALSE(run.sdk->Show(AdType::Interstitial));
    // Retried 2 s later, loading 1 s, failing again: the game sees "no advert" every time.
    Seconds(3.0f);
    EXPECT_EQ(run.listener->calls, (Calls{"failedToLoad", "failedToLoad"}));
    const std::vector<std::string> lines = run.sdk->StateLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Failed loads: 4"), lines.end());
}

TEST_F(FailingLoadsTest, ALoadWithNoAnswerFailsWhenItTimesOut) {
    const Run run = Start(0.0f, 1.0f);
    Seconds(4.5f);
    EXPECT_TRUE(run.listener->calls.empty());  // still waiting for the network
    EXPECT_FALSE(run.sdk->IsLoaded(AdType::Interstitial));
    Seconds(0.7f);
    EXPECT_EQ(run.listener->calls, Calls{"failedToLoad"});
}

TEST_F(FailingLoadsTest, FailuresComeAtTheirRateRecoverAndRepeatWithTheSeed) {
    constexpr std::size_t kLoads = 60;
    // One SDK at a time, as the engine has one: each run in turn takes the last one's place.
    auto play = [&](float noFill, float timeout, std::uint32_t seed) {
        const Run run = Start(noFill, timeout, seed);
        EXPECT_TRUE(
            StepUntil([&] { return Outcomes(run, kLoads).size() == kLoads; }, 20000, kTenth));
        return Outcomes(run, kLoads);
    };
    const std::vector<bool> fills = play(0.3f, 0.1f, 11);
    ASSERT_EQ(fills.size(), kLoads);
    const auto filled = std::count(fills.begin(), fills.end(), true);
    // 60 % fill on average; a seeded run is one fixed sample, so a wide band suffices.
    EXPECT_GT(filled, 24);
    EXPECT_LT(filled, 48);
    // Recovery: a fill follows a failure.
    bool recovered = false;
    for (std::size_t i = 1; i < fills.size(); ++i)
        recovered = recovered || (!fills[i - 1] && fills[i]);
    EXPECT_TRUE(recovered);

    EXPECT_EQ(play(0.3f, 0.1f, 11), fills);
    EXPECT_NE(play(0.3f, 0.1f, 12), fills);
    const std::vector<bool> allFilled = play(0.0f, 0.0f, 11);
    EXPECT_EQ(allFilled.size(), kLoads);
    EXPECT_EQ(std::count(allFilled.begin(), allFilled.end(), false), 0);
}

}  // namespace
}  // namespace vantry::test
