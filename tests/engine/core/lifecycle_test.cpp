/*
 * Checks the order and timing of Behaviour callbacks as objects are created, switched on and off,
 * destroyed and run through frames. Recorder writes its one-off callbacks to the shared g_calls
 * list and counts its per-frame ones in its own fields. Tests change state, step frames with a
 * chosen length, then compare both. Much depends on which effects are immediate and which wait for
 * a frame: waking a live object happens at once, while Start and destruction need StepFrames.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "support/EngineFixture.h"
#include "support/ErrorLogCheck.h"

using namespace engine;

namespace {

// Global rather than a Recorder member, so the calls can still be read after the Recorder that
// made them has been destroyed.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    std::string id = "r";
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

protected:
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    // Per-frame callbacks are counted, not logged, so the exact comparisons of g_calls do not
    // depend on how many frames were stepped.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Reads a field in Awake, to show that builders set fields first.
class ReadsFieldInAwake : public Behaviour {
public:
    int configured = 0;
    // Stays -1 until Awake runs, which keeps "not awake yet" apart from having seen the default 0.
    int seenInAwake = -1;

protected:
    void Awake() override { seenInAwake = configured; }
};

class Throws : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public vantry::test::EngineTest {
protected:
    // The list outlives each test, so entries of an earlier one must be dropped before a new one
    // compares it.
    LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, LiveObjectWakesAtOnceAndStartsBeforeItsFirstFrame) {
    SceneObject& o = ActiveScene().CreateObject("a");
    auto& r = o.AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    StepFrames(1);
    // Start was not in the list before the step, and the update count of 1 shows that the same
    // frame went on to Update.
    EXPECT_EQ(g_calls.back(), "r.Start");
    EXPECT_EQ(r.updates, 1);
    EXPECT_EQ(r.lateUpdates, 1);
}

TEST_F(LifecycleTest, PhysicsStepsComeFromScaledTimeInStepsOf20ms) {
    auto& r = ActiveScene().CreateObject("a").AddComponent<Recorder>();
    StepFrames(10, 0.01f);  // 0.1 s -> 5 steps
    EXPECT_EQ(r.fixedUpdates, 5);
    EXPECT_EQ(r.updates, 10);
    Time::SetTimeScale(0.0f);
    // With a time scale of 0 no scaled time builds up, so the fixed count stays at 5 while Update
    // still runs in all ten frames.
    StepFrames(10, 0.01f);
    EXPECT_EQ(r.fixedUpdates, 5);
    EXPECT_EQ(r.updates, 20);
    Time::SetTimeScale(2.0f);
    // One long frame catches up with several fixed steps: 0.05 s at scale 2 is 0.1 s, or five
    // steps of 0.02 s, taking the count from 5 to 10.
    StepFrames(1, 0.05f);  // 0.1 s of scaled time
    EXPECT_EQ(r.fixedUpdates, 10);
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
    ReadsFieldInAwake* c = nullptr;
    {
        BuildScope scope;
        SceneObject& o = ActiveScene().CreateObject("built");
        c = &o.AddComponent<ReadsFieldInAwake>();
        c->configured = 42;
        // AddComponent has returned but Awake has not run; it waits for the scope to close, so
        // configured can still be set.
        EXPECT_EQ(c->seenInAwake, -1);
    }
    EXPECT_EQ(c->seenInAwake, 42);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    SceneObject* o = nullptr;
    {
        BuildScope scope;
        o = &ActiveScene().CreateObject("sleeper");
        // Must happen before the scope closes, otherwise the object would wake as a live one.
        o->SetActive(false);
        o->AddComponent<Recorder>();
    }
    EXPECT_TRUE(g_calls.empty());
    o->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButNeitherEnablesNorStarts) {
    Recorder* r = nullptr;
    {
        BuildScope scope;
        r = &ActiveScene().CreateObject("a").AddComponent<Recorder>();
        r->SetEnabled(false);
    }
    StepFrames(2);
    // Awake depends on the object being active, not on the behaviour being enabled. OnEnable and
    // Start both wait for SetEnabled(true), and two frames do not bring them on.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    SceneObject& parent = ActiveScene().CreateObject("p");
    SceneObject& child = parent.CreateChild("c");
    auto& r = child.AddComponent<Recorder>();
    StepFrames(1);
    // Drops the Awake, OnEnable and Start entries of the first frame, so the comparison below also
    // proves that reactivation does not wake the child again.
    g_calls.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by the parent, which is how it comes back by itself when
    // the parent is reactivated.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(r.IsActiveAndEnabled());
    StepFrames(3);
    EXPECT_EQ(r.updates, 1);
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(r.updates, 2);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadNull) {
    SceneObject& o = ActiveScene().CreateObject("doomed");
    SceneObject& child = o.CreateChild("child");
    Ref<Recorder> r = &child.AddComponent<Recorder>();
    Ref<SceneObject> ref = &o;
    // Only the parent is named, but the child and its component go with it, as r reading null
    // after the frame shows.
    Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(r);
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(r);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(g_calls.back(), "r.OnDestroy");
    // The final two entries fix the order: a component is disabled first and destroyed after that.
    EXPECT_EQ(g_calls[g_calls.size() - 2], "r.OnDisable");
    EXPECT_EQ(ActiveScene().Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    Ref<SceneObject> ref = &ActiveScene().CreateObject("later");
    Destroy(*ref, 0.5f);
    StepFrames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    // Two seconds of real frames at scale 0 must not use up the remaining 0.1 s of the delay.
    StepFrames(100, 0.02f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.0f);
    // Six frames add 0.12 s, for 0.52 s of scaled time in total, just past the 0.5 s delay.
    StepFrames(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneObject& o = ActiveScene().CreateObject("o");
    Ref<Recorder> r = &o.AddComponent<Recorder>();
    Destroy(r);
    StepFrames(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(ActiveScene().Find("o"), nullptr);
}

TEST_F(LifecycleTest, RunStartAgainRunsStartNowAndTheEngineDoesNotRepeatIt) {
    auto& r = ActiveScene().CreateObject("o").AddComponent<Recorder>();
    // Called before the first frame, so this call takes the place of the engine's own Start, and
    // the count is still 1 after two frames.
    r.RunStartAgain();
    StepFrames(2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 1);
    r.RunStartAgain();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 2);
}

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    vantry::test::ExpectErrorLog logged("boom");
    LogCapture log;
    ActiveScene().CreateObject("bad").AddComponent<Throws>();
    auto& r = ActiveScene().CreateObject("good").AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_EQ(r.updates, 2);
    // One entry for each of the two frames: a behaviour that throws is not switched off and is
    // updated again in the next frame.
    EXPECT_EQ(log.Count(Log::Level::Error, "boom"), 2);
}

TEST_F(LifecycleTest, QuitReachesLiveBehaviours) {
    struct QuitWatcher : Behaviour {
        int quits = 0;
        void OnApplicationQuit() override { ++quits; }
    };
    auto& w = ActiveScene().CreateObject("w").AddComponent<QuitWatcher>();
    // Delivers OnApplicationQuit during the call itself; no frame is stepped before the check.
    GetEngine().Quit();
    EXPECT_EQ(w.quits, 1);
    EXPECT_TRUE(GetEngine().QuitRequested());
}

}  // namespace
