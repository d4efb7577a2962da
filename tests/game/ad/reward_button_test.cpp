/*
 * Checks when a reward button can be pressed and which button is paid once a video has been
 * watched, with a fake ad network in place of a real one. The fixture puts an AdController on that
 * network; tests set whether a video is loaded, step a frame so buttons notice, press through
 * onClick and raise the network's watched event. The pending reward is shared between buttons, so
 * the order of enabling, pressing and watching decides who is paid. A last test follows the scale
 * pulse of a button that becomes pressable.
 */
#include "ad/AdController.h"
#include "ad/ButtonInterractibleAnimation.h"
#include "ad/RewardVideoButton.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/BuildInfo.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"
#include "support/FakeAdNetwork.h"

namespace vantry::test {
namespace {

class RewardButtonTest : public EngineTest {
protected:
    RewardButtonTest() {
        ads = &GetEngine().Assets().Create<FakeAdNetwork>("ads");
        engine::BuildScope build;
        ActiveScene().CreateObject("AdController").AddComponent<AdController>().ad = ads;
    }
    // The development flag is static and outlives the fixture, so it is cleared here, even after a
    // failed test, before it can make buttons pressable in the next one.
    ~RewardButtonTest() override { engine::BuildInfo::SetDevelopmentBuild(false); }

    // The action keeps the caller's pointer, so the counter must live as long as the button can
    // still be paid.
    RewardVideoButton& MakeButton(int* paid) {
        engine::BuildScope build;
        engine::SceneObject& o = ActiveScene().CreateObject("Reward");
        // The Button goes on first, on the same object, where the tests later look it up with
        // GetComponent.
        o.AddComponent<engine::Button>();
        auto& r = o.AddComponent<RewardVideoButton>();
        r.RewardAction = [paid] { ++*paid; };
        return r;
    }
    // The network reports a video watched to the end.
    void VideoWatched() { ads->watched.Raise(); }

    // Not owned: the object is created through the engine's Assets.
    FakeAdNetwork* ads = nullptr;
};

TEST_F(RewardButtonTest, OnlyThePressedButtonPays) {
    ads->incentivizedLoaded = true;
    int first = 0, second = 0;
    RewardVideoButton& a = MakeButton(&first);
    RewardVideoButton& b = MakeButton(&second);
    StepFrames(1);
    // Both buttons are enabled before this press; enabling one afterwards would cancel the reward.
    b.GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(ads->incentivizedShown, 1);
    VideoWatched();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    VideoWatched();  // a second video nobody asked for pays nothing
    EXPECT_EQ(second, 1);
    (void)a;
}

TEST_F(RewardButtonTest, PressableOnlyWithAVideoOrInADevelopmentBuild) {
    int paid = 0;
    RewardVideoButton& r = MakeButton(&paid);
    StepFrames(1);
    auto* button = r.GetComponent<engine::Button>();
    EXPECT_FALSE(button->IsInteractable());
    ads->incentivizedLoaded = true;
    StepFrames(1);
    EXPECT_TRUE(button->IsInteractable());
    // The video goes and the development flag comes before the same frame, so only the flag can
    // keep the button pressable.
    ads->incentivizedLoaded = false;
    engine::BuildInfo::SetDevelopmentBuild(true);
    StepFrames(1);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(RewardButtonTest, AButtonDisabledWhileItsVideoPlaysPaysNothing) {
    ads->incentivizedLoaded = true;
    int paid = 0;
    RewardVideoButton& r = MakeButton(&paid);
    StepFrames(1);
    r.GetComponent<engine::Button>()->onClick.Invoke();
    // Between the press and the end of the video, so the reward is pending when it is dropped.
    r.SetEnabled(false);
    VideoWatched();
    EXPECT_EQ(paid, 0);
}

TEST_F(RewardButtonTest, EnablingAnyRewardButtonCancelsAPendingVideosReward) {
    ads->incentivizedLoaded = true;
    int first = 0, second = 0;
    RewardVideoButton& a = MakeButton(&first);
    StepFrames(1);
    a.GetComponent<engine::Button>()->onClick.Invoke();
    MakeButton(&second);  // enabled while the video plays
    VideoWatched();
    EXPECT_EQ(first, 0);
}

TEST_F(RewardButtonTest, APulseWhenAButtonBecomesPressableAndNotAgainWhileItStaysSo) {
    engine::Button* button = nullptr;
    {
        engine::BuildScope build;
        engine::SceneObject& o = ActiveScene().CreateObject("Pulse");
        button = &o.AddComponent<engine::Button>();
        // Off before the animation is added, so that the later switch to pressable is a real
        // change.
        button->SetInteractable(false);
        o.AddComponent<ButtonInterractibleAnimation>();
    }
    engine::Transform& t = button->GetTransform();
    StepFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    button->SetInteractable(true);
    float peak = 1.0f;
    // Eight steps of 0.1 cover 0.8 seconds. The scale is read only after each step, so the 1.2
    // peak must fall on a step's end; another step length could miss it.
    for (int i = 0; i < 8; ++i) {
        StepFrames(1, 0.1f);
        peak = std::max(peak, t.LocalScale().x);
    }
    EXPECT_FLOAT_EQ(peak, 1.2f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    StepFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);  // no second pulse
}

}  // namespace
}  // namespace vantry::test
