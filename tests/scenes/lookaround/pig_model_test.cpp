#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PigViews.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "scenes/templates/pig/BodyShapeMirror.h"
#include "scenes/templates/pig/PigHats.h"
#include "scenes/templates/pig/PigLook.h"
#include "scenes/templates/pig/PigSkins.h"

using namespace engine;
using namespace vantry::scenes::pig;
using vantry::test::ColorNear;

namespace {

class PigModelTest : public vantry::test::PigViewTest {
protected:
    // The first-run weights with `shape` at `weight`, shown at once.
    static void Shape(PigModel& pig, int shape, float weight) {
        for (int s = 0; s < kBlendShapeCount; ++s)
            pig.body->SetBlendShapeWeight(s, s == shape ? weight : kFirstRunWeights[s]);
        pig.mirror->Apply();
    }
    static int DifferentPixels(const PixelImage& a, const PixelImage& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x)
                n += ColorNear(a.At(x, y), b.At(x, y), 0.08f) ? 0 : 1;
        }
        return n;
    }
    // The smallest box round the pixels that differ.
    static Box Changed(const PixelImage& a, const PixelImage& b) {
        Box box{a.width, a.height, -1, -1};
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                if (ColorNear(a.At(x, y), b.At(x, y), 0.08f)) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
        }
        return box;
    }
    static bool IsPink(const Color& c) {
        return c.r > 0.45f && c.r > c.g + 0.1f && c.r > c.b + 0.05f;
    }
    static bool IsDark(const Color& c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f; }
};

TEST_F(PigModelTest, EveryMeshCarriesTheNineBlendShapesAtTheirIndexes) {
    const PigLook& look = PigLook::Get(GetEngine().Assets());
    const std::shared_ptr<Mesh> meshes[] = {look.body,    look.head, look.ears[0],
                                            look.ears[1], look.leg,  look.tail};
    for (const auto& mesh : meshes) {
        ASSERT_EQ(mesh->BlendShapeCount(), kBlendShapeCount) << mesh->Name();
        EXPECT_EQ(mesh->BlendShapeIndex("Eyes"), 0) << mesh->Name();
        EXPECT_EQ(mesh->BlendShapeIndex("Ears"), 1) << mesh->Name();
        EXPECT_EQ(mesh->BlendShapeIndex("Face1"), 2) << mesh->Name();
        EXPECT_EQ(mesh->BlendShapeIndex("Face2"), 3) << mesh->Name();
        EXPECT_EQ(mesh->BlendShapeIndex("Wither"), 4) << mesh->Name();
        EXPECT_EQ(mesh->BlendShapeIndex("Legs"), 5) << mesh->Name();
        EXPECT_EQ(mesh->BlendShapeIndex("Fat"), 6) << mesh->Name();
        EXPECT_EQ(mesh->BlendShapeIndex("Skinny"), 7) << mesh->Name();
        EXPECT_EQ(mesh->BlendShapeIndex("EyesDist"), 8) << mesh->Name();
    }
}

TEST_F(PigModelTest, EveryBlendShapeVisiblyChangesThePigAtWeight100) {
    PigModel pig = AddPig();
    struct Case {
        int shape;
        bool front;      // seen best from the front (else from the side)
        int minChanged;  // pixels of the 240 × 180 view
    };
    const Case cases[] = {{Eyes, true, 20},   {Ears, true, 150},    {Face1, false, 100},
                          {Face2, true, 200}, {Wither, false, 200}, {Legs, false, 500},
                          {Fat, false, 800},  {Skinny, false, 500}, {EyesDist, true, 20}};
    for (const Case& c : cases) {
        if (c.front) {
            LookFromTheFront();
        } else {
            LookFromTheSide();
        }
        Shape(pig, c.shape, 0.0f);
        const PixelImage at0 = Capture();
        Shape(pig, c.shape, 100.0f);
        const PixelImage at100 = Capture();
        const std::string name(kBlendShapeNames[static_cast<std::size_t>(c.shape)]);
        Keep(at0, "pig_" + name + "_0");
        Keep(at100, "pig_" + name + "_100");
        EXPECT_GE(DifferentPixels(at0, at100), c.minChanged) << name;
    }
}

