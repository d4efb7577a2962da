/*
 * Checks the object pool: handing out and taking back copies, running past the pool's size, timed
 * releases and the failures it reports. MakeManager registers a template, puts it into a library
 * and sets the manager's switches; Begin then steps the frame in which the manager starts, and
 * after that the tests acquire and release. The library has to be in place before that frame.
 * Where a copy may be destroyed, the tests watch it through a Ref, which turns false, and not
 * through a bare pointer.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "support/EngineFixture.h"
#include "support/ErrorLogCheck.h"
#include "utils/pool/HollowbellPoolException.h"
#include "utils/pool/ObjectPoolManager.h"

namespace vantry {

using namespace engine;
using Hollowbell::HollowbellPoolException;

namespace {

// Counts its Start calls. It sits on both the root and the child of the template, so the tests can
// tell what a hand-out does to each.
class PooledThing : public Behaviour {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

class PoolTest : public vantry::test::EngineTest {
protected:
    ObjectPoolManager* manager = nullptr;
    ObjectTemplate thing;

    void MakeManager(int size, bool enforce, bool allowInstantiation = false, bool detach = false) {
        thing = GetEngine().Templates().Register("Thing", [](SceneObject& root) {
            root.AddComponent<PooledThing>();
            root.CreateChild("body").AddComponent<PooledThing>();
        });
        // The manager must not wake before its library and switches are set, so the build scope
        // stays open to the end of this method.
        BuildScope scope;
        SceneObject& o = ActiveScene().CreateObject(ObjectPoolManager::kObjectName);
        // A place no test asks for, so a copy found at (100, 0, 0) was moved there by its release.
        o.GetTransform().SetPosition({100, 0, 0});
        manager = &o.AddComponent<ObjectPoolManager>();
        auto library = std::make_shared<Hollowbell::PoolLibrary>();
        library->Nodes().push_back(
            std::make_shared<Hollowbell::PoolLibraryNode>(size, "Thing", thing));
        manager->SetPoolLibrary(library);
        manager->SetEnforcePooling(enforce);
        manager->SetAllowInstantiation(allowInstantiation);
        manager->SetDetatch(detach);
    }
    void Begin() { StepFrames(1); }
};

TEST_F(PoolTest, HandsOutDistinctCopiesAtTheRequestedPlaceUntilExhausted) {
    MakeManager(3, true);
    Begin();
    std::vector<SceneObject*> got;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = manager->Acquire("Thing", Vector3(i, 0, 0), QuatIdentity());
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->ActiveSelf());
        EXPECT_EQ(o->GetTransform().Position(), Vector3(i, 0, 0));
        EXPECT_EQ(o->Name(), "Thing");
        got.push_back(o);
    }
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    // Under enforced pooling an empty pool answers with null and does not throw, so callers have
    // to check the result.
    EXPECT_EQ(manager->Acquire("Thing", Vector3(0), QuatIdentity()), nullptr);
}

TEST_F(PoolTest, WithoutEnforcedPoolingAnExhaustedPoolMakesAnOverdrawCopy) {
    MakeManager(1, false);
    Begin();
    SceneObject* first = manager->Acquire("Thing", Vector3(0), QuatIdentity());
    SceneObject* extra = manager->Acquire("Thing", Vector3(5, 0, 0), QuatIdentity());
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(first, extra);
    EXPECT_EQ(extra->Name(), "Thing");
    // The name-only form keeps the engine's copy name, so no pool claims it later.
    SceneObject* unnamed = manager->Acquire("Thing");
    ASSERT_NE(unnamed, nullptr);
    // The position form gives the extra copy the pool's own name, "Thing", and the name-only form
    // does not. Release goes by that difference.
    EXPECT_EQ(unnamed->Name(), "Thing(Clone)");
    // Releasing the overdraw copy destroys it.
    Ref<SceneObject> extraRef = extra;
    // An overdraw copy is not kept for later use, unlike a copy that belongs to the pool. The raw
    // pointer is no longer valid after the next frame.
    manager->Release(*extra);
    StepFrames(1);
    EXPECT_FALSE(extraRef);
}

TEST_F(PoolTest, ReleaseParksTheCopyAtTheManagerAndTheFirstIdleCopyIsHandedOutAgain) {
    MakeManager(2, true);
    Begin();
    SceneObject* a = manager->Acquire("Thing", Vector3(1, 2, 3), QuatIdentity());
    SceneObject* b = manager->Acquire("Thing", Vector3(1, 2, 3), QuatIdentity());
    // Released in the reverse of the order of creation, so the last check can tell the two rules
    // apart: the next hand-out is a, the first one created, and not b, the first one released.
    manager->Release(*b);
    manager->Release(*a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Position(), Vector3(100, 0, 0));
    ASSERT_NE(a->Parent(), nullptr);
    EXPECT_EQ(a->Parent()->Name(), "Thing");  // the holder
    // Release switches off the behaviours as well as the object, so a hand-out has to enable them
    // again.
    EXPECT_FALSE(a->GetComponent<PooledThing>()->Enabled());
    EXPECT_EQ(manager->Acquire("Thing", Vector3(0), QuatIdentity()), a);  // created first
}

TEST_F(PoolTest, EveryHandOutEnablesTheBehavioursAndRunsStartAgainOnTheRootOnly) {
    MakeManager(1, true);
    Begin();
    SceneObject* o = manager->Acquire("Thing", Vector3(0), QuatIdentity());
    auto* root = o->GetComponent<PooledThing>();
    auto* body = o->FindChild("body")->GetComponent<PooledThing>();
    StepFrames(1);
    // One and not two: the start given at hand-out and the engine's own do not add up on the first
    // use.
    EXPECT_EQ(root->starts, 1);
    EXPECT_EQ(body->starts, 1);  // by the engine, before its first frame
    manager->Release(*o);
    manager->Acquire("Thing", Vector3(0), QuatIdentity());
    StepFrames(1);
    EXPECT_TRUE(body->Enabled());
    // The second hand-out starts the root again but not the child, which stays at 1. A behaviour
    // on a child of a pooled object therefore cannot count on Start to reset it between uses.
    EXPECT_EQ(root->starts, 2);
    EXPECT_EQ(body->starts, 1);
}

TEST_F(PoolTest, ReleasingAnOverdrawCopyUnderEnforcedPoolingFails) {
    // Enforcement starts off, because with it the second Acquire would return null and there would
    // be no overdraw copy to release. It is switched on just before the release.
    MakeManager(1, false);
    Begin();
    manager->Acquire("Thing", Vector3(0), QuatIdentity());
    SceneObject* extra = manager->Acquire("Thing", Vector3(0), QuatIdentity());
    manager->SetEnforcePooling(true);
    vantry::test::ExpectErrorLog logged("A pool overdraw has occured.");
    LogCapture log;
    try {
        manager->Release(*extra);
        FAIL() << "expected the overdraw failure";
    } catch (const HollowbellPoolException& e) {
        EXPECT_NE(std::string(e.what()).find("\"Enforce Pooling\""), std::string::npos);
    }
    EXPECT_EQ(log.Count(Log::Level::Error, "A pool overdraw has occured."), 1);
}

TEST_F(PoolTest, NothingToHandOutWithoutEnforcedPoolingFails) {
    MakeManager(1, false);
    Begin();
    vantry::test::ExpectErrorLog logged("Object could not be acquired or instantiated!");
    LogCapture log;
    // An unknown name throws when pooling is not enforced; it does not return null as an exhausted
    // pool does under enforcement.
    EXPECT_THROW(manager->Acquire("Nope", Vector3(0), QuatIdentity()), HollowbellPoolException);
    EXPECT_EQ(log.Count(Log::Level::Error, "Object could not be acquired or instantiated!"), 1);
}

TEST_F(PoolTest, ObjectsOfNoPoolAreDestroyedOnlyWhenInstantiationIsAllowed) {
    for (bool allow : {false, true}) {
        MakeManager(1, true, allow);
        Begin();
        Ref<SceneObject> stray = &ActiveScene().CreateObject("Stray");
        manager->Release(*stray);
        StepFrames(1);
        EXPECT_EQ(static_cast<bool>(stray), !allow);
        // The next round builds a manager under the same name, so this one is destroyed and gone
        // before it.
        Destroy(manager->GetSceneObject());
        StepFrames(1);
    }
}

TEST_F(PoolTest, AllowedInstantiationLoadsATemplateByName) {
    // A pool of size 0 with instantiation allowed: "Loose" is in no pool, so the copy has to come
    // from the registered templates and keeps the engine's copy name.
    MakeManager(0, true, true);
    GetEngine().Templates().Register("Loose", [](SceneObject&) {});
    Begin();
    SceneObject* o = manager->Acquire("Loose", Vector3(0, 1, 0), QuatIdentity());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Name(), "Loose(Clone)");
}

TEST_F(PoolTest, DetachedCopiesLiveAtTheRootAndGoBackUnderTheirHolder) {
    MakeManager(1, true, false, true);
    Begin();
    SceneObject* o = manager->Acquire("Thing", Vector3(0), QuatIdentity());
    // While it is out, a detached copy has no parent; its holder takes it back on release.
    EXPECT_EQ(o->Parent(), nullptr);
    manager->Release(*o);
    ASSERT_NE(o->Parent(), nullptr);
    EXPECT_EQ(o->Parent()->Name(), "Thing");
}

TEST_F(PoolTest, TimedReleaseStandsWhilePausedAndFiresWhenTwoSecondsHaveRun) {
    MakeManager(1, true);
    Begin();
    SceneObject* o = manager->Acquire("Thing", Vector3(0), QuatIdentity());
    manager->Release(*o, 2.0f);
    Time::SetTimeScale(0.0f);
    // 300 frames of 0.1 s are 30 s of stepping, far past the 2 s delay, but at time scale 0 none
    // of it counts.
    StepFrames(300, 0.1f);
    EXPECT_TRUE(o->ActiveSelf());
    Time::SetTimeScale(1.0f);
    StepFrames(19, 0.1f);  // 1.9 s
    EXPECT_TRUE(o->ActiveSelf());
    // Two frames and not one: the clock goes from 1.9 s to 2.1 s, so rounding in the sum of the
    // 0.1 steps cannot leave it just short of 2 s.
    StepFrames(2, 0.1f);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(manager->PendingTimedReleases(), 0u);
}

TEST_F(PoolTest, InstanceFindsTheManagerByNameOrFailsWithItsMessage) {
    {
        // The inner block ends the expected error and the log capture before a manager exists, so
        // they cover the failing call alone.
        vantry::test::ExpectErrorLog logged("No Object Pool object found in scene");
        LogCapture log;
        EXPECT_THROW(ObjectPoolManager::Instance(), HollowbellPoolException);
        EXPECT_EQ(log.Count(Log::Level::Error, "No Object Pool object found in scene"), 1);
    }
    MakeManager(1, true);
    Begin();
    EXPECT_EQ(ObjectPoolManager::Instance().Get(), manager);
    // Asked twice, so a later lookup is shown to give the same manager as the first.
    EXPECT_EQ(ObjectPoolManager::Instance().Get(), manager);
}

TEST_F(PoolTest, StartWithoutALibraryFails) {
    vantry::test::ExpectErrorLog logged("Pool Library is null, something failed to initialize!");
    LogCapture log;
    {
        BuildScope scope;
        ActiveScene()
            .CreateObject(ObjectPoolManager::kObjectName)
            .AddComponent<ObjectPoolManager>();
    }
    StepFrames(1);  // the engine logs what Start raised
    // At least one and not exactly one, since the engine may add its own entry for the same
    // failure.
    EXPECT_GE(log.Count(Log::Level::Error, "Pool Library is null, something failed to initialize!"),
              1);
}

TEST_F(PoolTest, DisablingTheManagerDestroysEveryCopy) {
    MakeManager(2, true);
    Begin();
    // This copy is still handed out when the manager is disabled and is destroyed all the same, so
    // pointers to pooled objects must not be used after that.
    Ref<SceneObject> out = manager->Acquire("Thing", Vector3(0), QuatIdentity());
    manager->SetEnabled(false);
    StepFrames(1);
    EXPECT_FALSE(out);
}

// Case is ignored first: by character code "Banana" would come before "apple". It decides only
// between names that are otherwise equal, so "car" precedes "Car", while "Coin" precedes "coins"
// by length. Equal names give false both ways, as a sort needs from its comparison.
TEST(PoolSortTest, NamesSortCaseFoldedWithLowerCaseFirstOnTies) {
    using Hollowbell::CultureLess;
    EXPECT_TRUE(CultureLess("apple", "Banana"));
    EXPECT_TRUE(CultureLess("car", "Car"));
    EXPECT_FALSE(CultureLess("Car", "car"));
    EXPECT_TRUE(CultureLess("Coin", "coins"));
    EXPECT_FALSE(CultureLess("Popup", "Popup"));
}

}  // namespace

}  // namespace vantry
