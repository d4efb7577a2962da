/*
 * Drives agents over the test city and checks where they stand and what they report. The usual
 * course is to build the mesh, spawn an agent on it, give it a destination and step the engine,
 * because the path is planned during later frames and not by SetDestination itself. Other tests
 * disturb that course by stopping, warping, disabling or moving the agent, or by rebuilding or
 * destroying the mesh under it. Checks made with no step in between show which effects must be
 * immediate.
 */
#include <algorithm>
#include <vector>

#include "NavTestCity.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"

namespace vantry::test {
namespace {

using namespace engine;

// The straight line from x = -20 to x = 20 runs through the middle block, which covers -10 to 10,
// so arriving takes a real detour.
TEST_F(NavTest, AnAgentWalksAroundABuildingAndArrives) {
    BuildCity();
    NavAgent& agent = SpawnAgent({-20, 0, 0});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({20, 0, 0}));
    EXPECT_NEAR(agent.Destination().x, 20.0f, 0.01f);

    const Transform& t = agent.GetTransform();
    bool arrived = false;
    float fastest = 0.0f;
    for (int frame = 0; frame < 1800 && !arrived; ++frame) {
        StepFrames(1);
        // Checked in each frame, since a cut corner would not show in the final position. Building
        // 0 is the middle block.
        ASSERT_FALSE(TestBuildings()[0].Covers(t.Position()))
            << "walked into the building at frame " << frame;
        ASSERT_NEAR(t.Position().y, 0.0f, 0.25f) << "the height follows the ground";
        fastest = std::max(fastest, glm::length(agent.Velocity()));
        arrived = agent.HasPath() && agent.RemainingDistance() <= agent.stoppingDistance;
    }
    ASSERT_TRUE(arrived) << "still " << agent.RemainingDistance() << " m to go at ("
                         << t.Position().x << ", " << t.Position().z << ")";
    // The path is at least as long as the straight line, so an agent within its stopping distance
    // along the path is also that near in a straight line. The 0.05 m is slack.
    EXPECT_LE(Flat(t.Position(), {20, 0, 0}), agent.stoppingDistance + 0.05f);
    // Bounded from both sides: the agent never exceeds its speed, yet gets close to it on the way.
    EXPECT_LE(fastest, agent.speed + 0.01f);
    EXPECT_GT(fastest, agent.speed * 0.9f);

    // Once there it brakes and stays.
    StepFrames(60);
    EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
    // The wider 0.3 m leaves room for movement while braking.
    EXPECT_LE(Flat(t.Position(), {20, 0, 0}), agent.stoppingDistance + 0.3f);
}

// Goes through the three states in order: no destination, path pending, path planned. A distance
// of 0 stands for "no path" in the first two, so callers need HasPath to tell it from having
// arrived.
TEST_F(NavTest, RemainingDistanceIsZeroUntilAPathIsPlanned) {
    NavMesh& mesh = BuildCity();
    NavAgent& agent = SpawnAgent({-20, 0, 0});
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f) << "no destination yet";
    StepFrames(3);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);

    ASSERT_TRUE(agent.SetDestination({20, 0, 0}));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f) << "the path is not planned yet";

    ASSERT_TRUE(StepUntil([&] { return !agent.PathPending(); }, 30)) << "never planned";
    ASSERT_TRUE(agent.HasPath());
    // The comparison path starts from where the agent is now, as it may have moved while waiting
    // for its plan.
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath(agent.GetTransform().Position(), {20, 0, 0}, path));
    EXPECT_NEAR(agent.RemainingDistance(), path.Length(), 0.5f);
}

