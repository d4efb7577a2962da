/*
 * Lays out the small city for the navigation tests and puts a mesh and agents into it. One list of
 * buildings gives both the mesh's obstacles and the Covers check, so a test compares agents with
 * the very boxes the mesh was built around.
 */
#include "NavTestCity.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"

namespace vantry::test {

using namespace engine;

bool TestBuilding::Covers(const Vector3& point, float margin) const {
    // Into the building's own frame: undo the yaw about its centre.
    const Vector3 local = glm::inverse(QuatAngleAxis(yaw, Vec3::Up)) * (point - center);
    // For the 20 m block and a margin of 1, both offsets must be below 9 m. Height is not looked
    // at.
    return std::abs(local.x) < size.x * 0.5f - margin && std::abs(local.z) < size.z * 0.5f - margin;
}

const std::vector<TestBuilding>& TestBuildings() {
    static const std::vector<TestBuilding> buildings = {
        {{0, 0, 0}, {20, 10, 20}, 0.0f},
        {{30, 0, 30}, {10, 6, 10}, 0.0f},
        {{-30, 0, 25}, {12, 8, 6}, 30.0f},
    };
    return buildings;
}

void AddTestCity(Scene& scene) {
    SceneObject& ground = scene.CreateObject("Ground");
    // The box is 1 m thick and centred on its object, so half a metre down puts its top at y = 0.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<NavMeshSource>().SetBox(Vec3::Zero, {100, 1, 100});
    for (const TestBuilding& b : TestBuildings()) {
        SceneObject& o = scene.CreateObject("Building");
        o.GetTransform().SetPositionAndRotation(b.center, QuatAngleAxis(b.yaw, Vec3::Up));
        auto& source = o.AddComponent<NavMeshSource>();
        // The object stands on the ground, so the box is raised by half its height. The object's
        // rotation turns it.
        source.area = NavMeshArea::Obstacle;
        source.SetBox({0, b.size.y * 0.5f, 0}, b.size);
    }
}

NavMesh& AddNavMesh(Scene& scene, const NavMeshSettings& settings) {
    NavMesh& mesh = scene.CreateObject("NavMesh").AddComponent<NavMesh>();
    mesh.settings = settings;
    return mesh;
}

NavTest::NavTest() {}

NavMesh& NavTest::BuildCity(const NavMeshSettings& settings) {
    AddTestCity(ActiveScene());
    NavMesh& mesh = AddNavMesh(ActiveScene(), settings);
    EXPECT_TRUE(mesh.BuildNow());
    return mesh;
}

NavAgent& NavTest::SpawnAgent(const Vector3& position, float stoppingDistance) {
    SceneObject& o = ActiveScene().CreateObject("Agent");
    // Placed before the agent is added, so that the agent starts out on the mesh there.
    o.GetTransform().SetPosition(position);
    NavAgent& agent = o.AddComponent<NavAgent>();
    agent.stoppingDistance = stoppingDistance;
    return agent;
}

NavAgent& NavTest::StartWalking(NavAgent& agent) {
    EXPECT_TRUE(agent.SetDestination({20, 0, -30}));
    EXPECT_TRUE(StepUntil([&] { return glm::length(agent.Velocity()) > 1.0f; }, 120))
        << "the agent never got going";
    return agent;
}

bool NavTest::WalkUntilArrived(NavAgent& agent, int maxFrames) {
    return StepUntil(
        [&] {
            // Without a path the remaining distance is 0, which would pass for having arrived, so
            // HasPath is asked first.
            return agent.HasPath() && !agent.PathPending() &&
                   agent.RemainingDistance() <= agent.stoppingDistance;
        },
        maxFrames);
}

float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace vantry::test
