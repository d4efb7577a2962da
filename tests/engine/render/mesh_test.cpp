/*
 * Checks the geometry of the built-in primitives, the index validation of Mesh and the sub-mesh
 * bookkeeping of MeshBuilder. Closed shapes run through one parameterised test that compares
 * winding, normals and bounds; flat shapes have a test of their own because they have no inside to
 * measure from.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

struct PrimitiveCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    // Full extents of the bounds, not half extents.
    Vector3 size;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle must wind clockwise seen from outside (its cross product points away from the
// centre) and agree with the vertex normals; the renderer culls on exactly that.
TEST_P(PrimitiveTest, FacesPointOutwardAndBoundsMatchTheSize) {
    const auto mesh = GetParam().make();
    ASSERT_GT(mesh->TriangleCount(), 0u);
    ASSERT_EQ(mesh->Normals().size(), mesh->VertexCount());
    ASSERT_EQ(mesh->UVs().size(), mesh->VertexCount());
    const auto& p = mesh->Positions();
    const auto& idx = mesh->Indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const Vector3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        // For a = (0,0,0), b = (0,1,0), c = (1,0,0) this gives (0,0,-1), a face towards -z. Taking
        // the centroid as the outward direction works only for convex shapes centred on the
        // origin, so a new case must be both.
        const Vector3 face = glm::cross(b - a, c - a);
        const Vector3 centroid = (a + b + c) / 3.0f;
        ASSERT_GT(glm::dot(face, centroid), 0.0f) << GetParam().name << " triangle " << i / 3;
        // The sum is left unnormalised because only the sign of the dot product matters.
        const Vector3 n =
            mesh->Normals()[idx[i]] + mesh->Normals()[idx[i + 1]] + mesh->Normals()[idx[i + 2]];
        ASSERT_GT(glm::dot(face, n), 0.0f) << GetParam().name << " normals of " << i / 3;
    }
    const Vector3 size = mesh->GetBounds().Size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
}

// Sizes follow from the arguments: a radius of 0.5 gives a width of 1, and the capsule's 3 is its
// whole height, caps included.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"box",
                      [] {
                          return Primitives::Box({2, 3, 4});
                      },
                      {2, 3, 4}},
        PrimitiveCase{"sphere", [] { return Primitives::Sphere(0.5f, 16, 8); }, {1, 1, 1}},
        PrimitiveCase{"cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}},
        PrimitiveCase{"capsule", [] { return Primitives::Capsule(0.5f, 3.0f, 12, 4); }, {1, 3, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(FlatPrimitiveTest, PlaneFacesUpAndQuadFacesMinusZ) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Vector3 facing;
        Vector3 size;
    };
    for (const Case& c : {Case{Primitives::Plane(2, 4, 2), Vec3::Up, {2, 0, 4}},
                          Case{Primitives::Quad(1, 3), Vec3::Back, {1, 3, 0}}}) {
        ASSERT_GT(c.mesh->TriangleCount(), 0u);
        const auto& p = c.mesh->Positions();
        const auto& idx = c.mesh->Indices();
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            // These shapes lie in a plane through the origin, so a centroid test would give zero;
            // each case names its facing direction instead.
            const Vector3 face = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
            EXPECT_GT(glm::dot(face, c.facing), 0.0f) << c.mesh->Name();
        }
        EXPECT_NEAR(glm::length(c.mesh->GetBounds().Size() - c.size), 0.0f, 1e-4f)
            << c.mesh->Name();
    }
}

TEST(MeshTest, RejectsIndicesOutsideTheVerticesAndKeepsTheOldOnes) {
    LogCapture log;
    Mesh mesh("tri");
    mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetIndices({0, 1, 2});
    // Index 7 is out of range for three vertices. The whole list is refused with one warning that
    // carries the mesh's name.
    mesh.SetIndices({0, 1, 7});
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(log.Count(Log::Level::Warning, "tri"), 1);
}

TEST(MeshBuilderTest, SubMeshesSplitTheIndexList) {
    MeshBuilder b;
    b.AddQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    b.BeginSubMesh();
    // The quad takes 6 indices, so the box's sub-mesh starts at 6 and holds 6 faces × 2 triangles
    // × 3 = 36. Moved by 5, its half width of 0.5 puts the far side at 5.5.
    b.AddMesh(*Primitives::Box(), glm::translate(Matrix4(1.0f), Vector3(5, 0, 0)));
    const auto mesh = b.Build("two parts");
    ASSERT_EQ(mesh->SubMeshes().size(), 2u);
    EXPECT_EQ(mesh->SubMeshes()[0].indexCount, 6u);
    EXPECT_EQ(mesh->SubMeshes()[1].indexStart, 6u);
    EXPECT_EQ(mesh->SubMeshes()[1].indexCount, 36u);
    EXPECT_NEAR(mesh->GetBounds().Max().x, 5.5f, 1e-5f);
}

}  // namespace
