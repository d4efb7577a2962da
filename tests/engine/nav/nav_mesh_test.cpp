/*
 * Builds navigation meshes from a small test city or from hand-made sources and checks them
 * through their triangles, point samples, paths, walk rays and moving agents. BuildCity hands back
 * a mesh that is ready to query; tests with a special scene add their sources and a NavMesh
 * themselves and call BuildNow last, because sources must be in the scene before the build.
 * Queries report through a return value and a hit or path object, and several tests reuse that
 * object to show that a failed query overwrites an earlier success.
 */
#include <string>

#include "NavTestCity.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"
#include "support/ErrorLogCheck.h"

namespace vantry::test {
namespace {

using namespace engine;

// One way of tiling the same city: a size of 0 builds a single tile, 32 splits the ground into
// several.
struct TileCase {
    const char* name;
    float tileSize;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages; without
// it the struct would show as raw bytes.
void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.name;
}

class NavMeshBuildTest : public NavTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(NavMeshBuildTest, CoversTheGroundButNoFootprint) {
    // Has to exist before BuildCity runs, since the lines it looks for are written during the
    // build.
    LogCapture log;
    NavMeshSettings settings;
    settings.tileSize = GetParam().tileSize;
    NavMesh& mesh = BuildCity(settings);

    ASSERT_TRUE(mesh.IsBuilt());
    EXPECT_GT(mesh.PolygonCount(), 0);
    EXPECT_TRUE(log.Contains("polygons")) << "the build logs its polygon count";
    EXPECT_TRUE(log.Contains(" ms")) << "the build logs its time";