TEST_F(PigModelTest, ShortLegsLowerTheBodyWhileTheFeetStayOnTheGround) {
    PigModel pig = AddPig();
    LookFromTheSide();
    Shape(pig, Legs, 100.0f);
    const Box tall = Silhouette(Capture());
    Shape(pig, Legs, 0.0f);
    const Box stubby = Silhouette(Capture());
    // At 1.8 m the 0.24 m the legs lose is about a quarter of the pig's height on screen.
    EXPECT_LT(stubby.Height(), tall.Height() * 0.85f);
    EXPECT_LT(stubby.top, tall.top - 10);
    EXPECT_NEAR(stubby.bottom, tall.bottom, 1);
    // The same pig seen from the side keeps its length.
    EXPECT_NEAR(stubby.Width(), tall.Width(), 4);
}

TEST_F(PigModelTest, AHatFromHusksShowsOnlyWhileActivatedAndRidesOnTheHead) {
    PigModel pig = AddPig();
    LookFromTheSide();
    const PixelImage bare = Capture();
    for (std::string_view name : kHatNames) {
        SceneObject* hat = pig.husks->FindChild(name);
        ASSERT_NE(hat, nullptr) << name;
        EXPECT_FALSE(hat->ActiveSelf()) << name;
        hat->SetActive(true);
        const PixelImage dressed = Capture();
        Keep(dressed, "pig_hat_" + std::string(name));
        // What changed is the hat, where it sits: round the middle of its bounds on screen.
        const Box changed = Changed(bare, dressed);
        EXPECT_GT(DifferentPixels(bare, dressed), 40) << name;
        const auto [hx, hy] = PixelOf(hat->GetComponent<MeshRenderer>()->WorldBounds().center);
        EXPECT_TRUE(hx >= changed.left && hx <= changed.right && hy >= changed.bottom - 2 &&
                    hy <= changed.top + 2)
            << name << " at " << hx << "," << hy;
        EXPECT_GT(changed.bottom, Silhouette(bare).top - 30) << name << " is not on the head";
        hat->SetActive(false);
    }
    EXPECT_EQ(DifferentPixels(bare, Capture()), 0);

    // Shorter legs take the crown of the head down, and the hat with it.
    const float seat = pig.hatMount->Position().y;
    Shape(pig, Legs, 0.0f);
    EXPECT_NEAR(pig.hatMount->Position().y, seat - 0.24f, 0.01f);
}

TEST_F(PigModelTest, AnAttachmentRidesOnTheBodyWhateverItsShape) {
    PigModel pig = AddPig();
    SceneObject& pack = pig.model->CreateChild("JetpackModel");
    const Vector3 onTheBack{0.0f, 0.3f, -0.15f};
    pack.GetTransform().SetLocalPosition(onTheBack);
    RideOnBody(pig, pack.GetTransform());
    pig.mirror->Apply();
    EXPECT_NEAR(glm::length(pack.GetTransform().LocalPosition() - onTheBack), 0.0f, 1e-4f);
    Shape(pig, Legs, 0.0f);
    EXPECT_NEAR(pack.GetTransform().LocalPosition().y, onTheBack.y - 0.24f, 0.01f);
    Shape(pig, Fat, 100.0f);
    EXPECT_GT(pack.GetTransform().LocalPosition().y, onTheBack.y + 0.05f) << "a fatter back";
}

