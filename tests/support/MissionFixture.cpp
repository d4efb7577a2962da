/*
 * Builds a playable mission from a JSON catalogue and drives its buttons as a player would.
 * BuildTestMission does the work on whichever engine is current, and MissionTest::Build passes it
 * the fixture's run data, ad network and catalogue pointer. Build has to come before Click,
 * CloseMessage or Catalogue(), which use what it fills in.
 */
#include "support/MissionFixture.h"
#include "support/UiClicks.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMessage.h"
#include "game/levels/LevelData.h"

namespace vantry::test {

MissionTest::MissionTest() {
    runData_ = scenes::LoadRunData();
    ads_ = &GetEngine().Assets().Create<FakeAdNetwork>("ads");
}

// Doubled braces are fmt's escape for literal ones. The comma is added only when there are goal
// fields: "needKills": 3 gives "reward": 100, "needKills": 3, while an empty string ends at 100,
// since JSON allows no trailing comma.
std::string MissionTest::OneMission(const std::string& kind, const std::string& goalFields) {
    return fmt::format(
        R"({{"missions": [{{"kind": "{}", "name": "m0", "sceneName": "test",
            "description": ["p1"], "reward": 100{}{}}}]}})",
        kind, goalFields.empty() ? "" : ", ", goalFields);
}

scenes::MissionRig BuildTestMission(const std::string& catalogueJson, int levelIndex,
                                    scenes::RunData& runData, FakeAdNetwork& ads,
                                    LevelData*& catalogue) {
    engine::Engine& engine = engine::Engine::Current();
    LevelCatalogueResult r = LevelCatalogue::FromJson(catalogueJson, engine.Assets());
    if (!r.catalogue) throw std::runtime_error("test catalogue rejected: " + r.error);
    catalogue = r.catalogue;
    catalogue->SetCurrentLevelIndex(levelIndex);

    engine::Scene& scene = engine.Scenes().ActiveScene();
    scenes::MissionRig rig;
    {
        engine::BuildScope build;
        engine::SceneObject& ground = scene.CreateObject("Ground");
        // A box one unit high centred at y = -0.5 has its top face at y = 0.
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
        scenes::MissionRigOptions options;
        // Set before runData is assigned to the options, so the rig is built with this catalogue.
        runData.levels = catalogue;
        options.data = runData;
        options.adNetwork = &ads;
        rig = scenes::BuildMissionRig(scene, options);
    }
    // The data singleton survives from an earlier build; it follows the newest catalogue.
    GameData::Instance()->levelData = catalogue;
    return rig;
}

void MissionTest::Build(const std::string& catalogueJson, int levelIndex) {
    rig = BuildTestMission(catalogueJson, levelIndex, runData_, *ads_, catalogue_);
}

void MissionTest::ClearScene() {
    for (const auto& root : ActiveScene().Roots())
        engine::Destroy(*root);
    StepFrames(1);
    // The time scale is global and would carry over into the next mission. Resetting it after the
    // step also overrides a change made during that frame.
    engine::Time::SetTimeScale(1.0f);
}

void MissionTest::Click(engine::Button& button) {
    ClickButton(button, clickPointer);
}

void MissionTest::CloseMessage(float dt) {
    // The window is checked before each click, so a closed one gets none. The limit of 16 ends the
    // loop if the window never closes.
    for (int page = 0; page < 16 && rig.message->messageObject->ActiveSelf(); ++page) {
        Click(*rig.message->closeButton);
        StepFrames(1, dt);
    }
}

}  // namespace vantry::test
