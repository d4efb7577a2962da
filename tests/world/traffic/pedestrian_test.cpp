/*
 * Runs a small city with one pedestrian and checks how it walks its loop of points, turns on
 * whoever hits it, strikes, dies and returns from the pool. A test calls PlayCity first and then
 * waits for the spawn, since there is no pedestrian to read before that. It then acts from
 * outside, by moving the hero or calling GetHit, steps frames, and reads the pedestrian's state,
 * health, popups and the fixture's `reports`. Waits are frame budgets such as 60 * 8, and
 * StepUntil ends them early once its condition holds.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "CityTrafficFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/TextMesh.h"
#include "game/Popup.h"
#include "game/PopupController.h"
#include "world/Human.h"
#include "world/Player.h"
#include "world/Point.h"
#include "world/TrafficController.h"

namespace vantry::test {
namespace {

using engine::Vector3;

class PedestrianTest : public CityTrafficTest {
protected:
    // A null spawn and an object of another type both end in the same exception, because
    // dynamic_cast gives null for either, so callers can use the reference unchecked.
    Human& SpawnHuman() {
        MovingObject* o = WaitForSpawn(*city.pedestrians);
        auto* human = dynamic_cast<Human*>(o);
        if (!human) throw std::runtime_error("no pedestrian spawned");
        return *human;
    }
    // Height is left out, so a body straight above a point counts as being on it.
    float HorizontalDistance(const Vector3& a, const Vector3& b) const {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    const engine::TextMesh& LastPopupText() const {
        if (rig.popups->popups.empty()) throw std::runtime_error("no floating text");
        return *rig.popups->popups.back()->GetComponent<Popup>()->textMesh;
    }
};

TEST_F(PedestrianTest, WalksItsLoopInItsDirection) {
    for (Human::MoveDirection direction :
         {Human::MoveDirection::Forward, Human::MoveDirection::Opposite}) {
        SCOPED_TRACE(static_cast<int>(direction));
        PlayCity(0, 1);
        Human& human = SpawnHuman();
        human.direction = direction;
        std::vector<Point*> visited{human.target.Get()};
        // Nearest approach to the current target. When the target changes, the value is filed
        // under the target just left and reset, so entry i of `closest` belongs to `visited[i]`.
        float closestToTarget = 1e9f;
        std::vector<float> closest;
        // A new target is the sign that the old one was reached. The list starts with one entry,
        // so size 7 means six changes, and entries 2 to 5 of `closest` are checked below.
        const bool walked = StepUntil(
            [&] {
                Point* now = human.target.Get();
                if (now != visited.back()) {
                    const Point* expected = direction == Human::MoveDirection::Forward
                                                ? visited.back()->nextPoint.Get()
                                                : visited.back()->previousPoint.Get();
                    EXPECT_EQ(now, expected);
                    closest.push_back(closestToTarget);
                    closestToTarget = 1e9f;
                    visited.push_back(now);
                }
                closestToTarget =
                    std::min(closestToTarget,
                             HorizontalDistance(human.Position(), now->GetTransform().Position()));
                return visited.size() >= 7;
            },
            60 * 60);
        ASSERT_TRUE(walked) << "reached " << visited.size() - 1 << " points";
        EXPECT_EQ(human.currentState, Human::State::Move);
        // Each target was walked to (re-targeting within 4 units), not skipped from afar. The
        // first target is the start point itself, left at once.
        for (std::size_t i = 2; i < closest.size(); ++i)
            EXPECT_LT(closest[i], 4.5f) << "point " << i;
        EXPECT_GT(human.GetComponent<engine::Animator>()->GetFloat("Speed"), 0.5f);
        // The second direction gets a city of its own; `human` and the points belong to this one
        // and must not be used past here.
        ClearScene();
        reports.clear();
    }
}

TEST_F(PedestrianTest, AHitMakesTheHeroItsEnemyAndItPursuesAtDoubleSpeed) {
    PlayCity(0, 1);
    Human& human = SpawnHuman();
    StepFrames(30);
    // The hero 8 m away along the sidewalk: in pursue range, out of attack range.
    const Vector3 me = human.Position();
    Point* ahead = human.target.Get();
    const Vector3 along = engine::Normalized(ahead->GetTransform().Position() - me);
    // Subtracting puts the hero on the side away from the next target, so the pedestrian has to
    // leave its route to pursue.
    PutHero(me - along * 8.0f);
    StepFrames(2);
    // No frame runs before the next four checks, so GetHit itself must set the enemy, the health
    // (3 - 1 = 2) and the popup. State and agent speed are read one frame later.
    human.GetHit(rig.player.Get(), 1.0f);
    EXPECT_EQ(human.enemy.Get(), static_cast<IDamagable*>(rig.player.Get()));
    EXPECT_FLOAT_EQ(human.currHealth, 2.0f);
    EXPECT_EQ(LastPopupText().text, "1");
    EXPECT_EQ(LastPopupText().color.WithAlpha(1.0f), engine::Color::Red()) << "pure red, fading";

    StepFrames(1);
    EXPECT_EQ(human.currentState, Human::State::Pursue);
    EXPECT_FLOAT_EQ(human.GetComponent<engine::NavAgent>()->speed, 2.0f * human.speed);
    // A second attacker does not take over.
    human.GetHit(nullptr, 0.5f);
    // The second hit carries a null attacker, so this also shows that null does not clear the
    // enemy.
    EXPECT_EQ(human.enemy.Get(), static_cast<IDamagable*>(rig.player.Get()));

    const float start = HorizontalDistance(human.Position(), HeroPosition());
    float fastest = 0.0f;
    auto& agent = *human.GetComponent<engine::NavAgent>();
    ASSERT_TRUE(StepUntil(
        [&] {
            // Sampled before the state is tested, so the frame in which the attack begins counts
            // as well.
            fastest = std::max(fastest, glm::length(agent.Velocity()));
            return human.currentState == Human::State::Attacking;
        },
        60 * 8))
        << "it never caught up; " << HorizontalDistance(human.Position(), HeroPosition())
        << " m left of " << start;
    // Faster than it walks, and no faster than the doubled speed.
    EXPECT_GT(fastest, 1.5f * human.speed);
    // The 0.05 leaves room for rounding in the agent's velocity.
    EXPECT_LE(fastest, 2.0f * human.speed + 0.05f);
}

TEST_F(PedestrianTest, TheHerosAttackingSnoutHitsAPedestrian) {
    PlayCity(0, 1);
    Human& human = SpawnHuman();
    StepFrames(10);
    // Facing it from the side, stepping closer swing by swing until the snout reaches it.
    auto& locomotion = *rig.player->GetComponent<engine::LocomotionController>();
    const Vector3 side = human.GetTransform().Right();
    // Distances run from 2.2 down in steps of 0.1, one swing at each. The pedestrian's position is
    // read anew every time because it keeps walking, and the loop stops at the first swing that
    // makes an enemy.
    for (float d = 2.2f; d > 0.6f && !human.enemy; d -= 0.1f) {
        const Vector3 at = human.Position() + side * d;
        rig.player->GetTransform().SetPositionAndRotation(
            at, engine::QuatLookRotation(human.Position() - at));
        StepFrames(2);
        locomotion.Attack();
        // Ends on a landed hit or when the swing has run out. The result is ignored, as a miss
        // only means trying again from closer.
        StepUntil([&] { return human.enemy || locomotion.AttackTimeLeft() <= 0.0f; }, 120);
        StepFrames(2);
    }
    ASSERT_NE(human.enemy.Get(), nullptr) << "no swing landed";
    EXPECT_EQ(human.enemy.Get(), static_cast<IDamagable*>(rig.player.Get()));
    // Exactly one hit's worth is gone, because no further swing starts once one has landed.
    EXPECT_FLOAT_EQ(human.currHealth, human.health - 1.0f);
}

TEST_F(PedestrianTest, AttacksEveryTwoSecondsInRange) {
    PlayCity(0, 1);
    Human& human = SpawnHuman();
    StepFrames(10);
    PutHero(human.Position() + human.GetTransform().Forward() * 1.2f);
    StepFrames(2);
    std::vector<double> hits;
    std::vector<float> lives;
    // The handler writes to local vectors by reference, so the clock and the hero's health are
    // taken at the moment of each change, not at the end of a frame.
    rig.player->HealthChanged.Connect([&] {
        hits.push_back(engine::Time::TimeAsDouble());
        lives.push_back(rig.player->Health());
    });
    const float life = rig.player->Health();
    human.GetHit(rig.player.Get(), 0.5f);
    // Keep the hero beside it: the agent is stopped while it attacks. Its rig plays a swing
    // for every attack.
    const auto& animation = *human.GetComponent<engine::ProceduralAnimation>();
    // Counts the starts of swings: progress is negative between them, so only a step from negative
    // to zero or more adds one. Progress of -1, 0, 0.4, -1, 0 makes two swings.
    int swings = 0;
    bool swinging = false;
    for (int i = 0; i < 60 * 9; ++i) {
        StepFrames(1);
        const bool now = animation.AttackProgress() >= 0.0f;
        if (now && !swinging) ++swings;
        swinging = now;
    }
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(swings, static_cast<int>(hits.size()));
    EXPECT_FLOAT_EQ(lives[0], life - human.damage);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i] - hits[i - 1], 2.0 - 1e-6);
        // The upper limit allows two and a half frames of 1/60 s beyond the two seconds, about
        // 0.04 s, since an attack can only start on a frame.
        EXPECT_LE(hits[i] - hits[i - 1], 2.0 + 2.5 / 60.0);
    }
    EXPECT_EQ(LastPopupText().text, "2");
    const auto& animator = *human.GetComponent<engine::Animator>();
    EXPECT_GE(animator.GetInteger("RandAttack"), 0);
    EXPECT_LT(animator.GetInteger("RandAttack"), 4);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f) << "standing while it strikes";
}

TEST_F(PedestrianTest, DiesAtZeroScoresOnceAndReturnsAfterFiveSeconds) {
    PlayCity(0, 1);
    Human& human = SpawnHuman();
    StepFrames(10);
    for (int i = 0; i < 3; ++i)
        human.GetHit(rig.player.Get(), 1.0f);  // exactly to 0
    EXPECT_TRUE(human.Dead());
    EXPECT_EQ(human.currentState, Human::State::Death);
    // Comparing the whole list checks the order, score before kill, and that neither was reported
    // twice.
    EXPECT_EQ(reports, (std::vector<std::string>{"score:15", "kill"}));
    EXPECT_TRUE(human.GetComponent<engine::Animator>()->IsTriggerSet(
        engine::Animator::StringToHash("Death")));
    const auto popupsBefore = rig.popups->popups.size();
    human.GetHit(rig.player.Get(), 1.0f);
    EXPECT_EQ(reports.size(), 2u) << "a dead pedestrian takes no more hits";
    EXPECT_EQ(rig.popups->popups.size(), popupsBefore);
    EXPECT_FLOAT_EQ(human.currHealth, 0.0f);

    // No frame has run since the killing hit, so this is the time of death. The wait below caps
    // the delay at 360 frames, and the check after it sets the floor of five seconds.
    const double diedAt = engine::Time::TimeAsDouble();
    ASSERT_TRUE(StepUntil([&] { return !human.GetSceneObject().ActiveSelf(); }, 60 * 6))
        << "the body never went back to the pool";
    EXPECT_GE(engine::Time::TimeAsDouble() - diedAt, 5.0 - 1e-6);
    EXPECT_TRUE(city.pedestrians->spawnedObjects.empty());

    // The same copy comes back alive, with no enemy, and walks.
    Human& again = SpawnHuman();
    EXPECT_EQ(&again, &human);
    EXPECT_FALSE(again.Dead());
    EXPECT_EQ(again.enemy.Get(), nullptr);
    Point* first = again.target.Get();
    // A change of target shows that the revived copy really walks, not merely that its flags were
    // reset.
    ASSERT_TRUE(StepUntil([&] { return again.target.Get() != first; }, 60 * 5));
}

}  // namespace
}  // namespace vantry::test
