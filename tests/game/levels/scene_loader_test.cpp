/*
 * Tests the way into a mission scene: where the hero is put, and what the player sees while the
 * scene loads. The fixture parses a six-mission catalogue, shares it through GameData and
 * registers builders for the two scenes it names. One test sets the catalogue's current index and
 * loads the scene directly, so that StartLevelPositions has to choose the start point. The other
 * lets a SceneLoader do the loading and watches its screen and bar frame by frame.
 */
#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/levels/LevelCatalogue.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"
#include "game/levels/StartLevelPositions.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

// A mission's index is its place in this list, counted from 0. Entries c and f name the same
// scene, so the scene name cannot tell them apart and only the current index can.
const char* kSixMissions = R"({"missions": [
  {"kind": "LevelKill", "name": "a", "sceneName": "menu", "description": ["p"], "reward": 1, "needKills": 1},
  {"kind": "LevelKill", "name": "b", "sceneName": "menu", "description": ["p"], "reward": 1, "needKills": 1},
  {"kind": "LevelKill", "name": "c", "sceneName": "city", "description": ["p"], "reward": 1, "needKills": 1},
  {"kind": "LevelKill", "name": "d", "sceneName": "menu", "description": ["p"], "reward": 1, "needKills": 1},
  {"kind": "LevelKill", "name": "e", "sceneName": "menu", "description": ["p"], "reward": 1, "needKills": 1},
  {"kind": "LevelKill", "name": "f", "sceneName": "city", "description": ["p"], "reward": 1, "needKills": 1}
]})";

class SceneLoadingTest : public EngineTest {
protected:
    SceneLoadingTest() {
        catalogue = LevelCatalogue::FromJson(kSixMissions, GetEngine().Assets()).catalogue;
        engine::BuildScope build;
        ActiveScene().CreateObject("GameData").AddComponent<GameData>().levelData = catalogue;
        GetEngine().Scenes().Register("menu", [](engine::Scene& s) { s.CreateObject("MenuRoot"); });
        // A mission scene shared by missions 2 and 5, each with its own start point.
        GetEngine().Scenes().Register("city", [](engine::Scene& s) {
            // The hero gets no position here; being at the right place later is the work of
            // StartLevelPositions.
            engine::SceneObject& hero = s.CreateObject("Hero");
            auto& starts = s.CreateObject("Starts").AddComponent<StartLevelPositions>();
            starts.playerTransform = &hero.GetTransform();
            // Position and turn both grow with the index, so a wrong choice shows in either.
            // Mission 2 belongs at x = 20 turned by 60 degrees, mission 5 at x = 50 turned by 150.
            for (int i = 0; i < 6; ++i) {
                engine::SceneObject& p = s.CreateObject("Start" + std::to_string(i));
                p.GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 3.0f});
                p.GetTransform().SetEulerAngles({0.0f, 30.0f * static_cast<float>(i), 0.0f});
                p.CreateChild("Marker");
                // Every point starts inactive together with its marker child, so the test can tell
                // that the chosen one was switched on.
                p.SetActive(false);
                starts.startPosition.emplace_back(&p.GetTransform());
            }
        });
    }
    LevelData* catalogue = nullptr;
};

TEST_F(SceneLoadingTest, EachMissionStartsAtItsOwnStartPoint) {
    for (int index : {2, 5}) {
        // The index must be set before the load, because the hero is checked straight afterwards
        // with no frame run in between.
        catalogue->SetCurrentLevelIndex(index);
        GetEngine().Scenes().LoadSceneNow("city");
        engine::SceneObject* hero = engine::FindObject("Hero");
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->GetTransform().Position(), engine::Vector3(10.0f * index, 0.0f, 3.0f));
        EXPECT_NEAR(hero->GetTransform().EulerAngles().y, 30.0f * index, 1e-3f);
        engine::SceneObject* start = engine::FindObject("Start" + std::to_string(index));
        ASSERT_NE(start, nullptr) << "the start point was activated";
        EXPECT_NE(engine::FindObject("Marker"), nullptr);
    }
}

TEST_F(SceneLoadingTest, TheLoaderShowsItsScreenAndFillsTheBarWhilePaused) {
    engine::Image* bar = nullptr;
    SceneLoader* loader = nullptr;
    engine::SceneObject* screen = nullptr;
    {
        engine::BuildScope build;
        engine::SceneObject& o = ActiveScene().CreateObject("Loader");
        loader = &o.AddComponent<SceneLoader>();
        screen = &o.CreateChild("LoadingScreen");
        bar = &screen->AddComponent<engine::Image>();
        // Hidden at first, so that seeing it active later is the effect of Load().
        screen->SetActive(false);
        loader->loading = screen;
        loader->loadingProgress = bar;
    }
    StepFrames(1);
    // A scale of zero stops scaled game time; the loader has to advance by frames all the same.
    engine::Time::SetTimeScale(0.0f);
    loader->Load("menu");
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    StepFrames(1);
    // The bar stands at 0.9 after one frame, and the next frame brings the new scene.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.9f);
    StepFrames(1);
    EXPECT_NE(engine::FindObject("MenuRoot"), nullptr);
    // The old scene is gone by now, so loader, screen and bar must not be used from here on.
    EXPECT_EQ(engine::FindObject("Loader"), nullptr);
    // The scale is set through a static call, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace vantry::test