// The quick answer (from the path's ends alone when they are far enough apart) is always the
// measured one, all along a path around a building, for limits far below, near and above it.
TEST_F(NavTest, RemainingDistanceBelowAgreesWithTheMeasuredDistance) {
    BuildCity();
    NavAgent& agent = SpawnAgent({-20, 0, 0});
    // The comparison is strict: 0 is below 0.1 but not below 0.
    EXPECT_TRUE(agent.RemainingDistanceBelow(0.1f)) << "no path: 0 m left";
    EXPECT_FALSE(agent.RemainingDistanceBelow(0.0f));
    ASSERT_TRUE(agent.SetDestination({20, 0, 0}));
    float previous = 0.0f;
    int checked = 0, below = 0;
    // Zero left only ends the loop once there is a path. `previous` starts at 0, and it stays
    // there for as long as no path is planned.
    for (int frame = 0; frame < 1800 && !(agent.HasPath() && previous < 0.05f); ++frame) {
        // With 10 m left in the previous frame and 9.95 now, the limits 0.5, 2 and 5 must answer
        // no, and 9.98, 10, 10.02, 15 and 100 yes. The limits around `previous` thus test the
        // point where the answer flips.
        StepFrames(1);
        // Asked before anything measured the path this frame, so each takes its own way.
        const float limits[] = {0.5f,
                                2.0f,
                                previous * 0.5f,
                                previous - 0.02f,
                                previous + 0.0f,
                                previous + 0.02f,
                                previous + 5.0f,
                                100.0f};
        bool answers[std::size(limits)];
        for (std::size_t i = 0; i < std::size(limits); ++i)
            answers[i] = agent.RemainingDistanceBelow(limits[i]);
        const float left = agent.RemainingDistance();
        for (std::size_t i = 0; i < std::size(limits); ++i) {
            ASSERT_EQ(answers[i], left < limits[i])
                << "frame " << frame << ": " << left << " m left, limit " << limits[i];
            below += answers[i];
        }
        ++checked;
        previous = left;
    }
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(checked, 100);
    // While walking, `previous + 5` and 100 usually both lie above the distance left, which makes
    // about two yeses or more a frame. A lower total would mean that the limits hardly tested that
    // side.
    EXPECT_GT(below, checked) << "some limits were above the distance left";
}

TEST_F(NavTest, ADestinationAboveTheGroundIsFollowedOnTheGround) {
    BuildCity();
    NavAgent& agent = SpawnAgent({-20, 0, -30});
    // The point hangs 25 m above the street and is brought straight down to the mesh.
    ASSERT_TRUE(agent.SetDestination({10, 25, -30}));
    EXPECT_NEAR(agent.Destination().y, 0.0f, 0.25f);
    // The ground ends at x = 50, so this point is 150 m outside it.
    EXPECT_FALSE(agent.SetDestination({200, 0, 0})) << "nowhere near the mesh";
    EXPECT_NEAR(agent.Destination().x, 10.0f, 0.01f) << "a refused destination changes nothing";
}

TEST_F(NavTest, AgentsTurnTowardsWhereTheyWalkAtTheirAngularSpeed) {
    BuildCity();
    NavAgent& agent = SpawnAgent({-20, 0, -30});
    agent.angularSpeed = 90.0f;
    ASSERT_TRUE(agent.SetDestination({0, 0, -30}));  // due +x; the agent faces +z
    const Transform& t = agent.GetTransform();
    float yaw = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames(1);
        // The heading is 0 towards +z and 90 towards +x, so a turn the right way only makes it
        // grow.
        const float now = glm::degrees(std::atan2(t.Forward().x, t.Forward().z));
        // The difference is one frame's turn, at most 90 degrees times the frame's length, plus a
        // little for rounding.
        ASSERT_LE(now - yaw, 90.0f * kFrame + 0.01f) << "turned faster than its angular speed";
        ASSERT_GE(now, yaw - 0.01f) << "turned the wrong way";
        yaw = now;
    }
    // The lower bound catches an agent that keeps under the limit by hardly turning. A forward x
    // of 0.99 is then within about 8 degrees of +x.
    EXPECT_GT(yaw, 30.0f);
    ASSERT_TRUE(StepUntil([&] { return t.Forward().x > 0.99f; }, 120)) << "never faced +x";
}

