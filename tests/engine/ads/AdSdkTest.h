#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/ads/OnScreenAdSdk.h"
#include "engine/ads/RewardedVideoListener.h"
#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/UiClicks.h"

namespace vantry::test {

// Writes down every rewarded-video callback, in order, as "loaded", "finished", "closed(true)"…
class RecordingListener final : public engine::Asset, public engine::IRewardedVideoListener {
public:
    std::vector<std::string> calls;

    void OnRewardedVideoLoaded(bool isPrecache) override {
        calls.push_back(isPrecache ? "loaded(precache)" : "loaded");
    }
    void OnRewardedVideoFailedToLoad() override { calls.push_back("failedToLoad"); }
    void OnRewardedVideoShowFailed() override { calls.push_back("showFailed"); }
    void OnRewardedVideoShown() override { calls.push_back("shown"); }
    void OnRewardedVideoFinished(double, const std::string&) override {
        calls.push_back("finished");
    }
    void OnRewardedVideoClosed(bool finished) override {
        calls.push_back(finished ? "closed(true)" : "closed(false)");
    }
    void OnRewardedVideoExpired() override { calls.push_back("expired"); }
    void OnRewardedVideoClicked() override { calls.push_back("clicked"); }
};

// The on-screen SDK on a headless engine with short timings, stepped in tenths of a second of
// real time.
class OnScreenAdSdkTest : public EngineTest {
protected:
    static constexpr float kTenth = 0.1f;
    static constexpr const char* kKey = "vantry-and-3f9c27e1b84d";

    OnScreenAdSdkTest() {
        engine::OnScreenAdSdkSettings settings;
        settings.loadSeconds = 1.0f;
        settings.interstitialCloseAfter = 2.0f;
        settings.rewardedVideoSeconds = 4.0f;
        settings.rewardedCloseAfter = 1.0f;
        settings.expireSeconds = 30.0f;
        sdk = &GetEngine().ReplaceSystem<engine::AdSdk, engine::OnScreenAdSdk>(settings);
        listener = &GetEngine().Assets().Create<RecordingListener>("listener");
        sdk->SetRewardedVideoListener(listener);
    }

    void Seconds(float seconds) {
        StepFrames(static_cast<int>(std::lround(seconds / kTenth)), kTenth);
    }
    // Initialised with both kinds, and both loaded.
    void Ready() {
        sdk->Initialize(kKey, engine::AdType::Interstitial | engine::AdType::RewardedVideo, true);
        Seconds(1.2f);
        listener->calls.clear();
    }
    // A press and release at the centre of `button`'s rect, through the pointer dispatch.
    void ClickAt(const engine::Button& button) { ClickButton(button); }
    bool CloseVisible() const {
        return sdk->Card() && sdk->Card()->CloseButton()->GetSceneObject().ActiveInHierarchy();
    }

    engine::OnScreenAdSdk* sdk = nullptr;
    RecordingListener* listener = nullptr;
};

}  // namespace vantry::test
