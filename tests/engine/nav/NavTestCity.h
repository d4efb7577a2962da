#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshSettings.h"
#include "support/EngineFixture.h"

namespace engine {
class NavAgent;
class NavMesh;
class Scene;
}  // namespace engine

namespace vantry::test {

// A building of the test city: a box standing on the ground, turned by `yaw` degrees.
struct TestBuilding {
    engine::Vector3 center;  // of the footprint, on the ground
    engine::Vector3 size;
    float yaw = 0.0f;

    // Strictly inside the footprint seen from above, shrunk by `margin` metres.
    bool Covers(const engine::Vector3& point, float margin = 0.0f) const;
};

// A 100 x 100 m ground (top at y = 0, centred on the origin) and three buildings: a 20 x 20 m
// block in the middle, a smaller one and a turned one.
const std::vector<TestBuilding>& TestBuildings();

// Adds the city's geometry (ground and buildings, with nav mesh sources) to `scene`.
void AddTestCity(engine::Scene& scene);
// Adds a nav mesh object to `scene`; the caller builds it.
engine::NavMesh& AddNavMesh(engine::Scene& scene, const engine::NavMeshSettings& settings = {});

// An engine with a navigation system, for driving agents over the test city.
class NavTest : public EngineTest {
protected:
    NavTest();

    // Builds the test city in the active scene and its mesh.
    engine::NavMesh& BuildCity(const engine::NavMeshSettings& settings = {});
    // A new object at `position` with an enabled agent.
    engine::NavAgent& SpawnAgent(const engine::Vector3& position, float stoppingDistance = 0.5f);
    // Sends the agent towards (20, 0, -30), along the open street south of the middle block,
    // and steps until it walks.
    engine::NavAgent& StartWalking(engine::NavAgent& agent);
    // Steps until the agent has planned its path and is within its stopping distance of the
    // end, at most `maxFrames`; returns whether it arrived.
    bool WalkUntilArrived(engine::NavAgent& agent, int maxFrames = 1800);
};

float Flat(const engine::Vector3& a, const engine::Vector3& b);  // horizontal distance

}  // namespace vantry::test
