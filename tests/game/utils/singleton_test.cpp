/*
 * Checks two ways of keeping one instance of a behaviour. With Singleton the first copy to wake
 * registers itself, and a later copy has its whole object removed; with MonoSingleton the instance
 * is looked up, or created, when it is asked for. The tests make copies inside a build scope, so a
 * copy wakes when the scope closes, and then step frames to let removals take effect.
 */
#include "utils/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"
#include "utils/MonoSingleton.h"

namespace vantry {

using namespace engine;

namespace {

class Registry : public Singleton<Registry> {
public:
    // Tells the copies apart, so a test can see which one stayed registered.
    int id = 0;
};

class SingletonTest : public vantry::test::EngineTest {
protected:
    SingletonTest() {
        // A scene that brings a copy of its own, with id 2, to compete with an instance that lived
        // through the load.
        GetEngine().Scenes().Register("withCopy", [](Scene& s) {
            s.CreateObject("registry").AddComponent<Registry>().id = 2;
        });
    }
    Registry& MakeRegistry(int id) {
        // The id is set before the copy wakes. The scope closes on return, so the copy has
        // registered by the time the caller gets the reference.
        BuildScope scope;
        SceneObject& o = ActiveScene().CreateObject("registry");
        o.CreateChild("extra");
        auto& r = o.AddComponent<Registry>();
        r.id = id;
        return r;
    }
};

TEST_F(SingletonTest, TheSecondCopyRemovesItsWholeObject) {
    MakeRegistry(1);
    Ref<Registry> second = &MakeRegistry(2);
    StepFrames(1);
    EXPECT_FALSE(second);
    ASSERT_TRUE(Registry::Instance());
    EXPECT_EQ(Registry::Instance()->id, 1);
}

// What runs on a copy's object before it is gone: nothing past the copy's own Awake.
struct Calls {
    int enabled = 0;
    int started = 0;
    int updated = 0;
};
class Starter : public Singleton<Starter> {
public:
    // Must be set before the build scope closes, because the handlers use it without a check.
    Calls* calls = nullptr;

protected:
    void OnEnable() override { ++calls->enabled; }
    void Start() override { ++calls->started; }
    void Update() override { ++calls->updated; }
};
class Neighbour : public Behaviour {
public:
    Calls* calls = nullptr;

protected:
    void OnEnable() override { ++calls->enabled; }
    void Start() override { ++calls->started; }
    void Update() override { ++calls->updated; }
};

TEST_F(SingletonTest, ACopyNeverRunsNorDoesAnythingOnItsObject) {
    Calls first;
    Calls copy;
    {
        BuildScope scope;  // as a scene builder makes them: both wake when the build ends
        for (Calls* calls : {&first, &copy}) {
            SceneObject& o = ActiveScene().CreateObject("starter");
            o.AddComponent<Starter>().calls = calls;
            o.AddComponent<Neighbour>().calls = calls;
            o.CreateChild("child").AddComponent<Neighbour>().calls = calls;
        }
    }
    StepFrames(3);
    // Each object tree has three counting behaviours: the Starter, its Neighbour and the one on
    // the child. That makes 3 enables, 3 starts and, over three frames, 9 updates.
    EXPECT_EQ(first.enabled, 3);
    EXPECT_EQ(first.started, 3);
    EXPECT_EQ(first.updated, 9);
    EXPECT_EQ(copy.enabled, 0);
    EXPECT_EQ(copy.started, 0);
    EXPECT_EQ(copy.updated, 0);
    EXPECT_EQ(FindObjectsOfType<Starter>(true).size(), 1u);
}

TEST_F(SingletonTest, SurvivesALoadAndTheNewScenesCopyDoesNotReplaceIt) {
    MakeRegistry(1);
    GetEngine().Scenes().LoadSceneNow("withCopy");
    StepFrames(1);
    EXPECT_EQ(Registry::Instance()->id, 1);
    // The copy with id 2 is gone after one frame, so the search finds just the instance that came
    // through the load.
    EXPECT_EQ(FindObjectsOfType<Registry>().size(), 1u);
}

TEST_F(SingletonTest, DestroyingTheInstanceLetsTheNextCopyRegister) {
    Registry& first = MakeRegistry(1);
    Destroy(first.GetSceneObject());
    StepFrames(1);
    EXPECT_FALSE(Registry::Instance());
    MakeRegistry(3);
    // No frame is stepped first: the new copy registers as it wakes, at the end of MakeRegistry.
    EXPECT_EQ(Registry::Instance()->id, 3);
}

class Lazy : public MonoSingleton<Lazy> {};

TEST_F(SingletonTest, MonoSingletonCreatesOneObjectAndAfterDestructionNothing) {
    Ref<Lazy> a = Lazy::Instance();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetSceneObject().Name(), "Lazy");
    EXPECT_EQ(Lazy::Instance(), a);
    Destroy(a->GetSceneObject());
    StepFrames(1);
    // Once its object has been destroyed, asking again gives an empty reference and makes no new
    // object. IsLive still answers true, so it does not tell whether an instance exists.
    EXPECT_FALSE(Lazy::Instance());
    EXPECT_TRUE(Lazy::IsLive());
    EXPECT_EQ(FindObject("Lazy"), nullptr);
}

class Found : public MonoSingleton<Found> {};

TEST_F(SingletonTest, MonoSingletonFindsAnActiveObjectFirst) {
    auto& existing = ActiveScene().CreateObject("somewhere").AddComponent<Found>();
    // The object is found by its component, since its name is not "Found", and no second one is
    // created.
    EXPECT_EQ(Found::Instance().Get(), &existing);
    EXPECT_EQ(existing.GetSceneObject().GetScene(), &ActiveScene());  // not moved
}

}  // namespace

}  // namespace vantry