TEST_F(NavTest, NothingMovesWhileTimeStands) {
    BuildCity();
    NavAgent& agent = SpawnAgent({-20, 0, -30});
    ASSERT_TRUE(agent.SetDestination({20, 0, -30}));
    // The agent has to be under way first, or standing still under a time scale of 0 would prove
    // nothing.
    StepFrames(20);
    const Vector3 before = agent.GetTransform().Position();
    const Quaternion heading = agent.GetTransform().Rotation();

    Time::SetTimeScale(0.0f);
    StepFrames(60);
    // Compared exactly: not even a tiny drift is allowed while time stands.
    EXPECT_EQ(agent.GetTransform().Position(), before);
    EXPECT_EQ(agent.GetTransform().Rotation(), heading);

    Time::SetTimeScale(1.0f);
    StepFrames(10);
    EXPECT_GT(agent.GetTransform().Position().x, before.x + 0.1f) << "walks on when resumed";
}

TEST_F(NavTest, AStoppedAgentHaltsAndWalksOnWhenLetGo) {
    BuildCity();
    NavAgent& agent = SpawnAgent({-20, 0, -30});
    ASSERT_TRUE(agent.SetDestination({20, 0, -30}));
    StepFrames(60);
    ASSERT_GT(glm::length(agent.Velocity()), 1.0f);

    // No frame is stepped before the velocity is read, so SetStopped itself has to clear it.
    agent.SetStopped(true);
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_EQ(glm::length(agent.Velocity()), 0.0f) << "halts at once";
    const Vector3 halted = agent.GetTransform().Position();
    StepFrames(60);
    EXPECT_LT(Flat(agent.GetTransform().Position(), halted), 1e-3f);
    EXPECT_TRUE(agent.HasPath()) << "keeps its path while stopped";

    agent.SetStopped(false);
    EXPECT_FALSE(agent.IsStopped());
    // No new destination is given: the agent must finish the journey it was on.
    ASSERT_TRUE(WalkUntilArrived(agent)) << "did not walk on after being let go";
    EXPECT_LE(Flat(agent.GetTransform().Position(), {20, 0, -30}), agent.stoppingDistance + 0.05f);
}

TEST_F(NavTest, AnAgentOffTheMeshIgnoresOrders) {
    BuildCity();
    NavAgent& agent = SpawnAgent({200, 0, 200});
    // Capturing starts after the spawn, so the two messages expected below come from the two
    // refused orders, SetDestination and SetStopped.
    LogCapture log;
    EXPECT_TRUE(agent.IsActiveAndEnabled());
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({20, 0, -30}));
    agent.SetStopped(true);
    EXPECT_FALSE(agent.IsStopped()) << "a stop off the mesh has no effect";
    EXPECT_GE(log.Count(Log::Level::Debug, "not on the nav mesh"), 2);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    StepFrames(30);
    // An agent without a mesh leaves its object exactly where it was put, with no pull towards the
    // nearest ground.
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(200, 0, 200));
    EXPECT_EQ(agent.Velocity(), Vec3::Zero);

    // Warped onto the mesh it takes orders again.
    ASSERT_TRUE(agent.Warp({-20, 0, -30}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({20, 0, -30}));
}

