/*
 * Drives the hero's smasher into breakable props and checks what each touch pays, sounds, shows
 * and throws. Two paths are compared: an object with its own Destructible pays 5 points once,
 * while an object that only carries a matching tag pays 3 on each touch. Strike produces one clean
 * touch and returns its game time, which SecondsUntilBodyLost then uses as the start of the reset
 * delay. The points vector collects awards through the ScoresChanged signal, and hit sounds and
 * pooled effects are read as counts, so tests compare against earlier readings.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/GameState.h"
#include "scenes/templates/PropTemplates.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/Destructible.h"
#include "world/pickups/PickupTest.h"

namespace vantry::test {
namespace {

constexpr int kFramesPerSecond = 60;

class DestructionTest : public PickupTest {
protected:
    // Connecting after BuildRunning is required, since rig.state must exist by then. The target of
    // 1000000 lies far above the 3s and 5s paid in these tests.
    void SetUp() override {
        BuildRunning(OneMission("LevelScores", R"("needScores": 1000000)"));
        // The signal carries the points of one award, not the running total: two generic touches
        // give {3, 3}, not {3, 6}.
        rig.state->ScoresChanged.Connect([this](int p) { points.push_back(p); });
    }

    engine::SceneObject& Crate(const engine::Vector3& at) {
        return *engine::Instantiate(GetEngine().Templates().Find(scenes::kCrateTemplate), at,
                                    engine::QuatIdentity());
    }
    // A tagged box with a body of its own but no Destructible.
    engine::SceneObject& TaggedBox(const std::string& tag, const engine::Vector3& at) {
        engine::SceneObject& o = ActiveScene().CreateObject("Box");
        o.SetTag(tag);
        o.GetTransform().SetPosition(at);
        auto& box = o.AddComponent<engine::BoxCollider>();
        // Raises the collider half a unit, so a box placed at y = 0 is not centred on the ground
        // surface.
        box.SetCenter({0.0f, 0.5f, 0.0f});
        o.AddComponent<engine::RigidBody>().SetMass(40.0f);
        return o;
    }

    // Adds up the four hit clips, so a test need not know which one a touch played. The sum only
    // grows; compare it with an earlier reading.
    int HitSounds() {
        int n = 0;
        for (const char* s : {"hit1", "hit2", "hit3", "hit4"})
            n += NullAudio().PlayCount(s);
        return n;
    }
    // Counts the copies of the break effect that are handed out by the pool at this moment. The
    // pool must already hold a node for the template, because the result of Find is used
    // unchecked.
    int EffectsOut() {
        int n = 0;
        auto node =
            ObjectPoolManager::Instance()->PoolLibrary()->Find(scenes::kPropBreakFxTemplate);
        for (const auto& copy : node->Instances())
            n += copy.Acquired();
        return n;
    }
    engine::RigidBody* Body(engine::SceneObject& o) { return o.GetComponent<engine::RigidBody>(); }

    // Brings the hero's smasher (not its body) into touch with `prop` from the -X side, after
    // the prop has come to rest. Returns the game clock of the touch.
    float Strike(engine::SceneObject& prop) {
        // A prop without a body passes at once; a thrown one gets up to three seconds to slow
        // below 0.2. The result is ignored, so the strike goes ahead even if the prop is still
        // moving.
        StepUntil([&] { return !Body(prop) || glm::length(Body(prop)->Velocity()) < 0.2f; },
                  3 * kFramesPerSecond);
        // Parking the hero far away for three frames ends any earlier contact, so that the next
        // approach counts as a new touch.
        Hero().GetTransform().SetPosition({0.0f, 0.0f, -40.0f});
        StepFrames(3);
        // The reading must come before the approach, because a higher count is the only sign of a
        // touch used here.
        const std::size_t sounds = static_cast<std::size_t>(HitSounds());
        engine::Vector3 at = prop.GetTransform().Position();
        // The offset of 1.15 leaves the body short of the prop while the smasher reaches it. For a
        // prop at x = 6 the hero stands at x = 4.85.
        Hero().GetTransform().SetPosition({at.x - 1.15f, 0.0f, at.z});
        // Drops any speed built up while parked, which would otherwise carry the hero off its
        // mark.
        HeroBody().SetVelocity(engine::Vec3::Zero);
        const bool struck =
            StepUntil([&] { return static_cast<std::size_t>(HitSounds()) > sounds; }, 10);
        // Throwing ends the test here, where a missing touch would otherwise show up later as
        // confusing score or timing failures.
        if (!struck) throw std::runtime_error("the smasher never touched '" + prop.Name() + "'");
        // The clock is read before the hero leaves, so delays are measured from the frame in which
        // the sound was noticed.
        const float when = engine::Time::GameClock();
        Hero().GetTransform().SetPosition({0.0f, 0.0f, -40.0f});
        return when;
    }
    // Game seconds from `since` until `prop` has lost its body.
    float SecondsUntilBodyLost(engine::SceneObject& prop, float since) {
        // Eight seconds outlast both delays under test, 3 s and 5 s. On a timeout the -1 lies
        // outside either tolerance, so the caller's EXPECT_NEAR fails.
        const bool lost = StepUntil([&] { return Body(prop) == nullptr; }, 8 * kFramesPerSecond);
        if (!lost) return -1.0f;
        return engine::Time::GameClock() - since;
    }

    std::vector<int> points;
};

TEST_F(DestructionTest, ACrateScoresFiveOnceShowsItsEffectAndLosesItsBodyFiveSecondsLater) {
    engine::SceneObject& crate = Crate({6.0f, 0.0f, 0.0f});
    StepFrames(2);
    ASSERT_EQ(Body(crate), nullptr) << "static until struck";

    const float first = Strike(crate);
    EXPECT_EQ(points, std::vector<int>{5});
    EXPECT_TRUE(crate.GetComponent<Destructible>()->Destroyed());
    ASSERT_NE(Body(crate), nullptr);
    EXPECT_FLOAT_EQ(Body(crate)->Mass(), 50.0f);
    EXPECT_EQ(EffectsOut(), 1);
    StepFrames(3);
    EXPECT_GT(Body(crate)->Velocity().x, 1.0f) << "thrown away from the hero";
    EXPECT_GT(crate.GetTransform().Position().y, 0.05f) << "and up";

    // A second touch throws it and sounds, but pays nothing.
    StepFrames(2 * kFramesPerSecond);
    ASSERT_NE(Body(crate), nullptr);
    const int sounds = HitSounds();
    // Taken before the second strike, to prove afterwards that the crate was pushed on further
    // along +X.
    const float x = crate.GetTransform().Position().x;
    Strike(crate);
    EXPECT_EQ(points, std::vector<int>{5});
    EXPECT_EQ(HitSounds(), sounds + 1);
    StepFrames(10);
    EXPECT_GT(crate.GetTransform().Position().x, x + 0.1f);

    // Measured from the first strike although a second came in between: a later touch does not
    // postpone the reset already running.
    EXPECT_NEAR(SecondsUntilBodyLost(crate, first), 5.0f, 0.05f);
    EXPECT_EQ(EffectsOut(), 0) << "the effect went back with the first reset";
    // It rests where it fell, still solid (and the second touch's reset passes meanwhile).
    const engine::Vector3 rest = crate.GetTransform().Position();
    // If the second strike came 2.2 s after the first, its reset would be due at 7.2 s, inside
    // this wait from about 5 s to 8 s.
    StepFrames(3 * kFramesPerSecond);
    // Exact equality is intended: with no body left, nothing may move the crate at all.
    EXPECT_EQ(crate.GetTransform().Position(), rest);
    EXPECT_TRUE(crate.GetComponent<engine::BoxCollider>()->IsActiveAndEnabled());

    // Struck at rest: a new body, thrown again, no points, no effect; lost 5 s later.
    const float third = Strike(crate);
    ASSERT_NE(Body(crate), nullptr);
    EXPECT_FLOAT_EQ(Body(crate)->Mass(), 50.0f);
    EXPECT_EQ(points, std::vector<int>{5});
    EXPECT_EQ(EffectsOut(), 0);
    EXPECT_NEAR(SecondsUntilBodyLost(crate, third), 5.0f, 0.05f);
}

TEST_F(DestructionTest, WithoutAnEffectTheFirstHitStartsNoResetButTheSecondDoes) {
    engine::SceneObject& crate = Crate({6.0f, 0.0f, 0.0f});
    crate.GetComponent<Destructible>()->fxName = "";
    Strike(crate);
    EXPECT_EQ(points, std::vector<int>{5});
    EXPECT_EQ(EffectsOut(), 0);
    // Seven seconds is well past the five-second delay, so a reset started by the first hit would
    // have removed the body by now.
    StepFrames(7 * kFramesPerSecond);
    ASSERT_NE(Body(crate), nullptr) << "kept until struck again";
    const float second = Strike(crate);
    EXPECT_EQ(points, std::vector<int>{5});
    EXPECT_NEAR(SecondsUntilBodyLost(crate, second), 5.0f, 0.05f);
}

TEST_F(DestructionTest,
       ATaggedObjectWithoutDestructibleScoresThreeEveryTouchAndLosesItsBodyAfterThree) {
    engine::SceneObject& box = TaggedBox("Destructible", {6.0f, 0.0f, 0.0f});
    StepFrames(kFramesPerSecond);
    const float first = Strike(box);
    EXPECT_EQ(points, std::vector<int>{3});
    ASSERT_NE(Body(box), nullptr);
    EXPECT_FLOAT_EQ(Body(box)->Mass(), 40.0f) << "its own body";
    EXPECT_NEAR(SecondsUntilBodyLost(box, first), 3.0f, 0.05f);

    // The first body is gone, so this touch has to add one. The masses tell them apart: 40 was set
    // by TaggedBox, 50 comes with the added body.
    const float second = Strike(box);
    EXPECT_EQ(points, (std::vector<int>{3, 3}));
    ASSERT_NE(Body(box), nullptr);
    EXPECT_FLOAT_EQ(Body(box)->Mass(), 50.0f) << "an added body";
    EXPECT_NEAR(SecondsUntilBodyLost(box, second), 3.0f, 0.05f);
}

TEST_F(DestructionTest, TheTagOnlyHasToContainTheWord) {
    struct Case {
        std::string tag;
        std::vector<int> points;
    };
    const Case cases[] = {{"Destructible", {3}}, {"OldDestructibleFence", {3}}, {"Prop", {}}};
    float z = -10.0f;
    for (const Case& c : cases) {
        // The list is shared by all cases, so each one must start empty to be compared on its own.
        points.clear();
        engine::SceneObject& box = TaggedBox(c.tag, {6.0f, 0.0f, z});
        // The boxes stay in the scene. Placing them at z = -10, 0 and 10 keeps the hero clear of
        // the earlier ones.
        z += 10.0f;
        StepFrames(kFramesPerSecond);
        // Strike is no use here, as it throws when no hit sound follows. The hero is placed 1.1
        // units from the box by hand and given ten frames.
        Hero().GetTransform().SetPosition({4.9f, 0.0f, box.GetTransform().Position().z});
        StepFrames(10);
        EXPECT_EQ(points, c.points) << c.tag;
        Hero().GetTransform().SetPosition({0.0f, 0.0f, -40.0f});
        StepFrames(3);
    }
}

TEST_F(DestructionTest, ADestructibleOnAParentIsHandledGenerically) {
    engine::SceneObject& prop = Crate({6.0f, 0.0f, 0.0f});
    // The crate's own box moves to a tagged child: the collider the smasher touches has no
    // Destructible on its own object.
    engine::DestroyImmediate(*prop.GetComponent<engine::BoxCollider>());
    engine::SceneObject& part = prop.CreateChild("Part");
    part.SetTag("Destructible");
    part.AddComponent<engine::BoxCollider>().SetCenter({0.0f, 0.5f, 0.0f});
    StepFrames(2);

    // The child sits at the crate's position, so striking it is the same approach as striking the
    // crate.
    Strike(part);
    EXPECT_EQ(points, std::vector<int>{3});
    // The 3 points and the untouched parent show that only the struck object itself is searched
    // for a Destructible. The added body also lands on the part, not on the crate.
    EXPECT_FALSE(prop.GetComponent<Destructible>()->Destroyed());
    ASSERT_NE(Body(part), nullptr);
    EXPECT_FLOAT_EQ(Body(part)->Mass(), 50.0f);
    EXPECT_EQ(Body(prop), nullptr);
    EXPECT_EQ(EffectsOut(), 0);
}

}  // namespace
}  // namespace vantry::test
