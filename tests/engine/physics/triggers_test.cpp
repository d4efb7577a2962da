// Trigger contacts: when OnTriggerEnter is sent, to whom, and that handlers may tear things down.

#include "PhysicsTest.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"

namespace vantry::test {
namespace {

using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;

class TriggerTest : public PhysicsTest {
protected:
    // A static 1 m trigger at the origin with a probe.
    ContactProbe& MakeCoin() {
        // The last two arguments are layer 0 and the trigger flag. The coin spans -0.5 to 0.5 on
        // each axis and has no body.
        SceneObject& coin = MakeBox("Coin", Vector3(0.0f), engine::Vec3::One, 0, true);
        return coin.AddComponent<ContactProbe>();
    }
    // Contacts are found during a step, so moving alone reports nothing; with the step included,
    // callers can read the probes at once.
    void MoveTo(SceneObject& o, const Vector3& p) {
        o.GetTransform().SetPosition(p);
        StepPhysics(1);
    }
};

TEST_F(TriggerTest, KinematicBodyMovedByTransformEntersOncePerVisit) {
    ContactProbe& coin = MakeCoin();
    SceneObject& car = MakeBox("Car", {-5.0f, 0.0f, 0.0f});
    MakeBody(car).SetIsKinematic(true);
    ContactProbe& carProbe = car.AddComponent<ContactProbe>();
    StepPhysics(2);
    EXPECT_TRUE(coin.entered.empty());

    MoveTo(car, {-0.8f, 0.0f, 0.0f});  // overlapping by 0.2 m
    EXPECT_EQ(coin.Count("Car"), 1);
    EXPECT_EQ(carProbe.Count("Coin"), 1);
    // Two unit boxes overlap while their centres are less than 1 m apart, so each of these
    // positions still touches the coin.
    for (float x = -0.8f; x < 0.8f; x += 0.1f)
        MoveTo(car, {x, 0.0f, 0.0f});
    StepPhysics(30);  // a lasting overlap says nothing more
    EXPECT_EQ(coin.Count("Car"), 1);
    EXPECT_EQ(carProbe.Count("Coin"), 1);

    // The car has to be clear during a step, here by 3 - 1 = 2 m, for the next touch to count as a
    // new visit.
    MoveTo(car, {3.0f, 0.0f, 0.0f});
    EXPECT_EQ(coin.Count("Car"), 1);
    MoveTo(car, {0.5f, 0.3f, 0.0f});
    EXPECT_EQ(coin.Count("Car"), 2) << "left and came back";
    EXPECT_EQ(carProbe.Count("Coin"), 2);
}

TEST_F(TriggerTest, TriggerMovedByItsTransformIntoAStaticBoxReportsToBoth) {
    SceneObject& wall = MakeBox("Wall", {5.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    ContactProbe& wallProbe = wall.AddComponent<ContactProbe>();
    SceneObject& fist = MakeObject("Fist", Vector3(0.0f));
    auto& sphere = fist.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.3f);
    sphere.SetIsTrigger(true);
    ContactProbe& fistProbe = fist.AddComponent<ContactProbe>();

    for (float x = 0.0f; x < 4.0f; x += 0.25f)
        MoveTo(fist, {x, 0.0f, 0.0f});
    EXPECT_TRUE(fistProbe.entered.empty()) << "still 0.45 m short of the wall";
    // The wall's near face is at 5 - 0.5 = 4.5 and the fist now reaches 4.4 + 0.3 = 4.7. Neither
    // object has a body: a trigger against a plain static collider reports all the same.
    MoveTo(fist, {4.4f, 0.0f, 0.0f});
    EXPECT_EQ(fistProbe.Count("Wall"), 1);
    EXPECT_EQ(wallProbe.Count("Fist"), 1);
}

TEST_F(TriggerTest, BoundingBoxesOverlappingIsNoContact) {
    // A box turned 45 degrees: its bounding box reaches 1.41 m, the box itself 1 m along x'.
    SceneObject& pillar = MakeBox("Pillar", Vector3(0.0f), {2.0f, 2.0f, 2.0f});
    pillar.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    // The turned pillar shows a flat face to this diagonal. The ball's centre is 1.2 * 1.414 =
    // 1.70 m out, 0.70 from the face with a radius of 0.5, while its bounding box starts at 0.7,
    // inside the pillar's 1.41.
    SceneObject& ball = MakeObject("Ball", {1.2f, 0.0f, 1.2f});
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetIsTrigger(true);
    ContactProbe& probe = ball.AddComponent<ContactProbe>();
    StepPhysics(3);
    EXPECT_TRUE(probe.entered.empty()) << "0.7 m from the face, inside the bounding box";
    // Now the centre is 0.9 * 1.414 = 1.27 m out, 0.27 from the face, so the shapes themselves
    // overlap.
    MoveTo(ball, {0.9f, 0.0f, 0.9f});
    EXPECT_EQ(probe.Count("Pillar"), 1);
}

TEST_F(TriggerTest, DynamicBodyFallingThroughATriggerEnters) {
    ContactProbe& coin = MakeCoin();
    SceneObject& rock = MakeBox("Rock", {0.0f, 5.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    MakeBody(rock);
    // They touch once the rock's centre is down to 0.5 + 0.25 = 0.75. At about 9 m/s it moves 0.18
    // m per step, so it cannot skip the 1 m trigger between steps.
    ASSERT_TRUE(StepPhysicsUntil([&] { return !coin.entered.empty(); }, 200))
        << "the rock never touched the coin";
    EXPECT_EQ(coin.Count("Rock"), 1);
}

TEST_F(TriggerTest, BodyObjectHearsAboutItsChildColliders) {
    ContactProbe& coin = MakeCoin();
    SceneObject& hero = MakeObject("Hero", {-5.0f, 0.0f, 0.0f});
    SceneObject& foot = hero.CreateChild("Foot");
    foot.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    foot.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    RigidBody& body = MakeBody(hero);
    body.SetIsKinematic(true);
    ContactProbe& heroProbe = hero.AddComponent<ContactProbe>();
    StepPhysics(1);
    // The foot hangs 0.5 below the hero, so this puts it at the coin's centre.
    MoveTo(hero, {0.0f, 0.5f, 0.0f});
    EXPECT_EQ(heroProbe.Count("Coin"), 1) << "through the body's object";
    EXPECT_EQ(coin.Count("Foot"), 1) << "the other side names the child collider";
}

TEST_F(TriggerTest, TwoTriggersReportOnlyWhenOneBelongsToABody) {
    ContactProbe& coin = MakeCoin();
    // The ring overlaps the coin by 0.5 m, so the silence comes from the missing bodies, not from
    // distance.
    SceneObject& ring = MakeBox("Ring", {0.5f, 0.0f, 0.0f}, engine::Vec3::One, 0, true);
    StepPhysics(3);
    EXPECT_TRUE(coin.entered.empty()) << "two static triggers";

    SceneObject& sensor = MakeBox("Sensor", {-5.0f, 0.0f, 0.0f}, engine::Vec3::One, 0, true);
    MakeBody(sensor).SetIsKinematic(true);
    MoveTo(sensor, {-0.5f, 0.0f, 0.0f});
    EXPECT_EQ(coin.Count("Sensor"), 1);
    EXPECT_EQ(coin.Count("Ring"), 0);
    (void)ring;
}

TEST_F(TriggerTest, IgnoredLayerPairsReportNothing) {
    ContactProbe& coin = MakeCoin();
    SceneObject& ghost = MakeBox("Ghost", {-5.0f, 0.0f, 0.0f}, engine::Vec3::One, 9);
    SceneObject& visitor = MakeBox("Visitor", {-5.0f, 3.0f, 0.0f}, engine::Vec3::One, 8);
    engine::Physics::IgnoreLayerCollision(0, 9);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 0));
    MoveTo(ghost, {0.2f, 0.0f, 0.0f});
    // The visitor overlaps the coin just as the ghost does, but on a layer that is not ignored; it
    // shows that the coin still reports and that the ghost's silence comes from the filter.
    MoveTo(visitor, {-0.2f, 0.0f, 0.0f});
    EXPECT_EQ(coin.Count("Ghost"), 0);
    EXPECT_EQ(coin.Count("Visitor"), 1);
}

TEST_F(TriggerTest, DeactivatedColliderLeavesContactsAndReentersWhenBack) {
    ContactProbe& coin = MakeCoin();
    SceneObject& crate = MakeBox("Crate", {0.5f, 0.0f, 0.0f});
    StepPhysics(1);
    ASSERT_EQ(coin.Count("Crate"), 1);
    crate.SetActive(false);
    StepPhysics(5);
    crate.SetActive(true);
    StepPhysics(1);
    EXPECT_EQ(coin.Count("Crate"), 2) << "it came back: a new contact";
    // No step runs between these three calls, so a collider restored at its old place would touch
    // the coin and raise the count to 3.
    crate.SetActive(false);
    crate.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    crate.SetActive(true);
    StepPhysics(3);
    EXPECT_EQ(coin.Count("Crate"), 2) << "it came back where its Transform is now";
}

TEST_F(TriggerTest, HandlersMayDestroyAndDeactivateDuringDelivery) {
    ContactProbe& coin = MakeCoin();
    std::vector<SceneObject*> crates;
    for (int i = 0; i < 4; ++i) {
        crates.push_back(&MakeBox("Crate" + std::to_string(i),
                                  {-0.3f + 0.2f * static_cast<float>(i), 0.0f, 0.0f}));
    }
    ContactProbe& last = crates[3]->AddComponent<ContactProbe>();
    // The first contact's handler takes out the crate it touched, one crate further on at
    // once, and deactivates another; the delivery goes on with what is left.
    coin.onEnter = [&](engine::Collider& other) {
        // All four crates start touching the coin in the same step, so their contacts belong to
        // one delivery. The test relies on Crate0 coming first; the others are removed while still
        // waiting.
        if (other.Name() != "Crate0") return;
        engine::Destroy(other.GetSceneObject());
        // From here crates[1] points to a destroyed object and must not be used again.
        engine::DestroyImmediate(*crates[1]);
        crates[2]->SetActive(false);
    };
    StepPhysics(1);
    EXPECT_EQ(coin.Count("Crate0"), 1);
    EXPECT_EQ(coin.Count("Crate1"), 0) << "destroyed before its turn";
    EXPECT_EQ(coin.Count("Crate2"), 0) << "deactivated before its turn";
    EXPECT_EQ(coin.Count("Crate3"), 1);
    EXPECT_EQ(last.Count("Coin"), 1);
    StepPhysics(3);
    EXPECT_EQ(coin.entered.size(), 2u);
    EXPECT_EQ(World().ObjectCount(), 2) << "the coin and Crate3 are left";
}

TEST_F(TriggerTest, HandlerSwitchingItsOwnTriggerOffStopsFurtherDelivery) {
    ContactProbe& coin = MakeCoin();
    ContactProbe& a = MakeBox("A", {0.4f, 0.0f, 0.0f}).AddComponent<ContactProbe>();
    ContactProbe& b = MakeBox("B", {-0.4f, 0.0f, 0.0f}).AddComponent<ContactProbe>();
    std::vector<std::string> coinSaw;  // the coin itself is gone at the end of the frame
    coin.onEnter = [&](engine::Collider& other) {
        coinSaw.push_back(other.Name());
        // Deactivation counts at once, while Destroy waits for the end of the frame. Both boxes
        // overlap the coin in the first step, so B's contact is still pending when this runs for
        // A.
        coin.GetSceneObject().SetActive(false);
        engine::Destroy(coin.GetSceneObject());
    };
    StepPhysics(3);
    EXPECT_EQ(coinSaw, std::vector<std::string>{"A"});
    EXPECT_TRUE(a.entered.empty()) << "the coin was gone before A's turn";
    EXPECT_TRUE(b.entered.empty());
    EXPECT_EQ(World().ObjectCount(), 2);
}

}  // namespace
}  // namespace vantry::test
