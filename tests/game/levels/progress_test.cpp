/*
 * Tests how mission flags are defaulted, saved and restored, and how the mission menu's buttons
 * follow them. Missions() writes a JSON catalogue, the ProgressTest constructor parses it and
 * hangs the result on a GameData component, and LevelSaveData then works on the flags of that
 * shared catalogue. MissionButtonsTest adds a LevelController with its buttons and a SceneLoader,
 * so a press can be followed from the button to the loaded scene.
 */
#include <fmt/format.h>

#include "data/GameData.h"
#include "data/levels/LevelSaveData.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/BuildInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelCatalogue.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

using Quillmarsh::Data::Levels::LevelSaveData;

// Doubled braces come out of fmt as single ones, and the first placeholder is the separator: empty
// for i = 0, a comma afterwards. Missions(2) therefore lists m0 with scene s0 and m1 with scene
// s1, and leaves no trailing comma.
std::string Missions(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += fmt::format(R"({}{{"kind": "LevelKill", "name": "m{}", "sceneName": "s{}",
            "description": ["p"], "reward": 1, "needKills": 1}})",
                            i ? "," : "", i, i);
    }
    return R"({"missions": [)" + list + "]}";
}

class ProgressTest : public EngineTest {
protected:
    explicit ProgressTest(int missions = 10) {
        data = LevelCatalogue::FromJson(Missions(missions), GetEngine().Assets()).catalogue;
        engine::BuildScope build;
        ActiveScene().CreateObject("GameData").AddComponent<GameData>().levelData = data;
    }
    // The development flag is set through a static call and would outlast the test that turned it
    // on.
    ~ProgressTest() override { engine::BuildInfo::SetDevelopmentBuild(false); }
    LevelData* data = nullptr;
};

TEST_F(ProgressTest, AFreshInstallOpensOnlyTheFirstMission) {
    LevelSaveData().LoadDefault();
    EXPECT_TRUE((*data)[0]->opened);
    for (int i = 1; i < data->Count(); ++i)
        EXPECT_FALSE((*data)[i]->opened) << i;
    EXPECT_EQ(data->MaxCompletedLevel(), 0);
    // The same LoadDefault() now opens and completes every mission, instead of opening only
    // mission 0.
    engine::BuildInfo::SetDevelopmentBuild(true);
    LevelSaveData().LoadDefault();
    for (int i = 0; i < data->Count(); ++i) {
        EXPECT_TRUE((*data)[i]->opened && (*data)[i]->completed) << i;
    }
}

TEST_F(ProgressTest, SaveAndLoadKeepEveryFlag) {
    // The two patterns differ, so mixed-up flags would show: mission 0 has both, 1 neither, 2 only
    // opened, 3 only completed.
    for (int i = 0; i < data->Count(); ++i) {
        (*data)[i]->opened = i % 2 == 0;
        (*data)[i]->completed = i % 3 == 0;
    }
    LevelSaveData saved;
    saved.Save();
    EXPECT_EQ(saved.collectedWeaponFragments, std::vector<int>(10, 0));
    // Overwrites the flags between saving and loading; otherwise the checks below would pass even
    // if Load() did nothing.
    LevelSaveData().LoadDefault();
    saved.Load();
    for (int i = 0; i < data->Count(); ++i) {
        EXPECT_EQ((*data)[i]->opened, i % 2 == 0) << i;
        EXPECT_EQ((*data)[i]->completed, i % 3 == 0) << i;
    }
}

TEST_F(ProgressTest, AnOlderShorterSaveOpensTheMissionAfterItsLastWin) {
    LevelSaveData old;
    // Three entries meet a catalogue of ten. Missions 0 to 2 are won, so 3 opens without being
    // completed and 4 stays locked.
    old.openedLevels = {true, true, true};
    old.completedLevels = {true, true, true};
    old.Load();
    EXPECT_TRUE((*data)[3]->opened);
    EXPECT_FALSE((*data)[3]->completed);
    EXPECT_FALSE((*data)[4]->opened);
}

class MissionButtonsTest : public ProgressTest {
protected:
    MissionButtonsTest() {
        // The name has to match the sceneName that Missions() gives mission 3.
        GetEngine().Scenes().Register("s3", [](engine::Scene& s) { s.CreateObject("Mission3"); });
        engine::BuildScope build;
        engine::SceneObject& menu = ActiveScene().CreateObject("Menu");
        controller = &menu.AddComponent<LevelController>();
        auto& loader = menu.AddComponent<SceneLoader>();
        loader.loading = &menu.CreateChild("Loading");
        loader.loadingProgress = &loader.loading->AddComponent<engine::Image>();
        controller->sceneLoader = &loader;
        // Two buttons more than there are missions, so 10 and 11 have nothing to start.
        for (int i = 0; i < 12; ++i) {
            engine::SceneObject& b = menu.CreateChild("Mission" + std::to_string(i));
            b.AddComponent<engine::Image>();
            controller->startLevelButtons.emplace_back(&b.AddComponent<engine::Button>());
            b.CreateChild("Label").AddComponent<engine::Text>();
        }
    }
    engine::Button& ButtonAt(int i) { return *controller->startLevelButtons[i]; }
    LevelController* controller = nullptr;
};

TEST_F(MissionButtonsTest, LockedAndMissingMissionsCannotBePressed) {
    LevelSaveData().LoadDefault();
    (*data)[3]->opened = true;
    StepFrames(1);
    EXPECT_TRUE(ButtonAt(0).IsInteractable());
    EXPECT_FALSE(ButtonAt(1).IsInteractable());
    // A locked mission keeps its full alpha; only buttons without a mission are faded, picture and
    // label alike.
    EXPECT_FLOAT_EQ(ButtonAt(1).GetComponent<engine::Image>()->color.a, 1.0f);
    for (int i : {10, 11}) {
        EXPECT_FALSE(ButtonAt(i).IsInteractable());
        EXPECT_FLOAT_EQ(ButtonAt(i).GetComponent<engine::Image>()->color.a, 0.5f);
        EXPECT_FLOAT_EQ(ButtonAt(i).GetComponentInChildren<engine::Text>()->color.a, 0.5f);
    }
    ButtonAt(3).onClick.Invoke();
    EXPECT_EQ(data->CurrentLevelIndex(), 3);
    // The index changes during the press itself, but the scene is replaced only after the loader
    // has had two frames.
    StepFrames(2);
    EXPECT_NE(engine::FindObject("Mission3"), nullptr);
}

}  // namespace
}  // namespace vantry::test
