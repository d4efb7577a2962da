/*
 * Checks how a car drives, rams the hero, is wrecked and goes back to its pool. A test first calls
 * PlayCity and then SpawnCar, which steps frames until the traffic controller hands out a car.
 * From there it either lets frames run or calls Move and GetHit directly, so that an effect can be
 * read before another frame passes. Results are read from the car itself, from the reports the
 * fixture gathers, from the hero's health and from the pool's acquired copies.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "CityTrafficFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TextMesh.h"
#include "game/Popup.h"
#include "game/PopupController.h"
#include "scenes/templates/TrafficTemplates.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/Car.h"
#include "world/PathPointSpawner.h"
#include "world/Player.h"
#include "world/Point.h"
#include "world/TrafficController.h"

namespace vantry::test {
namespace {

using engine::Vector3;

// Horizontal distance from `p` to the last two segments of the path through `points`.
float DistanceToLane(const Vector3& p, const std::vector<Point*>& points) {
    // Stays at this large value when there are no points, so an empty path counts as very far
    // away.
    float best = 1e9f;
    const std::size_t n = points.size();
    // Starts at the third point from the end: with five points i runs over 2 and 3, which are the
    // segments 2-3 and 3-4. Two points give one segment. The extra condition lets a single point
    // through, which the plain bound would skip.
    for (std::size_t i = n >= 3 ? n - 3 : 0; i + 1 < n || (n == 1 && i == 0); ++i) {
        const Vector3 a = points[i]->GetTransform().Position();
        const Vector3 b = n == 1 ? a : points[i + 1]->GetTransform().Position();
        const Vector3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Projects p onto the segment and clamps to its ends. A zero-length segment, as with a
        // single point, takes t = 0 instead of dividing by zero, and the result is the distance to
        // that point.
        const float t = len2 > 0.0f ? engine::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
        const Vector3 q = a + t * ab;
        best = std::min(best, std::hypot(p.x - q.x, p.z - q.z));
        if (n == 1) break;
    }
    return best;
}

class CarTest : public CityTrafficTest {
protected:
    // Throws instead of asserting, because a function that returns a reference cannot use the
    // fatal gtest assertions. The exception ends the test as a failure before a null car is used.
    Car& SpawnCar() {
        MovingObject* o = WaitForSpawn(*city.cars);
        if (!o) throw std::runtime_error("no car");
        auto* car = dynamic_cast<Car*>(o);
        if (!car) throw std::runtime_error("the car pool handed out something else");
        return *car;
    }
    // The newest floating text.
    const engine::TextMesh& LastPopupText() const {
        // New popups are expected at the back of the list. Calling back() on an empty one would be
        // undefined, hence the check.
        if (rig.popups->popups.empty()) throw std::runtime_error("no floating text");
        return *rig.popups->popups.back()->GetComponent<Popup>()->textMesh;
    }
    int ReportCount(const std::string& what) const {
        return static_cast<int>(std::count(reports.begin(), reports.end(), what));
    }
};

TEST_F(CarTest, DrivesItsWholeLoopAlongNextPoints) {
    PlayCity(1, 0);
    Car& car = SpawnCar();
    Point* start = car.target.Get();
    ASSERT_NE(start, nullptr);
    // Counts the start once and then each point until the chain returns to it, so four points give
    // 4. The walk relies on a closed chain.
    int loopLength = 1;
    for (Point* p = start->nextPoint.Get(); p != start; p = p->nextPoint.Get())
        ++loopLength;

    // Every change of target is the previous target's next point, until the loop closes.
    std::vector<Point*> visited{start};
    float farthestFromPath = 0.0f;
    const bool closed = StepUntil(
        [&] {
            // Sampled once per check, so a car that skipped a point between two checks would fail
            // the comparison with the next point.
            Point* now = car.target.Get();
            if (now != visited.back()) {
                EXPECT_EQ(now, visited.back()->nextPoint.Get());
                visited.push_back(now);
            }
            // The lane is the polyline through the points; a car cuts a corner from 3 m
            // before it, so it is measured against the segments on either side.
            farthestFromPath = std::max(farthestFromPath, DistanceToLane(car.Position(), visited));
            // The list begins with the start and gains it again when the loop closes: for four
            // points it ends with five entries, one more than loopLength.
            return visited.size() > static_cast<std::size_t>(loopLength);
        },
        60 * 120);
    ASSERT_TRUE(closed) << "visited " << visited.size() << " of " << loopLength << " points";
    EXPECT_EQ(visited.back(), start);
    EXPECT_LT(farthestFromPath, 2.5f) << "the car keeps to its lane";
    EXPECT_FALSE(car.destroyed);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CarTest, ReachingAPointSwitchesTargetWithoutAdvancingThatFrame) {
    PlayCity(1, 0);
    Car& car = SpawnCar();
    Point* first = car.target.Get();
    // Stood 3 units short of the next point, looking at it.
    Point* next = first->nextPoint.Get();
    const Vector3 to = next->GetTransform().Position();
    const Vector3 dir = engine::Normalized(to - first->GetTransform().Position());
    // Target and pose are set by hand and Move is called directly, with no frame stepped in
    // between, so any displacement comes from Move alone.
    car.target = next;
    car.GetTransform().SetPositionAndRotation(to - 3.0f * dir, engine::QuatLookRotation(dir));
    car.Move();
    EXPECT_EQ(car.target.Get(), next->nextPoint.Get());
    EXPECT_LT(engine::Distance(car.Position(), to - 3.0f * dir), 1e-4f) << "no step that frame";
    car.Move();
    EXPECT_GT(engine::Distance(car.Position(), to - 3.0f * dir), 1e-4f) << "and on again";
}

TEST_F(CarTest, RamsTheHeroOncePerTwoSecondsOfContact) {
    PlayCity(1, 0);
    Car& car = SpawnCar();
    // The contact position is computed once below and reused in each round, so the car must not
    // drive off.
    car.target = nullptr;  // parked: only the hero moves
    StepFrames(30);
    const Vector3 front = car.Position() + car.GetTransform().Forward() * 2.45f;
    // Ten units up is clear of the car, which ends the contact so that the next touch counts as a
    // new one.
    const Vector3 away = car.Position() + Vector3{0.0f, 10.0f, 0.0f};

    std::vector<double> hits;
    rig.player->HealthChanged.Connect([&] { hits.push_back(engine::Time::TimeAsDouble()); });
    const float life = rig.player->Health();
    // Touch the car's front every half second, for six seconds.
    for (int i = 0; i < 12; ++i) {
        PutHero(front);
        StepFrames(3);
        if (i == 0) {
            ASSERT_EQ(hits.size(), 1u) << "the first touch rams";
            EXPECT_EQ(LastPopupText().text, "3");
            // Alpha is forced to 1 because the text has already been fading for a few frames; the
            // comparison is about the colour alone.
            EXPECT_EQ(LastPopupText().color.WithAlpha(1.0f), engine::Color::Red())
                << "pure red, fading";
        }
        PutHero(away);
        StepFrames(27);
    }
    // Even at the slowest rhythm, with rams at 0, 2.5 and 5 s, three fit into the last touch at
    // 5.5 s.
    ASSERT_GE(hits.size(), 3u);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i] - hits[i - 1], 2.0 - 1e-6) << "ram " << i;
        // The touch at exactly 2 s may come in the frame before the recharge ends.
        EXPECT_LE(hits[i] - hits[i - 1], 2.5 + 0.02) << "the first touch after the recharge rams";
    }
    // Each ram takes 3, the number shown in the popup, so three rams cost 9.
    EXPECT_FLOAT_EQ(rig.player->Health(), life - 3.0f * static_cast<float>(hits.size()));
}

TEST_F(CarTest, AContinuingContactRamsOnlyOnce) {
    PlayCity(1, 0);
    Car& car = SpawnCar();
    car.target = nullptr;
    StepFrames(30);
    int hits = 0;
    rig.player->HealthChanged.Connect([&] { ++hits; });
    PutHero(car.Position() + car.GetTransform().Forward() * 2.45f);
    // Five seconds outlast the two-second recharge more than twice. If staying in contact were
    // enough, there would be further rams near 2 and 4 s.
    StepFrames(60 * 5);
    EXPECT_EQ(hits, 1);
}

TEST_F(CarTest, TheHerosAttackingSnoutWrecksAParkedCar) {
    PlayCity(1, 0);
    Car& car = SpawnCar();
    car.target = nullptr;
    StepFrames(30);
    // Beside the car, facing it, stepping closer swing by swing until the snout reaches in.
    const Vector3 side = car.GetTransform().Right();
    auto& locomotion = *rig.player->GetComponent<engine::LocomotionController>();
    float reach = 0.0f;
    // Walks in from 2.6 in steps of 0.1 and stops at the first swing that wrecks the car, so the
    // exact reach of the snout need not be known here.
    for (float d = 2.6f; d > 1.4f && !car.destroyed; d -= 0.1f) {
        // Placed anew for each swing, so any drift from the previous attack does not carry over
        // into the distance being tried.
        rig.player->GetTransform().SetPositionAndRotation(car.Position() + side * d,
                                                          engine::QuatLookRotation(-side));
        StepFrames(2);
        locomotion.Attack();
        // Waits for the wreck or the end of the swing, whichever comes first. The result is
        // ignored because a miss just leads to the next, closer try.
        StepUntil([&] { return car.destroyed || locomotion.AttackTimeLeft() <= 0.0f; }, 120);
        StepFrames(2);
        reach = d;
    }
    ASSERT_TRUE(car.destroyed) << "no swing landed, the last from " << reach << " m";
    EXPECT_GT(reach, 1.0f) << "it was the snout, not a body pressed into the car";
    EXPECT_EQ(reports, (std::vector<std::string>{"car", "score:10"}));
}

TEST_F(CarTest, AHitOfOneWrecksThrowsReportsOnceAndReturnsAfterFiveSeconds) {
    PlayCity(1, 0);
    Car& car = SpawnCar();
    StepFrames(60);  // driving
    const int carHits = NullAudio().PlayCount("carHit");
    // The hero strikes from just behind the car.
    PutHero(car.Position() - car.GetTransform().Forward() * 3.5f);
    // Both positions are kept from before the hit; the throw is judged later by the distance from
    // this spot.
    const Vector3 hero = HeroPosition();
    const Vector3 before = car.Position();
    const double wreckedAt = engine::Time::TimeAsDouble();
    // No frame is stepped before the checks below, so the wreck, both reports and the sound have
    // to happen inside GetHit.
    car.GetHit(rig.player.Get(), 1.0f);

    EXPECT_TRUE(car.destroyed);
    EXPECT_EQ(reports, (std::vector<std::string>{"car", "score:10"}));
    EXPECT_EQ(NullAudio().PlayCount("carHit"), carHits + 1);
    // Further hits: no sound, no score, no report.
    car.GetHit(rig.player.Get(), 5.0f);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(NullAudio().PlayCount("carHit"), carHits + 1);

    // Thrown up and away from the hero, and no longer driving.
    float highest = before.y;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Tracks the peak, so the check needs a rise of more than one unit at some moment
            // within 60 frames.
            highest = std::max(highest, car.Position().y);
            return highest > before.y + 1.0f;
        },
        60))
        << "the car never left the ground";
    const auto horizontal = [&](const Vector3& p) {
        return std::hypot(p.x - hero.x, p.z - hero.z);
    };
    EXPECT_GT(horizontal(car.Position()), horizontal(before));
    // A driving car would replace its target on reaching it; a wreck must still hold the same one
    // a second later.
    Point* frozenTarget = car.target.Get();
    StepFrames(60);
    EXPECT_EQ(car.target.Get(), frozenTarget);
    EXPECT_NE(car.GetComponent<engine::RigidBody>(), nullptr) << "a wreck keeps its body";

    ASSERT_TRUE(StepUntil([&] { return !car.GetSceneObject().ActiveSelf(); }, 60 * 6))
        << "the wreck never went back to the pool";
    EXPECT_GE(engine::Time::TimeAsDouble() - wreckedAt, 5.0 - 1e-6);
    // The return is seen at frame granularity, so two frames, about 0.033 s, are allowed on top of
    // the five seconds.
    EXPECT_LE(engine::Time::TimeAsDouble() - wreckedAt, 5.0 + 2.0 / 60.0);
    EXPECT_TRUE(city.cars->spawnedObjects.empty());

    // The same copy comes back fresh: it drives and can be wrecked again.
    Car& again = SpawnCar();
    // The same address shows that the pool reused the object, so the state left by the wreck must
    // have been reset for the checks that follow.
    EXPECT_EQ(&again, &car);
    EXPECT_FALSE(again.destroyed);
    EXPECT_FLOAT_EQ(again.health, 1.0f);
    Point* first = again.target.Get();
    ASSERT_TRUE(StepUntil([&] { return again.target.Get() != first; }, 60 * 10))
        << "the returned car does not drive";
    again.GetHit(rig.player.Get(), 1.0f);
    // The reports were never cleared, so the total covers both lives of the car: one wreck each.
    EXPECT_EQ(ReportCount("car"), 2);
}

TEST_F(CarTest, WeakHitsAddUpAndAnEmptyEffectNameAcquiresNothing) {
    PlayCity(1, 0);
    Car& car = SpawnCar();
    car.onDestroyFx.clear();
    // Adds up the acquired copies in the pool nodes that carry the wreck effect's name; copies
    // lying idle in the pool do not count.
    auto effectsOut = [&] {
        int out = 0;
        for (const auto& node : rig.pool->PoolLibrary()->Nodes()) {
            if (node->Name() != scenes::kCarWreckFxTemplate) continue;
            for (const auto& copy : node->Instances())
                out += copy.Acquired() ? 1 : 0;
        }
        return out;
    };
    // Health goes from 1 to 0.5 without a report; the second half brings it to 0 and wrecks the
    // car.
    car.GetHit(rig.player.Get(), 0.5f);
    EXPECT_FALSE(car.destroyed);
    EXPECT_FLOAT_EQ(car.health, 0.5f);
    EXPECT_TRUE(reports.empty());
    car.GetHit(rig.player.Get(), 0.5f);
    EXPECT_TRUE(car.destroyed);
    EXPECT_EQ(effectsOut(), 0);
}

TEST_F(CarTest, TheWreckEffectIsReleasedAfterFiveSecondsOrWhenTheCarIsRecycled) {
    PlayCity(2, 0);
    Car& first = SpawnCar();
    auto effectsOut = [&] {
        int out = 0;
        for (const auto& node : rig.pool->PoolLibrary()->Nodes()) {
            if (node->Name() != scenes::kCarWreckFxTemplate) continue;
            for (const auto& copy : node->Instances())
                out += copy.Acquired() ? 1 : 0;
        }
        return out;
    };
    first.GetHit(rig.player.Get(), 1.0f);
    EXPECT_EQ(effectsOut(), 1);
    // 302 frames are the effect's five seconds plus two frames of slack.
    StepFrames(60 * 5 + 2);
    EXPECT_EQ(effectsOut(), 0);

    Car& second = SpawnCar();
    second.GetHit(rig.player.Get(), 1.0f);
    ASSERT_EQ(effectsOut(), 1);
    city.cars->ReturnInPull(second);  // recycled before its effect ran out
    // Two frames are far short of five seconds, so the release can only come from the recycling.
    StepFrames(2);
    EXPECT_EQ(effectsOut(), 0);
}

}  // namespace
}  // namespace vantry::test