TEST_F(PigModelTest, ASkinOnOnePigsOwnMaterialLeavesAnotherPigOfTheSameMaterialAlone) {
    const PigLook& look = PigLook::Get(GetEngine().Assets());
    PigModel dressed = AddPig({0.0f, 0.0f, 0.9f}, "Dressed");
    PigModel plain = AddPig({0.0f, 0.0f, -0.9f}, "Plain");
    LookFromTheSide();
    ViewCamera().GetTransform().SetPosition({-3.2f, 0.6f, 0.0f});
    ViewCamera().GetTransform().LookAt({0.0f, 0.5f, 0.0f});
    ASSERT_EQ(dressed.body->GetSharedMaterial(), plain.body->GetSharedMaterial());

    const std::shared_ptr<Texture> saddleback = look.skins[2];
    dressed.body->GetMaterial()->SetTexture(MaterialProperty::MainTex, saddleback);
    StepFrames(1);  // the rest of the pig takes its body's skin before drawing
    const PixelImage image = Capture();
    Keep(image, "pig_skins");

    // The flank behind the saddleback's pale band, on each pig, and the dressed pig's head.
    const auto [dx, dy] = PixelOf({-0.34f, 0.6f, 0.9f - 0.3f});
    const auto [px, py] = PixelOf({-0.34f, 0.6f, -0.9f - 0.3f});
    EXPECT_TRUE(IsDark(image.At(dx, dy))) << dx << "," << dy;
    EXPECT_TRUE(IsPink(image.At(px, py))) << px << "," << py;
    const auto [hx, hy] = PixelOf({-0.2f, 0.72f, 0.9f + 0.5f});
    EXPECT_TRUE(IsDark(image.At(hx, hy))) << "the dressed pig's head follows its body";
    EXPECT_EQ(look.skin->GetMainTexture(), look.skins[0]) << "the shared material is untouched";
    EXPECT_EQ(plain.body->GetSharedMaterial(), look.skin);
}

// The face close up, lit from the front, at the shapes that move the snout: nothing of the
// background shows through where the snout meets the face.
class PigFaceTest : public PigModelTest {
protected:
    // Background pixels within `reach` of `around` with the pig on all four sides of them:
    // see-through holes.
    static int Holes(const PixelImage& image, std::pair<int, int> around, int reach) {
        auto pig = [&](int x, int y) { return !ColorNear(image.At(x, y), kBackground, 0.02f); };
        int holes = 0;
        const int x0 = std::max(1, around.first - reach),
                  x1 = std::min(image.width - 1, around.first + reach);
        const int y0 = std::max(1, around.second - reach),
                  y1 = std::min(image.height - 1, around.second + reach);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (pig(x, y)) continue;
                bool left = false, right = false, below = false, above = false;
                for (int i = x - 1; i >= 0 && !left; --i)
                    left = pig(i, y);
                for (int i = x + 1; i < image.width && !right; ++i)
                    right = pig(i, y);
                for (int j = y - 1; j >= 0 && !below; --j)
                    below = pig(x, j);
                for (int j = y + 1; j < image.height && !above; ++j)
                    above = pig(x, j);
                holes += left && right && below && above ? 1 : 0;
            }
        }
        return holes;
    }
};

TEST_F(PigFaceTest, TheSnoutMeetsTheFaceWithoutAGapAtEveryFaceShape) {
    PigModel pig = AddPig();
    engine::SceneObject* sun = FindObject("Sun");
    sun->GetTransform().SetRotation(QuatLookRotation({0.2f, -0.4f, -1.0f}));
    const Vector3 head = pig.head->GetTransform().Position();
    LookFromTheFront();
    for (const float angle : {0.0f, 35.0f, -35.0f}) {
        // Round the head at the snout's height, a little above it.
        const Quaternion round = QuatAngleAxis(angle, Vec3::Up);
        ViewCamera().GetTransform().SetPosition(head + round * Vector3{0.0f, 0.15f, 1.1f});
        ViewCamera().GetTransform().LookAt(head + Vector3{0.0f, -0.02f, 0.2f});
        for (const int shape : {-1, static_cast<int>(Face1), static_cast<int>(Face2)}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << ", shape " << shape);
            Shape(pig, shape, 100.0f);
            StepFrames(1);
            const PixelImage image = Capture();
            Keep(image, "pig_face_" + std::to_string(static_cast<int>(angle)) + "_" +
                            std::to_string(shape));
            // Round the root of the snout, where it meets the face.
            EXPECT_EQ(Holes(image, PixelOf(head + Vector3{0.0f, -0.05f, 0.18f}), 30), 0);
            // And none of it is left black by normals that came out of nothing (a pupil may
            // have a black pixel or two; a black snout or ear is hundreds).
            EXPECT_LT(vantry::test::CountPixels(
                          image, [](const Color& c) { return c.r + c.g + c.b < 0.06f; }),
                      20);
        }
    }
}

}  // namespace
