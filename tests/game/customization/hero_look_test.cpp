/*
 * Checks that a mission's hero is dressed from the run's customization data: skin texture, hat
 * model and nine blend-shape weights. Most tests build the menu to get live data, then edit it or
 * buy through the shops, load a mission and read the hero back through HeroParts. Changes must
 * come before LoadMission, because the hero is expected to be dressed by the time it returns; one
 * test passes 0 so that it can act before the first frame. The tests also hold the hero to its own
 * material copies, and expect a bad skin index to cost only the skin.
 */
#include <array>
#include <string>

#include "LooksTest.h"
#include "TestCatalogue.h"
#include "data/MoneyData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/customization/CustomizationHatController.h"
#include "menu/customization/CustomizationSkinController.h"
#include "scenes/templates/pig/PigHats.h"
#include "scenes/templates/pig/PigLook.h"

namespace vantry::test {
namespace {

// Blend-shape weights by index: Eyes, Ears, Face1, Face2, Wither, Legs, Fat, Skinny, EyesDist.
using Weights = std::array<float, 9>;

// The parts of a hero the look is worn on, found by their names in the pig model.
struct HeroParts {
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::SkinnedMeshRenderer* skull = nullptr;  // a part the body's look is mirrored onto
    engine::SceneObject* husks = nullptr;

