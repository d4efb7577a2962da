#include "ad/AdController.h"
#include "ad/MobileAdNetwork.h"
#include "ad/RewardVideoButton.h"
#include "engine/ads/OnScreenAdSdk.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "scenes/ad/AdRig.h"
#include "support/EngineFixture.h"
#include "support/UiClicks.h"

#include <cmath>

namespace vantry::test {
namespace {

// The whole way of a rewarded video on desktop: the reward button, the mobile network and the
// on-screen SDK's advert card, pressed and watched (or skipped) through the pointer.
class RewardCardTest : public EngineTest {
protected:
    static constexpr float kTenth = 0.1f;

    RewardCardTest() {
        engine::OnScreenAdSdkSettings settings;
        settings.loadSeconds = 1.0f;
        settings.rewardedVideoSeconds = 5.0f;
        settings.rewardedCloseAfter = 2.0f;
        sdk = &GetEngine().ReplaceSystem<engine::AdSdk, engine::OnScreenAdSdk>(settings);
        engine::Prefs::SetInt(MobileAdNetwork::GDPR_CONSENT_GIVEN_STRING, 1);
        engine::BuildScope build;
        scenes::EnsureAdController(ActiveScene());
        engine::SceneObject& canvas = ActiveScene().CreateObject("WinScreen");
        engine::RectTransform::Require(canvas);
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& o = canvas.CreateChild("DoubleReward");
        engine::RectTransform::Require(o).PlaceAt({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f});
        o.AddComponent<engine::Image>();
        button = &o.AddComponent<engine::Button>();
        o.AddComponent<RewardVideoButton>().RewardAction = [this] { ++paid; };
    }

    void Seconds(float seconds) {
        StepFrames(static_cast<int>(std::lround(seconds / kTenth)), kTenth);
    }
    void Click(const engine::Button& b) { ClickButton(b); }
    bool CloseShown() const {
        return sdk->Card() && sdk->Card()->CloseButton()->GetSceneObject().ActiveInHierarchy();
    }

    engine::OnScreenAdSdk* sdk = nullptr;
    engine::Button* button = nullptr;
    int paid = 0;
};

TEST_F(RewardCardTest, ASkippedVideoPaysNothingAndAWatchedOnePaysOnce) {
    StepFrames(1, kTenth);
    EXPECT_FALSE(button->IsInteractable());
    Seconds(1.2f);
    ASSERT_TRUE(button->IsInteractable());

    // Skipped as soon as the close button shows.
    Click(*button);
    ASSERT_NE(sdk->Card(), nullptr);
    Seconds(2.2f);
    ASSERT_TRUE(CloseShown());
    Click(*sdk->Card()->CloseButton());
    StepFrames(1, kTenth);
    EXPECT_EQ(sdk->Card(), nullptr);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(button->IsInteractable());  // the next video is still loading

    // Watched to the end: paid when the count-down ends, not again on closing.
    Seconds(1.2f);
    ASSERT_TRUE(button->IsInteractable());
    Click(*button);
    Seconds(4.5f);
    EXPECT_EQ(paid, 0);
    Seconds(0.7f);
    EXPECT_EQ(paid, 1);
    ASSERT_TRUE(CloseShown());
    Click(*sdk->Card()->CloseButton());
    Seconds(1.0f);
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace vantry::test