    const std::vector<Vector3> triangles = mesh.DebugTriangles();
    ASSERT_FALSE(triangles.empty());
    float area = 0.0f;
    // The list is flat, three vertices to a triangle. Adding 2 to the index, rather than taking 2
    // from the unsigned size, cannot wrap round on a short list.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3 &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
        // Corners alone would miss a long triangle that spans a building with its corners outside,
        // so the edge midpoints and the centroid are tested too.
        const Vector3 samples[] = {
            a, b, c, (a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f, (a + b + c) / 3.0f};
        for (const Vector3& p : samples) {
            ASSERT_NEAR(p.y, 0.0f, 0.3f) << "no roof is walkable";
            for (const TestBuilding& building : TestBuildings()) {
                ASSERT_FALSE(building.Covers(p))
                    << "the mesh reaches into a building at (" << p.x << ", " << p.z << ")";
            }
        }
        // Half the length of the cross product of two edges is the triangle's area: right-angled
        // legs of 3 and 4 give a length of 12, so an area of 6.
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    // Nor does any query find floor inside a footprint.
    NavMeshHit hit;
    for (const TestBuilding& building : TestBuildings()) {
        // Steps of 0.5 are exact in a float, so the grid lands on both ends without drift. The 0.3
        // m search radius has to stay below the margin kept along the walls, or a point just
        // inside a wall would find the street.
        for (float x = -50; x <= 50; x += 0.5f) {
            for (float z = -50; z <= 50; z += 0.5f) {
                if (!building.Covers({x, 0, z})) continue;
                ASSERT_FALSE(mesh.SamplePosition({x, 0.1f, z}, 0.3f, hit))
                    << "floor found inside a building at (" << x << ", " << z << ")";
            }
        }
    }
    // The ground less the footprints (572 m²) and the margins the agent radius keeps.
    EXPECT_GT(area, 100.0f * 100.0f - 572.0f - 600.0f);
    // In numbers the area must lie between 8828 and 9428 m². More would mean overlapping triangles
    // or covered footprints, less would mean missing ground.
    EXPECT_LT(area, 100.0f * 100.0f - 572.0f);
}

INSTANTIATE_TEST_SUITE_P(Tiling, NavMeshBuildTest,
                         ::testing::Values(TileCase{"SingleTile", 0.0f}, TileCase{"Tiles", 32.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, SamplePositionSnapsToTheGround) {
    NavMesh& mesh = BuildCity();
    NavMeshHit hit;

    // The point hangs 1.5 m above the street, within the 2 m radius. The nearest floor is straight
    // below, so x and z must stay put while the height gets a wider tolerance.
    ASSERT_TRUE(mesh.SamplePosition({-25, 1.5f, -30}, 2.0f, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.position.x, -25.0f, 0.01f);
    EXPECT_NEAR(hit.position.z, -30.0f, 0.01f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.25f);

    // Inside the middle block the nearest floor is beyond its walls.
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 5.0f, hit));
    // The same object held true after the first query, so this shows that a miss resets it.
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(mesh.SamplePosition({0, 0, 0}, 12.0f, hit));
    EXPECT_FALSE(TestBuildings()[0].Covers(hit.position));
    EXPECT_GE(hit.distance, 10.0f);

    // The ground is 5 m down and the radius is 4, so only a roof could answer here.
    EXPECT_FALSE(mesh.SamplePosition({0, 5, 0}, 4.0f, hit)) << "the roof is not on the mesh";
    EXPECT_FALSE(mesh.SamplePosition({200, 0, 200}, 10.0f, hit)) << "far off the ground";
}

TEST_F(NavTest, PathsGoAroundBuildings) {
    NavMesh& mesh = BuildCity();
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath({-20, 0, 0}, {20, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "the straight line runs through the middle block";
    // The straight distance is 40 m, so the detour may add between 2 and 10 m.
    EXPECT_GT(path.Length(), 42.0f);
    EXPECT_LT(path.Length(), 50.0f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // Eleven points per segment, both ends included, because corners outside the block do not
        // prove that the line between them is.
        for (int s = 0; s <= 10; ++s) {
            const Vector3 p =
                path.corners[i - 1] + (path.corners[i] - path.corners[i - 1]) * (s / 10.0f);
            EXPECT_FALSE(TestBuildings()[0].Covers(p)) << "the path cuts through the building";
        }
    }

    NavMeshHit hit;
    // True means that the walk was blocked, so a clear street returns false.
    EXPECT_TRUE(mesh.Raycast({-20, 0, 0}, {20, 0, 0}, hit)) << "the block stops a straight walk";
    EXPECT_NEAR(hit.position.x, -10.5f, 0.5f);
    EXPECT_FALSE(mesh.Raycast({-20, 0, -30}, {20, 0, -30}, hit)) << "an open street";

    EXPECT_FALSE(mesh.CalculatePath({-20, 0, 0}, {200, 0, 0}, path)) << "an end off the mesh";
    // The path object was Complete a moment ago; the failed call must not leave that status
    // behind.
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

TEST_F(NavTest, AFailedBuildLeavesNoMesh) {
    NavMesh& mesh = AddNavMesh(ActiveScene());
    SceneObject& block = ActiveScene().CreateObject("Only a building");
    // An obstacle is a source but gives nothing to stand on, so the build has input and still
    // fails.
    block.AddComponent<NavMeshSource>().area = NavMeshArea::Obstacle;
    vantry::test::ExpectErrorLog logged("was not built");
    LogCapture log;
    EXPECT_FALSE(mesh.BuildNow());
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_EQ(mesh.PolygonCount(), 0);
    EXPECT_GE(log.Count(Log::Level::Warning, "no walkable geometry"), 1);
    NavMeshHit hit;
    // A mesh that failed to build still takes queries and answers them with a miss.
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 10.0f, hit));
}

TEST_F(NavTest, InactiveSourcesAreLeftOut) {
    AddTestCity(ActiveScene());
    // Hiding the middle block opens the straight way through it.
    for (const auto& root : ActiveScene().Roots()) {
        // Only the first root of this name is hidden, so the test relies on the city creating the
        // middle block before its other buildings.
        if (root->Name() == "Building") {
            root->SetActive(false);
            break;
        }
    }
    NavMesh& mesh = AddNavMesh(ActiveScene());
    ASSERT_TRUE(mesh.BuildNow());
    NavMeshHit hit;
    EXPECT_TRUE(mesh.SamplePosition({0, 0, 0}, 0.5f, hit));
    EXPECT_FALSE(mesh.Raycast({-20, 0, 0}, {20, 0, 0}, hit));
}

TEST_F(NavTest, TriangleMeshSourcesAreWalkableEitherWayUp) {
    // Two floor quads, one wound each way, with a gap between them.
    for (int side : {-1, 1}) {
        SceneObject& floor = ActiveScene().CreateObject("Floor");
        // The floors are 20 m wide and centred at -15 and 15, so they end at x = -5 and x = 5 with
        // 10 m of nothing between them.
        floor.GetTransform().SetPosition({side * 15.0f, 0, 0});
        // Both lists give the same two triangles; the second swaps the last two indices of each.
        // By the right-hand rule the first faces down and the second up.
        std::vector<int> indices =
            side < 0 ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
        floor.AddComponent<NavMeshSource>().SetMesh(
            {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, std::move(indices));
    }
    NavMesh& mesh = AddNavMesh(ActiveScene());
    ASSERT_TRUE(mesh.BuildNow());
    NavMeshHit hit;
    EXPECT_TRUE(mesh.SamplePosition({-15, 0, 0}, 0.5f, hit));
    EXPECT_TRUE(mesh.SamplePosition({15, 0, 0}, 0.5f, hit));
    NavMeshPath path;
    // A partial path also returns true, so a caller that needs to arrive must look at the status.
    ASSERT_TRUE(mesh.CalculatePath({-15, 0, 0}, {15, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial) << "the two floors do not touch";
}

// The scene builders' way: build the mesh as the last step of building the scene.
TEST_F(NavTest, ASceneBuilderBuildsItsMeshBeforeItsAgentsWake) {
    GetEngine().Scenes().Register("city", [](Scene& scene) {
        AddTestCity(scene);
        SceneObject& walker = scene.CreateObject("Walker");
        walker.GetTransform().SetPosition({-20, 0, -30});
        walker.AddComponent<NavAgent>();
        // Stays last so that the build sees the whole city, and runs inside the builder so that
        // the mesh is ready when the walker looks for it.
        AddNavMesh(scene).BuildNow();
    });
    GetEngine().Scenes().Register("empty", [](Scene&) {});
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow("city"));

    // The system belongs to the engine, so this reference outlives the city scene; the agent
    // pointer below does not and is left alone after the second load.
    NavSystem& system = *GetEngine().GetSystem<NavSystem>();
    ASSERT_NE(system.ActiveMesh(), nullptr);
    EXPECT_TRUE(system.ActiveMesh()->IsBuilt());
    auto* agent = FindObject("Walker")->GetComponent<NavAgent>();
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({20, 0, -30}));
    StepFrames(30);
    EXPECT_GT(agent->GetTransform().Position().x, -20.0f + 0.5f);

    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow("empty"));
    EXPECT_EQ(system.ActiveMesh(), nullptr);
    EXPECT_EQ(system.AgentCount(), 0);
    // Frames with neither mesh nor agents show that the system's update keeps nothing from the
    // unloaded scene.
    StepFrames(2);
}

}  // namespace
}  // namespace vantry::test
