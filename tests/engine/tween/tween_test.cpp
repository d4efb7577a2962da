/*
 * Runs tweens on a headless engine, stepping whole frames and comparing the animated values with
 * hand-computed ones. A tween reads its start through a getter, writes through a setter and is
 * tied to a guard object; the frame step advances it, so nothing moves between steps. Values in
 * mid-flight are compared with a tolerance because frame times add up in floating point, while
 * finished tweens must equal their target exactly.
 */
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/ErrorLogCheck.h"

using namespace engine;

namespace {

// StepSeconds rounds to the nearest frame, so 0.25 s is 15 frames and 0.55 s is 33. Truncating
// could lose a frame when the product lands just under a whole number.
class TweenTest : public vantry::test::EngineTest {
protected:
    // Frames of 1/60 s: n frames are n/60 s of scaled time at scale 1.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
    SceneObject& Object(const char* name = "target") { return ActiveScene().CreateObject(name); }
};

TEST_F(TweenTest, LinearTweensPassTheMidpointOfEveryValueKind) {
    SceneObject& o = Object();
    o.GetTransform().SetLocalScale(Vector3(1.0f));
    Image& image = o.AddComponent<Image>();
    image.color = Color::Black();
    float value = 2.0f;

    Tween::To<float>(
        o, [&] { return value; }, [&](const float& v) { value = v; }, 12.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tween::Scale(o.GetTransform(), Vector3(3.0f, 5.0f, 1.0f), 1.0f).SetEase(Ease::Linear);
    Tween::Color(image, Color(1.0f, 0.5f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);

    // Half way, 2 to 12 gives 7, a y scale of 1 to 5 gives 3, green from 0 to 0.5 gives 0.25, and
    // alpha from 1 to 0 gives 0.5.
    StepSeconds(0.5f);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(o.GetTransform().LocalScale().y, 3.0f, 1e-3f);
    EXPECT_NEAR(o.GetTransform().LocalScale().z, 1.0f, 1e-6f);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(image.color.g, 0.25f, 1e-3f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);

    // 1.1 s in total: the tweens have run out and must rest on their targets, not beyond them.
    StepSeconds(0.6f);
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(o.GetTransform().LocalScale(), Vector3(3.0f, 5.0f, 1.0f));
    EXPECT_EQ(image.color, Color(1.0f, 0.5f, 0.0f, 0.0f));
}

TEST_F(TweenTest, ElasticOutOvershootsAndEndsExactlyOnTheTarget) {
    Transform& t = Object().GetTransform();
    bool completed = false;
    Tween tween = Tween::ScaleX(t, 1.1f, 1.0f).SetEase(Ease::ElasticOut).OnComplete([&] {
        completed = true;
    });
    float highest = 0.0f;
    // 59 frames stop one short of the full second, so the tween is still playing; the two frames
    // stepped afterwards bring it to 61/60 s, past the end even if the summed time is slightly
    // low.
    for (int i = 0; i < 59; ++i) {
        StepFrames(1);
        highest = std::max(highest, t.LocalScale().x);
    }
    EXPECT_GT(highest, 1.1f + 1e-3f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tween.IsPlaying());
    StepFrames(2);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(t.LocalScale().x, 1.1f);
    EXPECT_EQ(EaseValue(Ease::ElasticOut, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(Ease::ElasticOut, 1.0f), 1.0f);
}

TEST_F(TweenTest, LoopsRestartFromTheStartValueAndCompleteOnlyAfterTheLast) {
    SceneObject& o = Object();
    float value = 0.0f;
    int completions = 0;
    Tween::To<float>(
        o, [&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnComplete([&] { ++completions; });

    StepSeconds(1.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);  // the second loop, half way
    // 2.5 s in total, half way through the third loop, so two finished loops have not raised the
    // callback.
    StepSeconds(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_EQ(completions, 0);
    // 3.05 s in total, just past the end of the third loop.
    StepSeconds(0.55f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 10.0f);
    StepSeconds(2.0f);
    EXPECT_EQ(completions, 1);
}

// A pulsing hint: both axes at once, five elastic loops, hidden when the y tween completes.
TEST_F(TweenTest, TwoAxisTweensRunTogetherAndTheLastLoopEndsTheHint) {
    SceneObject& hint = Object("hint");
    Transform& t = hint.GetTransform();
    Tween::ScaleX(t, 1.1f, 1.0f).SetLoops(5, LoopType::Restart).SetEase(Ease::ElasticOut);
    Tween::ScaleY(t, 1.3f, 1.0f)
        .SetLoops(5, LoopType::Restart)
        .SetEase(Ease::ElasticOut)
        .OnComplete([&] { hint.SetActive(false); });

    StepSeconds(2.5f);
    // Progress along the curve is (value - 1) divided by the distance to the target, which is 0.1
    // for x and 0.3 for y. Equal ratios show that both axes are at the same point of their loops.
    const Vector3 mid = t.LocalScale();
    EXPECT_NE(mid.x, 1.0f);
    EXPECT_NE(mid.y, 1.0f);
    // Both follow the same curve, each towards its own target.
    EXPECT_NEAR((mid.y - 1.0f) / 0.3f, (mid.x - 1.0f) / 0.1f, 1e-3f);
    EXPECT_EQ(mid.z, 1.0f);
    // 4.9 s in total: the fifth loop is still running, so the hint must still be active. The next
    // 0.2 s carries it past 5 s.
    StepSeconds(2.4f);
    EXPECT_TRUE(hint.ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_EQ(t.LocalScale(), Vector3(1.1f, 1.3f, 1.0f));
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotThoseThatIgnoreIt) {
    SceneObject& o = Object();
    float scaled = 0.0f;
    float real = 0.0f;
    Tween::To<float>(
        o, [&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To<float>(
        o, [&] { return real; }, [&](const float& v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale(true);

    StepSeconds(0.25f);
    Time::SetTimeScale(0.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(scaled, 0.25f, 1e-3f);
    EXPECT_NEAR(real, 0.75f, 1e-3f);
    // The frozen half second is not made up afterwards: the scaled tween goes on from 0.25 to
    // 0.55, while the other would be at 1.05 s and has stopped at its target.
    Time::SetTimeScale(1.0f);
    StepSeconds(0.3f);
    EXPECT_NEAR(scaled, 0.55f, 1e-3f);
    EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenTest, ADestroyedGuardEndsItsTweensSilently) {
    SceneObject& doomed = Object("doomed");
    SceneObject& other = Object("other");
    float value = 0.0f;
    bool completed = false;
    Tween scale =
        Tween::Scale(doomed.GetTransform(), 2.0f, 1.0f).OnComplete([&] { completed = true; });
    // Its setter writes a local that outlives the object, so only the guard passed as first
    // argument can end this tween.
    Tween::To<float>(
        doomed, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tween survivor = Tween::ScaleX(other.GetTransform(), 2.0f, 1.0f);

    StepSeconds(0.25f);
    const float atDestroy = value;
    // The object still counts as alive for the tweens of the next frame, hence the one extra step
    // of 1/60 allowed for below.
    Destroy(doomed);
    StepFrames(1);
    EXPECT_FALSE(scale.IsPlaying());
    StepSeconds(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(value, atDestroy + 1.0f / 60.0f, 1e-4f);  // moved in the destroying frame only
    EXPECT_FALSE(survivor.IsPlaying());                   // completed normally
    EXPECT_EQ(other.GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayKillAndCompletionCallbacksThatStartTweens) {
    SceneObject& o = Object();
    Image& text = o.AddComponent<Image>();
    text.color = Color::White();
    float value = 0.0f;
    Tween delayed = Tween::To<float>(
                        o, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetDelay(0.5f);
    StepSeconds(0.25f);
    EXPECT_EQ(value, 0.0f);
    value = 0.5f;  // the start value is taken when the tween begins, after its delay
    StepSeconds(0.75f);
    EXPECT_NEAR(value, 0.75f, 1e-3f);  // half way from 0.5 to 1
    // Without an argument Kill leaves the value where it stands.
    delayed.Kill();
    StepSeconds(1.0f);
    EXPECT_NEAR(value, 0.75f, 1e-3f);

    // Flash to green, then back to the colour it had.
    const Color start = text.color;
    // The second tween starts inside the first one's completion callback, while the tween system
    // is stepping. The flash ends at 0.4 s and the way back takes until about 0.6 s, so 0.45 s
    // falls early in the return and 0.7 s after it.
    Tween::Color(text, Color::Green(), 0.4f).OnComplete([&] { Tween::Color(text, start, 0.2f); });
    StepSeconds(0.45f);
    EXPECT_NE(text.color, Color::Green());
    EXPECT_LT(text.color.r, 0.5f);
    StepSeconds(0.25f);
    EXPECT_EQ(text.color, start);

    bool completed = false;
    Tween jump = Tween::Alpha(text, 0.0f, 10.0f).OnComplete([&] { completed = true; });
    // Kill(true) jumps to the target and runs the callback within the call, as no frame is stepped
    // before the checks. Red stays at 1 because Alpha changes the alpha channel alone.
    jump.Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_EQ(text.color.a, 0.0f);
    EXPECT_EQ(text.color.r, 1.0f);
}

TEST_F(TweenTest, AFailingSetterEndsOnlyItsOwnTween) {
    SceneObject& o = Object();
    vantry::test::ExpectErrorLog logged("gone");
    LogCapture log;
    float value = 0.0f;
    // The setter throws whenever it is called. The exception must not escape the frame step, and a
    // single log entry after 30 frames shows that the tween ended at its first failure.
    Tween broken = Tween::To<float>(
        o, [] { return 0.0f; }, [](const float&) { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
    Tween fine = Tween::To<float>(
        o, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(broken.IsPlaying());
    EXPECT_TRUE(fine.IsPlaying());
    EXPECT_GT(value, 0.0f);
    EXPECT_EQ(log.Count(Log::Level::Error, "gone"), 1);
}

}  // namespace
