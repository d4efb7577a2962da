/*
 * Checks scene loading, object lookup, templates and transforms against a running engine.
 * SceneTest registers two small scenes whose builders run when a load asks for them, and Marker
 * notes the value it had in Awake, which shows whether fields were set in time. Loading is tried
 * both at once and across frames, with the object lookups showing which scene is live. The
 * transform tests move a hierarchy by world and local setters and compare the results within a
 * small tolerance.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/ErrorLogCheck.h"

using namespace engine;

namespace {

class Marker : public Behaviour {
public:
    int value = 0;
    // Holds -1 until Awake copies value, so it tells a component that never woke from one that
    // woke before its field was set.
    int awakeValue = -1;

protected:
    void Awake() override { awakeValue = value; }
};

class SceneTest : public vantry::test::EngineTest {
protected:
    SceneTest() {
        // Registering only stores the builder under its name. The objects do not exist until a
        // test loads the scene, so tests that load nothing are unaffected.
        GetEngine().Scenes().Register("one", [](Scene& s) {
            SceneObject& o = s.CreateObject("fromOne");
            o.SetTag("Player");
            o.AddComponent<Marker>().value = 1;
        });
        GetEngine().Scenes().Register(
            "two", [](Scene& s) { s.CreateObject("fromTwo").AddComponent<Marker>().value = 2; });
    }
};

TEST_F(SceneTest, AsyncLoadReportsProgressAndSwitchesAtTheStartOfAFrame) {
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow("one"));
    // The request itself switches nothing. The first frame brings progress to 0.9 with the old
    // scene still live, and the second makes the switch and reports 1.0.
    auto op = GetEngine().Scenes().LoadSceneAsync("two");
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_NE(FindObject("fromOne"), nullptr);  // old scene runs while the new one waits
    EXPECT_EQ(FindObject("fromTwo"), nullptr);
    StepFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(FindObject("fromOne"), nullptr);
    auto* m = FindObjectOfType<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->awakeValue, 2);  // builders set fields before Awake
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "two");
}

TEST_F(SceneTest, ObjectsMarkedToSurviveLoadsSurvive) {
    GetEngine().Scenes().LoadSceneNow("one");
    SceneObject* keeper = FindObject("fromOne");
    SceneObject& child = keeper->CreateChild("child");
    // Marking a child moves its root and everything below it, since a child cannot outlive the
    // scene without its parent; the checks below look at the root for this reason.
    DontDestroyOnLoad(child);  // the whole hierarchy goes
    Ref<SceneObject> ref = keeper;
    GetEngine().Scenes().LoadSceneNow("two");
    EXPECT_TRUE(ref);
    EXPECT_EQ(FindObject("fromOne"), keeper);
    // One Marker belongs to the kept object and one to the newly built scene, so the search covers
    // both places.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
}

TEST_F(SceneTest, UnknownSceneFailsWithALogLine) {
    vantry::test::ExpectErrorLog logged("scene 'nowhere' is not part of the build");
    auto op = GetEngine().Scenes().LoadSceneAsync("nowhere");
    EXPECT_TRUE(op->Failed());
    // A failed load also counts as done, so code waiting for IsDone does not wait forever; Failed
    // tells the two outcomes apart.
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, FindsByNameTypeAndTagSkippingInactiveObjects) {
    GetEngine().Scenes().LoadSceneNow("one");
    EXPECT_NE(FindObjectWithTag("Player"), nullptr);
    SceneObject* o = FindObject("fromOne");
    o->SetActive(false);
    EXPECT_EQ(FindObject("fromOne"), nullptr);
    EXPECT_EQ(FindObjectWithTag("Player"), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    // Passing true includes inactive objects. This also shows that the object still exists and was
    // merely skipped by the lookups above.
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
}

TEST_F(SceneTest, TimeSinceSceneLoadRestartsWithEachLoad) {
    StepFrames(10, 0.1f);
    GetEngine().Scenes().LoadSceneNow("one");
    StepFrames(5, 0.1f);
    // Ten frames of 0.1 s before the load and five after give 0.5 s since the load, while the game
    // clock keeps running to 1.5 s.
    EXPECT_NEAR(Time::TimeSinceSceneLoad(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::GameClock(), 1.5f, 1e-4f);
}

TEST_F(SceneTest, ComponentLookupsUpAndDownTheHierarchy) {
    SceneObject& root = ActiveScene().CreateObject("root");
    root.AddComponent<Marker>().value = 7;
    SceneObject& mid = root.CreateChild("mid");
    SceneObject& leaf = mid.CreateChild("leaf");
    SceneObject& hidden = mid.CreateChild("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Marker>().value = 9;
    // Neither leaf nor mid has a Marker, so the search climbs two levels to the root.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>()->value, 7);
    // The only Marker below mid sits on the inactive object, so the default search finds nothing
    // and passing true finds the 9.
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(), nullptr);
    ASSERT_NE(mid.GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(true)->value, 9);
    // The object searched from counts as well: root's own Marker plus the hidden one make 2, and
    // leaving out inactive objects makes 1.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(false).size(), 1u);
}

TEST_F(SceneTest, TemplatesInstantiateByValueAndByName) {
    ObjectTemplate t = GetEngine().Templates().Register("Coin", [](SceneObject& root) {
        root.AddComponent<Marker>().value = 5;
        root.CreateChild("mesh");
    });
    SceneObject* a = Instantiate(t, Vector3(1, 2, 3), QuatIdentity());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Coin(Clone)");
    // The builder's 5 is already there in Awake, so instantiating delays waking until the
    // template's builder has finished.
    EXPECT_EQ(a->GetComponent<Marker>()->awakeValue, 5);
    EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_NE(a->FindChild("mesh"), nullptr);
    SceneObject* b = InstantiateByName("Coin");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // An unknown name gives null instead of an empty object, so callers have to check the result.
    EXPECT_EQ(InstantiateByName("NoSuchThing"), nullptr);
}

// Compares each component with a tolerance of 1e-4, because rotations and scales leave small
// rounding errors that an exact comparison would reject.
bool Near(const Vector3& a, const Vector3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class TransformTest : public vantry::test::EngineTest {};

TEST_F(TransformTest, ChildFollowsParentAndWorldSettersWriteLocalValues) {
    SceneObject& parent = ActiveScene().CreateObject("p");
    SceneObject& child = parent.CreateChild("c");
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetRotation(QuatFromEuler({0, 90, 0}));
    c.SetLocalPosition({0, 0, 1});  // one unit ahead of the parent
    // The 90 degree turn about Y points the parent's +Z along world +X, so one unit ahead of (10,
    // 0, 0) is (11, 0, 0).
    EXPECT_TRUE(Near(c.Position(), {11, 0, 0}));
    EXPECT_TRUE(Near(c.Forward(), {1, 0, 0}));
    c.SetPosition({10, 5, 0});
    EXPECT_TRUE(Near(c.LocalPosition(), {0, 5, 0}));
    // Scaling the parent leaves the child's local position at (0, 5, 0), so its world offset
    // doubles from 5 to 10.
    p.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(Near(c.Position(), {10, 10, 0}));
    // World setters and InverseTransformPoint follow every later move of the parent and of the
    // parent's own parent.
    c.SetPosition({10, 5, 0});
    // The world offset of 5 is divided by the parent's scale of 2.
    EXPECT_TRUE(Near(c.LocalPosition(), {0, 2.5f, 0}));
    EXPECT_TRUE(Near(p.InverseTransformPoint({10, 5, 0}), {0, 2.5f, 0}));
    SceneObject& grand = ActiveScene().CreateObject("g");
    // The parent keeps its world pose here, and moving the grandparent afterwards carries it to
    // (10, 0, 7).
    parent.SetParent(&grand, true);
    grand.GetTransform().SetPosition({0, 0, 7});
    c.SetPosition({10, 5, 0});
    // The child is now 7 units behind the parent along world Z. After the 90 degree turn, world -Z
    // is the parent's local +X, and the scale of 2 halves it: 7 / 2 = 3.5, and 5 / 2 = 2.5 in
    // height.
    EXPECT_TRUE(Near(c.LocalPosition(), {3.5f, 2.5f, 0}));
    EXPECT_TRUE(Near(c.Position(), {10, 5, 0}));
    EXPECT_TRUE(Near(p.InverseTransformPoint({10, 5, 7}), {0, 2.5f, 0}));
}

TEST_F(TransformTest, TranslateLookAtAndReparenting) {
    Transform& t = ActiveScene().CreateObject("t").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 2});  // own forward is world +X
    EXPECT_TRUE(Near(t.Position(), {2, 0, 0}));
    t.Translate({0, 0, 2}, Space::World);
    EXPECT_TRUE(Near(t.Position(), {2, 0, 2}));
    t.LookAt(Vector3(2, 0, 10));
    EXPECT_TRUE(Near(t.Forward(), {0, 0, 1}));
    EXPECT_TRUE(Near(t.Up(), {0, 1, 0}));

    Transform& holder = ActiveScene().CreateObject("holder").GetTransform();
    holder.SetPosition({5, 5, 5});
    // With true the world position is kept and the local one is recomputed: (2, 0, 2) minus (5, 5,
    // 5) is (-3, -5, -3).
    t.SetParent(&holder, true);
    EXPECT_TRUE(Near(t.Position(), {2, 0, 2}));
    EXPECT_TRUE(Near(t.LocalPosition(), {-3, -5, -3}));
    // Detaching without the second argument keeps the world position too; otherwise t would jump
    // to its local (-3, -5, -3).
    t.SetParent(nullptr);
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_TRUE(Near(t.Position(), {2, 0, 2}));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {10, 270, 350}, {80, 0, 0}};
    for (const Vector3& e : cases) {
        Quaternion q = QuatFromEuler(e);
        Quaternion back = QuatFromEuler(EulerFromQuat(q));
        // Compares rotations rather than angles, since different Euler triples can describe the
        // same turn. The absolute value is needed because q and -q are the same rotation, with a
        // dot product of -1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

}  // namespace