    // Follows Model/Body, Model/Head/Skull and Model/Head/HatMount/Husks, so a node renamed in the
    // pig model must be renamed here. The pointers are borrowed from the scene and are good only
    // while that hero exists.
    explicit HeroParts(engine::SceneObject& hero) {
        engine::SceneObject& model = *hero.FindChild("Model");
        body = model.FindChild("Body")->GetComponent<engine::SkinnedMeshRenderer>();
        engine::SceneObject& head = *model.FindChild("Head");
        skull = head.FindChild("Skull")->GetComponent<engine::SkinnedMeshRenderer>();
        husks = head.FindChild("HatMount")->FindChild("Husks");
    }
    engine::SceneObject& Hat(const std::string& name) const { return *husks->FindChild(name); }
    // Returns all shown names in child order, so comparing with a list of one name also proves
    // that no second hat is visible.
    std::vector<std::string> ShownHats() const {
        std::vector<std::string> shown;
        for (const auto& hat : husks->Children())
            if (hat->ActiveSelf()) shown.push_back(hat->Name());
        return shown;
    }
    static Weights Of(const engine::SkinnedMeshRenderer& renderer) {
        Weights w{};
        for (int i = 0; i < 9; ++i)
            w[static_cast<std::size_t>(i)] = renderer.GetBlendShapeWeight(i);
        return w;
    }
};

using HeroLookTest = LooksTest;
using Names = std::vector<std::string>;

TEST_F(HeroLookTest, AFirstRunHeroWearsTheFirstSkinNoHatAndTheDefaultShape) {
    // No menu is built first, so the look has to come from first-run defaults alone.
    HeroParts hero(LoadMission());
    EXPECT_EQ(SkinOn(*hero.body), SkinTexture(0));
    EXPECT_EQ(SkinOn(*hero.skull), SkinTexture(0)) << "the whole pig wears the skin";
    EXPECT_EQ(hero.ShownHats(), Names{}) << "hat 0 has no name: no hat";
    const Weights defaults = {50, 0, 100, 0, 0, 100, 0, 0, 0};
    EXPECT_EQ(HeroParts::Of(*hero.body), defaults);
    EXPECT_EQ(HeroParts::Of(*hero.skull), defaults);
}

TEST_F(HeroLookTest, TheWornSkinHatAndBodyShapeAreOnTheHeroOfTheNextMissionScene) {
    BuildMenu();  // the run's data, as the menu leaves it
    Looks().skinCurrentIndex = kBlueSkin;
    Looks().tuskCurrentIndex = kCrown;
    // A reference, so the writes below change the live data. The nine values are distinct
    // multiples of 11, which exposes swapped fields; they are set in another order than the
    // weights, so legs, 11, is expected at index 5 and eyesDistance, 55, at index 8.
    CustomizationData::Phenotype& shape = Looks().phenotype;
    shape.legs = 11;
    shape.fat = 22;
    shape.skinny = 33;
    shape.eyeSize = 44;
    shape.eyesDistance = 55;
    shape.ears = 66;
    shape.face1 = 77;
    shape.face2 = 88;
    shape.withers = 99;

    HeroParts hero(LoadMission());
    EXPECT_EQ(SkinOn(*hero.body), SkinTexture(kBlueSkin));
    EXPECT_EQ(SkinOn(*hero.skull), SkinTexture(kBlueSkin));
    EXPECT_EQ(hero.ShownHats(), Names{"Crown"});
    // By index: Eyes, Ears, Face1, Face2, Wither, Legs, Fat, Skinny, EyesDist.
    const Weights worn = {44, 66, 77, 88, 99, 11, 22, 33, 55};
    EXPECT_EQ(HeroParts::Of(*hero.body), worn);

    // The crown wears a fresh copy of the catalogue's material.
    const auto& catalogueMaterial = Looks().tusks[kCrown].material;
    auto crown = hero.Hat("Crown").GetComponent<engine::MeshRenderer>()->GetSharedMaterial();
    ASSERT_TRUE(crown);
    // Different pointers with the same colour mean a copy, so a change to the hero's crown cannot
    // reach the catalogue.
    EXPECT_NE(crown, catalogueMaterial);
    EXPECT_EQ(crown->GetColor(), catalogueMaterial->GetColor());

    // The skin went on the hero's own copy: the material every pig shares keeps its texture.
    const scenes::pig::PigLook& pigs = scenes::pig::PigLook::Get(GetEngine().Assets());
    EXPECT_NE(hero.body->GetSharedMaterial(), pigs.skin);
    // The hero wears the blue skin here, so writing its texture to the shared material would have
    // replaced skins[0].
    EXPECT_EQ(pigs.skin->GetMainTexture(), pigs.skins[0]);
}

TEST_F(HeroLookTest, WhatIsBoughtInTheMenuIsWornInTheMission) {
    BuildMenu();
    StepFrames(1);
    Money().SetMoney(1000);
    OpenSkins();
    // One step right of skin 0 is the green skin, priced 300. The cap, one step right of hat 0,
    // costs 100.
    Click(*menu.looks.skinShop->rightButtonChangeSkin);
    Click(*menu.looks.skinShop->buySkinButton);
    Click(*menu.skinsScreen->backButton);
    OpenHats();
    Click(*menu.looks.hatShop->rightButtonChangeDress);
    Click(*menu.looks.hatShop->buyDressButton);
    // Moves on to the crown, which is not owned. Closing the screen must leave the cap worn, as
    // the last expectation checks.
    Click(*menu.looks.hatShop->rightButtonChangeDress);  // a preview only
    Click(*menu.hatsScreen->backButton);
    // 600 coins must be left. An ASSERT, because with a failed purchase the mission checks below
    // would mean nothing.
    ASSERT_EQ(Money().Money(), 1000 - 300 - 100);

    HeroParts hero(LoadMission());
    EXPECT_EQ(SkinOn(*hero.body), SkinTexture(kGreenSkin));
    EXPECT_EQ(hero.ShownHats(), Names{"Cap"});
}

TEST_F(HeroLookTest, AHatWithoutAMaterialKeepsTheModelsOwn) {
    BuildMenu();
    Looks().tuskCurrentIndex = kViking;
    HeroParts hero(LoadMission());
    EXPECT_EQ(hero.ShownHats(), Names{"Viking"});
    const scenes::pig::PigLook& pigs = scenes::pig::PigLook::Get(GetEngine().Assets());
    // The model's list of hats has an order of its own, so the index is searched by name instead
    // of reusing kViking. The loop has no upper bound and relies on the name being in the list.
    std::size_t viking = 0;
    while (scenes::pig::kHatNames[viking] != "Viking")
        ++viking;
    // The same pointer is expected, not just an equal colour: with no catalogue material there is
    // nothing to copy.
    EXPECT_EQ(hero.Hat("Viking").GetComponent<engine::MeshRenderer>()->GetSharedMaterial(),
              pigs.hats[viking].material);
}

TEST_F(HeroLookTest, AHatWithNoNameHidesEveryHatModelEvenOneShownBefore) {
    BuildMenu();
    Looks().tuskCurrentIndex = 0;
    // Zero frames leave the hero as built, so the cap can be switched on before the look is
    // applied in the step below.
    HeroParts hero(LoadMission(0));
    hero.Hat("Cap").SetActive(true);  // before the hero's first frame
    StepFrames(1);
    EXPECT_EQ(hero.ShownHats(), Names{});
}

TEST_F(HeroLookTest, AWornSkinOutsideTheCatalogueIsLoggedAndTheRestIsStillWorn) {
    BuildMenu();
    // The test catalogue holds three skins, 0 to 2, so 7 is out of range.
    Looks().skinCurrentIndex = 7;
    Looks().tuskCurrentIndex = kCap;
    HeroParts hero(LoadMission());
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "the skin worn (7) is not in the catalogue"),
              1);
    EXPECT_NE(SkinOn(*hero.body), nullptr) << "keeps the model's own skin";
    EXPECT_EQ(hero.ShownHats(), Names{"Cap"});
    // Index 5 is Legs, 100 by default, so the shape was applied in spite of the skin that was not
    // found.
    EXPECT_EQ(hero.body->GetBlendShapeWeight(5), 100.0f);
}

}  // namespace
}  // namespace vantry::test
