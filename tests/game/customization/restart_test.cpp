/*
 * Runs the game twice over one data folder, to check that a body shape set in the menu survives a
 * quit and reaches the mission's hero. The first block builds the menu, moves three sliders and
 * quits, which writes the save. The second block starts another engine, loads the run's data while
 * the mission scene is being built, and compares both the data and the hero's blend shapes. The
 * blocks keep the two engines from existing at the same time.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Services.h"
#include "TestCatalogue.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Localization.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "menu/customization/CustomizationCatalogue.h"
#include "menu/customization/CustomizationData.h"
#include "menu/customization/CustomizationPhenotype.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/mission/MissionRig.h"
#include "support/FakeAdNetwork.h"
#include "support/TestFiles.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

using Quillmarsh::Menu::Customization::CustomizationCatalogue;

// Two runs of the game one after the other, each with an engine of its own, sharing the data
// folder: what the first run saves is what the second one loads.
class RestartTest : public DataDirTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static std::unique_ptr<engine::Engine> StartRun() {
        auto run = std::make_unique<engine::Engine>();
        // Localization is reached through a static call and not through the engine, so it is reset
        // here to keep the first run's state out of the second.
        engine::Localization::ResetForTests();
        AddServices(*run, {});
        engine::UiSystem::Get().SetScreenSize({1920.0f, 1080.0f});
        auto r = CustomizationCatalogue::FromJson(
            kTestLooks, run->Assets(), std::string(scenes::kCustomizationCatalogueAsset));
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(r.catalogue) << r.error;
        return run;
    }
    static void Step(engine::Engine& run, int frames) {
        for (int i = 0; i < frames; ++i)
            run.Step(kFrame);
    }
};

TEST_F(RestartTest, TheBodyShapeSetInTheMenuShapesTheHeroAfterARestart) {
    {
        // The engine is destroyed at the end of this block, before the second run starts. The
        // menu's handles are declared after it and so go first.
        auto run = StartRun();
        scenes::MenuSceneOptions options;
        options.adNetwork = &run->Assets().Create<FakeAdNetwork>("ads");
        scenes::MenuScene menu = scenes::BuildMenuScene(run->Scenes().ActiveScene(), options);
        ASSERT_TRUE(menu.gameData);
        Step(*run, 1);
        menu.customizeButton->onClick.Invoke();
        menu.bodyButton->onClick.Invoke();
        Step(*run, 1);
        // 20.5 and 99.9 must come back as 20 and 99, so the check covers truncation as well as the
        // save. 64 has no fraction and must return as it is.
        menu.looks.bodyShape->legsSlider->SetValue(20.5f);
        menu.looks.bodyShape->earsSlider->SetValue(64.0f);
        menu.looks.bodyShape->eyesDistSlider->SetValue(99.9f);
        Step(*run, 1);
        run->Quit();  // the quit save takes the slider moves along
        // Without a save file the second run would only be testing defaults, so the test stops
        // here.
        ASSERT_TRUE(ReadFile(SaveData::FilePath()));
    }
    {
        auto run = StartRun();
        auto* ads = &run->Assets().Create<FakeAdNetwork>("ads");
        // The builder runs later, inside LoadSceneNow, so the ad network is captured as a pointer
        // by value; the engine's assets hold the object itself.
        run->Scenes().Register("mission", [ads](engine::Scene& scene) {
            engine::BuildScope build;
            scene.CreateObject("Ground").AddComponent<engine::BoxCollider>().SetSize(
                {200.0f, 1.0f, 200.0f});
            scenes::MissionRigOptions options;
            // Read while the scene is being built, so the data comes from the file the first run
            // left behind.
            options.data = scenes::LoadRunData();
            options.adNetwork = ads;
            scenes::BuildMissionRig(scene, options);
        });
        ASSERT_TRUE(run->Scenes().LoadSceneNow("mission"));
        Step(*run, 2);
        const auto& shape = GameData::Instance()->customiztionData->phenotype;
        EXPECT_EQ(shape.legs, 20);
        EXPECT_EQ(shape.ears, 64);
        EXPECT_EQ(shape.eyesDistance, 99);
        EXPECT_EQ(shape.face1, 100) << "untouched values keep the first run's";

        auto* hero = engine::FindObjectOfType<Player>();
        ASSERT_NE(hero, nullptr);
        // The data was checked above; from here the weights on the hero's own mesh are read, which
        // shows that the loaded shape was also applied.
        auto* body = hero->GetSceneObject()
                         .FindChild("Model")
                         ->FindChild("Body")
                         ->GetComponent<engine::SkinnedMeshRenderer>();
        EXPECT_EQ(body->GetBlendShapeWeight(5), 20.0f);  // Legs
        EXPECT_EQ(body->GetBlendShapeWeight(1), 64.0f);  // Ears
        EXPECT_EQ(body->GetBlendShapeWeight(8), 99.0f);  // EyesDist
        EXPECT_EQ(body->GetBlendShapeWeight(0), 50.0f);  // Eyes, the default
    }
}

}  // namespace
}  // namespace vantry::test