TEST_F(NavTest, WarpMovesTheAgentAtOnceAndDropsItsPath) {
    BuildCity();
    NavAgent& agent = StartWalking(SpawnAgent({-20, 0, -30}));

    // (25, 0) is open street between the middle block, which ends at x = 10, and the smaller one,
    // which starts at z = 25. The 1 m of height must be dropped.
    ASSERT_TRUE(agent.Warp({25, 1.0f, 0}));
    const Vector3 warped = agent.GetTransform().Position();
    EXPECT_NEAR(warped.x, 25.0f, 0.01f);
    EXPECT_NEAR(warped.z, 0.0f, 0.01f);
    EXPECT_NEAR(warped.y, 0.0f, 0.25f) << "put on the ground";
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    // The old destination must be forgotten as well, or the agent would set off for it again from
    // its new place.
    StepFrames(30);
    EXPECT_LT(Flat(agent.GetTransform().Position(), warped), 0.01f) << "stands where warped";

    // A refused warp leaves the agent as it was: same place, still on the mesh.
    EXPECT_FALSE(agent.Warp({200, 0, 200})) << "no mesh there";
    EXPECT_LT(Flat(agent.GetTransform().Position(), warped), 0.01f);
    EXPECT_TRUE(agent.IsOnNavMesh());

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.Warp({-20, 0, -30})) << "a disabled agent does not warp";
}

TEST_F(NavTest, AReactivatedAgentAppearsWhereItsObjectWasMoved) {
    BuildCity();
    NavAgent& agent = StartWalking(SpawnAgent({-20, 0, -30}));
    SceneObject& object = agent.GetSceneObject();
    Transform& t = object.GetTransform();

    // The pool's way: deactivate, move, reactivate somewhere else.
    object.SetActive(false);
    StepFrames(5);
    t.SetPosition({25, 0, 10});
    object.SetActive(true);
    // Asked without a step in between: reactivation alone must put the agent on the mesh at the
    // object's new position.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(Flat(t.Position(), {25, 0, 10}), 0.01f);
    EXPECT_FALSE(agent.HasPath()) << "a re-enabled agent starts without a path";
    // Watched frame by frame, since an agent that still held its old place or path would drag the
    // object away from here.
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames(1);
        ASSERT_LT(Flat(t.Position(), {25, 0, 10}), 0.01f) << "slid away at frame " << frame;
    }

    // Moved by code while enabled: the agent follows its object at once, too.
    ASSERT_TRUE(agent.SetDestination({25, 0, 40}));
    StepFrames(10);
    t.SetPosition({-40, 0, -40});
    // Unlike a reactivation, a move while enabled is noticed during a step, so one frame passes
    // before the check. The agent takes the new position and gives up its path.
    StepFrames(1);
    EXPECT_LT(Flat(t.Position(), {-40, 0, -40}), 0.01f);
    EXPECT_FALSE(agent.HasPath());
    StepFrames(30);
    EXPECT_LT(Flat(t.Position(), {-40, 0, -40}), 0.01f);
}

TEST_F(NavTest, TwoAgentsKeepClearOfEachOther) {
    BuildCity();
    // Two agents cannot both stand on one spot: with a stopping distance below their radii they
    // would circle it for ever, so they stop a little short.
    NavAgent& a = SpawnAgent({-20, 0, -30}, 1.0f);
    NavAgent& b = SpawnAgent({20, 0, -30}, 1.0f);
    // Head on along the same street, each to the other's start.
    ASSERT_TRUE(a.SetDestination({20, 0, -30}));
    ASSERT_TRUE(b.SetDestination({-20, 0, -30}));
    // Starts far above any real distance, so the first measurement replaces it.
    float closest = 1e9f;
    const bool crossed = StepUntil(
        [&] {
            // The condition doubles as a probe: it records the smallest gap each time it is asked,
            // and so also catches a brief overlap in passing.
            closest =
                std::min(closest, Flat(a.GetTransform().Position(), b.GetTransform().Position()));
            // 15 lies past the meeting point but short of the goals at 20, which the agents need
            // not reach because they stop 1 m early.
            return a.GetTransform().Position().x > 15.0f && b.GetTransform().Position().x < -15.0f;
        },
        1200);
    ASSERT_TRUE(crossed) << "the agents did not get past each other";
    // Some squeezing is allowed: the centres may come as close as 0.7 of the two radii together.
    EXPECT_GT(closest, 0.7f * (a.radius + b.radius)) << "they walked through each other";

    // Both to the same spot: they end side by side, not in one place.
    ASSERT_TRUE(a.SetDestination({0, 0, -30}));
    ASSERT_TRUE(b.SetDestination({0, 0, -30}));
    const bool settled = StepUntil(
        [&] {
            // Rest alone is not enough, as agents could also stand still far off. Each must be
            // within its stopping distance of 1 m, plus 0.05 m of slack.
            return a.HasPath() && b.HasPath() && glm::length(a.Velocity()) < 0.05f &&
                   glm::length(b.Velocity()) < 0.05f &&
                   Flat(a.GetTransform().Position(), {0, 0, -30}) <= 1.05f &&
                   Flat(b.GetTransform().Position(), {0, 0, -30}) <= 1.05f;
        },
        1200);
    ASSERT_TRUE(settled) << "the agents never came to rest near the spot";
    EXPECT_GT(Flat(a.GetTransform().Position(), b.GetTransform().Position()),
              0.8f * (a.radius + b.radius));
}

