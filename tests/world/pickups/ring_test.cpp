/*
 * Checks that rings react to a player passing through, reveal their successor and report a win at
 * the end of the chain. FlyThrough moves the real hero into a ring, while Probe sends in a
 * throwaway ball with a chosen tag, so tag matching is tested apart from the hero. Wins are
 * counted through the state's Win signal, and progress is read from which ring objects are active.
 */
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameState.h"
#include "game/levels/LevelCircle.h"
#include "scenes/templates/RingTemplate.h"
#include "world/pickups/PickupTest.h"

namespace vantry::test {
namespace {

class RingTest : public PickupTest {
protected:
    void SetUp() override {
        BuildRunning(OneMission("LevelFly", ""));
        rig.state->Win.Connect([this] { ++wins; });
    }

    // Puts the hero in the ring's opening and steps until the ring has had time to notice.
    void FlyThrough(const LevelCircle& ring) {
        const engine::Vector3 at = ring.GetTransform().Position();
        // The hero is set 0.6 below the ring's centre, so that its body and not its feet sits in
        // the opening.
        Hero().GetTransform().SetPosition(at - engine::Vec3::Up * 0.6f);
        HeroBody().SetVelocity(engine::Vec3::Zero);
        StepFrames(3);
        // Leaving again matters: the next call must be a fresh entry, not a contact that is still
        // going on.
        Hero().GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
        StepFrames(3);
    }

    // A small solid ball with the given tag, moved by code into the ring.
    void Probe(const std::string& tag, const LevelCircle& ring) {
        engine::SceneObject& o = ActiveScene().CreateObject("Probe");
        o.SetTag(tag);
        // Starts well away from the rings and rests two frames there, so the later move is seen as
        // an entry.
        o.GetTransform().SetPosition({0.0f, 20.0f, -30.0f});
        auto& body = o.AddComponent<engine::RigidBody>();
        // A kinematic body is not pulled down by gravity, so the ball stays where the code puts
        // it.
        body.SetIsKinematic(true);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        StepFrames(2);
        o.GetTransform().SetPosition(ring.GetTransform().Position());
        StepFrames(3);
        engine::Destroy(o);
        StepFrames(1);
    }

    int wins = 0;
};

TEST_F(RingTest, AChainShowsOneRingAfterAnotherAndTheLastWins) {
    const auto rings = scenes::MakeRingChain(ActiveScene(), {{{0.0f, 6.0f, 10.0f}, 0.0f},
                                                             {{10.0f, 8.0f, 20.0f}, 45.0f},
                                                             {{20.0f, 10.0f, 30.0f}, 90.0f}});
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_TRUE(rings[0]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(rings[1]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(rings[2]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(rings[2]->lastCircle);
    StepFrames(2);

    // Flying through a hidden ring does nothing.
    FlyThrough(*rings[1]);
    EXPECT_FALSE(rings[2]->GetSceneObject().ActiveSelf());

    FlyThrough(*rings[0]);
    EXPECT_FALSE(rings[0]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(rings[1]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(wins, 0);
    FlyThrough(*rings[1]);
    EXPECT_FALSE(rings[1]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(rings[2]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(wins, 0);
    FlyThrough(*rings[2]);
    EXPECT_FALSE(rings[2]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(wins, 1);
    // Each ring counts once.
    FlyThrough(*rings[2]);
    EXPECT_EQ(wins, 1);
}

TEST_F(RingTest, AnyTagThatContainsPlayerCountsAndALoneRingOnlyHidesItself) {
    struct Case {
        std::string tag;
        bool counts;
    };
    // Matching is by substring and case-sensitive: "SecondPlayerClone" counts, "player" does not.
    const Case cases[] = {
        {"Player", true}, {"SecondPlayerClone", true}, {"player", false}, {"Pedestrian", false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        // Neither a next ring nor the last one.
        auto rings = scenes::MakeRingChain(ActiveScene(), {{{x, 6.0f, 10.0f}, 0.0f}});
        // Rings that were not triggered stay visible, so each case gets its own place, ten units
        // further along.
        x += 10.0f;
        LevelCircle& ring = *rings.front();
        // MakeRingChain marks the final ring as the last one, which here is the only one. Without
        // clearing the flag, a matching tag would raise Win and break the final check.
        ring.lastCircle = false;
        StepFrames(2);
        Probe(c.tag, ring);
        // A ring that counted the probe hides itself, so being active is the opposite of counting.
        EXPECT_EQ(ring.GetSceneObject().ActiveSelf(), !c.counts) << c.tag;
    }
    EXPECT_EQ(wins, 0);
}

}  // namespace
}  // namespace vantry::test
