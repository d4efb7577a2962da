/*
 * Checks that a copied material keeps its own values while sharing texture objects, and that a
 * renderer copies its material only when asked for one of its own. The plain tests work on
 * Material alone. The fixture's tests build renderers that start from one shared material, so a
 * write that leaked through a copy would show in that material or in a neighbouring renderer.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

TEST(MaterialTest, ACopyIsIndependentButSharesTextures) {
    auto skin = Texture::Solid(4, 4, Color::Red());
    Material original(Shaders::Lit);
    original.SetMainTexture(skin);
    original.SetColor(Color::Green());
    original.SetFloat("_Glossiness", 0.5f);

    Material copy(original);
    copy.SetColor(Color::Blue());
    // This swaps the texture the copy points to and leaves skin itself alone, so the original must
    // still return skin below.
    copy.SetTexture("_MainTex", Texture::Solid(4, 4, Color::White()));
    copy.SetFloat("_Glossiness", 0.25f);
    copy.SetShaderName(Shaders::Unlit);

    EXPECT_EQ(original.GetColor(), Color::Green());
    EXPECT_EQ(original.GetMainTexture(), skin);
    EXPECT_FLOAT_EQ(original.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(original.ShaderName(), Shaders::Lit);
    EXPECT_EQ(Material(original).GetTexture("_MainTex"), skin);  // the same texture object
}

TEST(MaterialTest, UnsetPropertiesReadAsDefaults) {
    Material m;
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::White());
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    EXPECT_FALSE(m.HasProperty("_MainTex"));
    m.SetTexture("_MainTex", Texture::Solid(1, 1, Color::Black()));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    // A null texture counts as unset, so HasProperty goes back to false.
    m.SetTexture("_MainTex", nullptr);
    EXPECT_FALSE(m.HasProperty("_MainTex"));
}

class RendererMaterialTest : public vantry::test::EngineTest {
protected:
    MeshRenderer& Make(const char* name) {
        auto& r = ActiveScene().CreateObject(name).AddComponent<MeshRenderer>();
        r.mesh = Primitives::Box();
        r.SetSharedMaterial(shared);
        return r;
    }
    std::shared_ptr<Material> shared = std::make_shared<Material>(Shaders::Lit);
};

// A skin change on one renderer must not reach another renderer of the same material.
TEST_F(RendererMaterialTest, OwnMaterialIsACopyMadeOnFirstAccess) {
    auto& hero = Make("hero");
    auto& other = Make("other");
    auto skin = Texture::Checker(8, 8, 2, Color::Red(), Color::White());

    auto own = hero.GetMaterial();
    // The pointers are compared before any write, because writes through an uncopied material
    // would land in the shared one.
    ASSERT_NE(own, shared);
    own->SetTexture("_MainTex", skin);
    own->SetColor(Color::Red());

    EXPECT_EQ(hero.GetMaterial(), own);  // the same copy from then on
    // From the first access on, the copy also takes the shared slot, so the fixture's material is
    // no longer reachable through hero.
    EXPECT_EQ(hero.GetSharedMaterial(), own);
    EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(other.GetSharedMaterial(), shared);
    EXPECT_EQ(other.GetSharedMaterial()->GetTexture("_MainTex"), nullptr);
}

TEST_F(RendererMaterialTest, AssignedMaterialsAndSubMeshLists) {
    auto& r = Make("hat");
    auto given = std::make_shared<Material>(*shared);
    r.SetMaterial(given);
    EXPECT_EQ(r.GetMaterial(), given);  // handed over as the renderer's own: no second copy

    auto second = std::make_shared<Material>(Shaders::Unlit);
    r.SetSharedMaterials({shared, second});
    // Assigning a shared list ends the ownership gained by SetMaterial above, so both entries are
    // copied afresh.
    auto owned = r.GetMaterials();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_NE(owned[0], shared);
    EXPECT_NE(owned[1], second);
    EXPECT_EQ(owned[1]->ShaderName(), Shaders::Unlit);
    EXPECT_EQ(r.GetMaterials(), owned);

    // With nothing assigned, the shared material stays null, but asking for an own one creates a
    // Lit material.
    auto& bare = ActiveScene().CreateObject("bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.GetSharedMaterial(), nullptr);
    ASSERT_NE(bare.GetMaterial(), nullptr);
    EXPECT_EQ(bare.GetMaterial()->ShaderName(), Shaders::Lit);
}

}  // namespace