TEST_F(NavTest, ARebuiltMeshKeepsAgentsAndTheirDestinations) {
    NavMesh& mesh = BuildCity();
    NavAgent& agent = StartWalking(SpawnAgent({-20, 0, -30}));
    const Vector3 before = agent.GetTransform().Position();

    // Builds again over the same geometry while the agent is walking. Its place, its membership of
    // the mesh and its destination must carry over without a step.
    ASSERT_TRUE(mesh.BuildNow());
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(Flat(agent.GetTransform().Position(), before), 0.05f);
    EXPECT_NEAR(agent.Destination().x, 20.0f, 0.01f);
    ASSERT_TRUE(WalkUntilArrived(agent)) << "lost its way after the rebuild";
}

// The reverse of the usual order: the agent is there first, and building the mesh must take it in
// without a frame passing.
TEST_F(NavTest, AgentsJoinAMeshBuiltAfterThemAndLeaveOneDestroyed) {
    NavAgent& agent = SpawnAgent({-20, 0, -30});
    EXPECT_FALSE(agent.IsOnNavMesh()) << "no mesh yet";
    NavMesh& mesh = BuildCity();
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({20, 0, -30}));
    StepFrames(5);

    // `mesh` refers to a component of the object destroyed here, so it must not be used from this
    // line on.
    DestroyImmediate(mesh.GetSceneObject());
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vec3::Zero);
    const Vector3 left = agent.GetTransform().Position();
    StepFrames(10);
    // Exact again: with no mesh, nothing may move the agent.
    EXPECT_EQ(agent.GetTransform().Position(), left);
}

TEST_F(NavTest, ManyAgentsAllFindRoomInTheCrowd) {
    BuildCity();
    std::vector<NavAgent*> agents;
    // Fills a grid of 15 columns and 10 rows, 2 m apart. The last agent, i = 149, is in column 14
    // and row 9, at (-17, -27).
    for (int i = 0; i < 150; ++i) {
        agents.push_back(&SpawnAgent({-45.0f + (i % 15) * 2.0f, 0, -45.0f + (i / 15) * 2.0f}));
    }
    for (NavAgent* a : agents)
        ASSERT_TRUE(a->IsOnNavMesh());
    // All go 20 m towards +z, side by side. The highest x is -17 and the middle block starts at
    // -10, so no building is in the way.
    for (NavAgent* a : agents)
        ASSERT_TRUE(a->SetDestination(a->GetTransform().Position() + Vector3(0, 0, 20)));
    StepFrames(30);
    int walking = 0;
    for (NavAgent* a : agents)
        walking += glm::length(a->Velocity()) > 0.5f ? 1 : 0;
    // Up to nine of the 150 may be slow or held up by neighbours. The count below has no such
    // slack: each agent must have its place in the system.
    EXPECT_GT(walking, 140);
    EXPECT_EQ(GetEngine().GetSystem<NavSystem>()->AgentCount(), 150);
}

}  // namespace
}  // namespace vantry::test
