/*
 * Checks how blend shape weights turn a shared mesh into a baked one. Each test gives a renderer a
 * one-triangle mesh with two shapes, sets weights from 0 to 100 and reads BakedMesh, which hands
 * back the shared mesh itself while the weights are zero and a separate blended mesh otherwise.
 * Version numbers show whether a blend was run again.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One triangle with two shapes: "Up" lifts vertex 1 by 2, "Wide" moves vertices 0 and 2 apart.
std::shared_ptr<Mesh> TriangleWithShapes() {
    auto mesh = std::make_shared<Mesh>("tri");
    mesh->SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetIndices({0, 1, 2});
    mesh->AddBlendShape("Up", {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    // The second list holds normal deltas, and only vertex 2 has one. "Up" is given none, so it
    // leaves the normals as they are.
    mesh->AddBlendShape("Wide", {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}},
                        {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    return mesh;
}

class SkinnedMeshTest : public vantry::test::EngineTest {
protected:
    SkinnedMeshRenderer& Make() {
        auto& r = ActiveScene().CreateObject("pig").AddComponent<SkinnedMeshRenderer>();
        r.sharedMesh = mesh;
        return r;
    }
    std::shared_ptr<Mesh> mesh = TriangleWithShapes();
};

TEST_F(SkinnedMeshTest, WeightsAddTheirPercentageOfEachShape) {
    auto& r = Make();
    r.SetBlendShapeWeight(0, 50.0f);
    r.SetBlendShapeWeight(1, 100.0f);
    const Mesh* baked = r.BakedMesh();
    ASSERT_NE(baked, mesh.get());
    const auto& p = baked->Positions();
    EXPECT_EQ(p[0], Vector3(-1, 0, 0));
    EXPECT_EQ(p[1], Vector3(0, 2, 0));  // 1 + 0.5 × 2
    EXPECT_EQ(p[2], Vector3(2, 0, 0));
    // Normal deltas are blended and normalised again: (0,0,-1) + (2,0,0).
    EXPECT_NEAR(baked->Normals()[2].x, 2.0f / std::sqrt(5.0f), 1e-5f);
    // The blended normal is (2,0,-1), of length √(4 + 1) = √5, so each component is divided by
    // that.
    EXPECT_NEAR(baked->Normals()[2].z, -1.0f / std::sqrt(5.0f), 1e-5f);
    EXPECT_EQ(baked->Normals()[0], Vector3(0, 0, -1));
    EXPECT_NEAR(baked->GetBounds().Max().y, 2.0f, 1e-6f);
    // The shared mesh is untouched.
    EXPECT_EQ(mesh->Positions()[1], Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(r.GetBlendShapeWeight(0), 50.0f);
}

TEST_F(SkinnedMeshTest, BlendsAgainOnlyWhenAWeightChanges) {
    auto& r = Make();
    r.SetBlendShapeWeight(0, 100.0f);
    const Mesh* baked = r.BakedMesh();
    // The number is copied out because the mesh behind the pointer may be blended again in place.
    const std::uint64_t version = baked->Version();
    r.SetBlendShapeWeight(0, 100.0f);
    EXPECT_EQ(r.BakedMesh()->Version(), version);
    r.SetBlendShapeWeight(0, 25.0f);
    EXPECT_NE(r.BakedMesh()->Version(), version);
    // A quarter of the lift of 2 on top of the base height: 1 + 0.25 × 2.
    EXPECT_FLOAT_EQ(r.BakedMesh()->Positions()[1].y, 1.5f);
}

TEST_F(SkinnedMeshTest, AllWeightsZeroDrawsTheSharedMeshAndBadIndicesAreIgnored) {
    LogCapture log;
    auto& r = Make();
    EXPECT_EQ(r.BakedMesh(), mesh.get());
    // Only 0 and 1 are valid, so this tries an index past the end and then one below zero. Each
    // logs one warning and changes no weight.
    r.SetBlendShapeWeight(9, 100.0f);
    r.SetBlendShapeWeight(-1, 100.0f);
    EXPECT_EQ(log.Count(Log::Level::Warning, "blend shape"), 2);
    EXPECT_EQ(r.BakedMesh(), mesh.get());
    EXPECT_FLOAT_EQ(r.GetBlendShapeWeight(9), 0.0f);
    r.SetBlendShapeWeight(1, 100.0f);
    r.SetBlendShapeWeight(1, 0.0f);
    // Going back to zero must return the shared mesh itself, not a baked copy with the same shape.
    EXPECT_EQ(r.BakedMesh(), mesh.get());
}

TEST_F(SkinnedMeshTest, AChangedBaseMeshIsBlendedFromItsNewShape) {
    auto& r = Make();
    r.SetBlendShapeWeight(0, 100.0f);
    EXPECT_FLOAT_EQ(r.BakedMesh()->Positions()[1].y, 3.0f);
    auto other = std::make_shared<Mesh>("other");
    other->SetPositions({{0, 0, 0}, {0, 5, 0}, {1, 0, 0}});
    other->SetIndices({0, 1, 2});
    other->AddBlendShape("Up", {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}});
    r.sharedMesh = other;
    // The weight of 100 outlives the change of mesh, so the result is 5 + 1 = 6. A stale blend
    // would still give 1 + 2 = 3.
    EXPECT_FLOAT_EQ(r.BakedMesh()->Positions()[1].y, 6.0f);
}

}  // namespace
