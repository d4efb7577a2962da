/*
 * Tests how the game's data comes to life at startup, first through BootGame and then through
 * whole runs of RunGame. EarlierRunsFile builds the save file that both groups place in the data
 * folder. The BootTest cases cover a load from that file, a second boot that must reuse the living
 * data, and a catalogue error that must leave no GameData behind. The last test lets the game
 * write its own file, replaces it and checks that another run keeps the contents.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "GameLoop.h"
#include "data/CustomizationSaveData.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/MoneySaveData.h"
#include "data/SaveData.h"
#include "data/SaveFileFormat.h"
#include "data/SaveRecordCodec.h"
#include "data/UpgradeSaveData.h"
#include "data/levels/LevelSaveData.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelData.h"
#include "menu/UpgradeData.h"
#include "menu/customization/CustomizationData.h"
#include "scenes/boot/GameBoot.h"
#include "support/EngineFixture.h"
#include "support/ErrorLogCheck.h"

namespace vantry::test {
namespace {

using engine::Log::Level;
using nlohmann::ordered_json;
namespace Data = Quillmarsh::Data;

// A save file as an earlier run would have left it, with lists of the given lengths: 250 coins,
// the second upgrade at level 3, skin 1 owned and worn, the first two missions won.
std::string EarlierRunsFile(std::size_t skins, std::size_t hats, std::size_t missions) {
    // The lists are indexed without checks below, so callers must ask for at least 2 skins, 1 hat
    // and 3 missions.
    SaveRecordList records;
    auto upgrades = std::make_unique<Data::UpgradeSaveData>();
    upgrades->currentUpgradeLevel = {0, 3, 0, 0, 0};
    auto look = std::make_unique<Data::CustomizationSaveData>();
    look->boughtSkins.assign(skins, false);
    look->boughtSkins[0] = look->boughtSkins[1] = true;
    look->boughtTusks.assign(hats, false);
    look->boughtTusks[0] = true;
    look->skinCurrentIndex = 1;
    look->phenotype = Data::CustomizationSaveData::DefaultPhenotype();
    auto progress = std::make_unique<Data::Levels::LevelSaveData>();
    progress->openedLevels.assign(missions, false);
    progress->completedLevels.assign(missions, false);
    progress->collectedWeaponFragments.assign(missions, 0);
    // Opens one mission more than are won: 0 and 1 are completed, 2 is the next to play.
    for (std::size_t i = 0; i < 3; ++i)
        progress->openedLevels[i] = true;
    progress->completedLevels[0] = progress->completedLevels[1] = true;
    auto money = std::make_unique<Data::MoneySaveData>();
    money->gold = 250;
    // The record order is part of the file: upgrades 0, customization 1, levels 2, money 3. The
    // run test at the end reads the game's own file by these positions.
    records.push_back(std::move(upgrades));
    records.push_back(std::move(look));
    records.push_back(std::move(progress));
    records.push_back(std::move(money));
    return SaveFileFormat::Write(SaveRecordCodec::Encode(records));
}

class BootTest : public EngineTest {};

TEST_F(BootTest, MakesTheDataSingletonAndItsSaveComponentAndLoadsTheFile) {
    // Shorter lists than the shipped catalogues: the rest get their first-run values.
    WriteFile(DataDir() / "Vantry_game.dat", EarlierRunsFile(2, 1, 3));
    // Has to start before the boot, since the load is logged during it.
    engine::LogCapture log;
    engine::Ref<GameData> gameData = scenes::BootGame(ActiveScene());
    // A GameData that registered too late would have made SaveData's load fail (logged).
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
    EXPECT_EQ(log.Count(Level::Warning, ""), 0);
    ASSERT_TRUE(gameData);
    EXPECT_EQ(GameData::Instance(), gameData);
    ASSERT_TRUE(gameData->saveData);
    EXPECT_EQ(&gameData->saveData->GetSceneObject(), &gameData->GetSceneObject());
    EXPECT_EQ(log.Count(Level::Info, "Load File: " + (DataDir() / "Vantry_game.dat")), 1);

    EXPECT_EQ(gameData->moneyData->Money(), 250);
    EXPECT_EQ((*gameData->upgradeData)[1].CurrentUpgradeLevel(), 3);
    EXPECT_EQ(gameData->customiztionData->skinCurrentIndex, 1);
    EXPECT_TRUE(gameData->customiztionData->skins[1].bought);
    // Missions 0 and 1 are completed and the expected value is 2, so this is not the index of the
    // last one won.
    EXPECT_EQ(gameData->levelData->MaxCompletedLevel(), 2);

    // It survives scene loads, with its save component.
    GetEngine().Scenes().Register("next", [](engine::Scene&) {});
    // The new scene's builder creates nothing, so a GameData found afterwards can only be the one
    // made before.
    GetEngine().Scenes().LoadSceneNow("next");
    StepFrames(1);
    EXPECT_EQ(GameData::Instance(), gameData);
    EXPECT_TRUE(gameData->saveData);
}

TEST_F(BootTest, ALaterSceneReusesTheRunsDataWithoutLoadingAgain) {
    engine::Ref<GameData> first = scenes::BootGame(ActiveScene());
    ASSERT_TRUE(first);
    // Puts the old amount on disk, so a second load would visibly replace the 40 set next.
    first->saveData->Save();
    first->moneyData->SetMoney(40);  // not saved yet: a second load would lose it
    engine::LogCapture log;
    EXPECT_EQ(scenes::BootGame(ActiveScene()), first);
    EXPECT_FALSE(log.Contains("Load File"));
    EXPECT_EQ(first->moneyData->Money(), 40);
    // Guards against a second boot that returns the first data but still adds another save
    // component.
    EXPECT_EQ(engine::FindObjectsOfType<SaveData>().size(), 1u);
}

TEST_F(BootTest, ARejectedCatalogueStopsTheBootWithItsReason) {
    TempDir assets;
    for (const char* folder : {"missions", "upgrades", "customization"}) {
        std::filesystem::create_directories(assets / folder);
        const std::string path = std::string(folder) + "/catalogue.json";
        // Copies the shipped catalogues while asset reads still go to the usual place. Only the
        // upgrades file is then broken, so the boot can fail for no other reason.
        WriteFile(assets / path, *engine::AssetFiles::Read(path));
    }
    WriteFile(assets / "upgrades/catalogue.json", R"({"upgrades": [{"name": "x"}]})");
    engine::AssetFiles::SetOverrideFolder(assets.Path());
    ExpectErrorLog rejected("field 'description' is missing");
    ExpectErrorLog stopped("the game's data could not be loaded");
    engine::LogCapture log;
    engine::Ref<GameData> gameData = scenes::BootGame(ActiveScene());
    // The override is static and would outlast this test, so it is cleared right after the boot,
    // before any check.
    engine::AssetFiles::SetOverrideFolder({});
    EXPECT_FALSE(gameData);
    EXPECT_FALSE(GameData::Instance());
    // The message must lead from the file to the entry and the field. The entry has a name, so it
    // is reported as 0 'x'.
    EXPECT_EQ(log.Count(Level::Error,
                        "upgrades/catalogue.json: upgrade 0 'x': field 'description' is missing"),
              1);
}

// The game itself, run twice from the command line's entry point, keeps the progress.
class GameRunTest : public DataDirTest {
protected:
    // Each call is a complete run of three frames on the same folder, so the second run finds the
    // file the first one left.
    int Run() {
        LaunchOptions options;
        options.headless = true;
        options.frames = 3;
        options.dataDir = dir.Path();
        return RunGame(options);
    }
};

TEST_F(GameRunTest, TheFirstRunWritesANewGameAndALaterRunKeepsTheProgress) {
    const std::string path = dir / "Vantry_game.dat";
    ASSERT_EQ(Run(), 0);
    const ordered_json first = SaveFileFormat::Read(*ReadFile(path));
    EXPECT_EQ(first[3]["fields"]["gold"], 0);
    const ordered_json& look = first[1]["fields"];
    EXPECT_EQ(look["skinCurrentIndex"], 0);
    EXPECT_EQ(look["boughtSkins"][0], true);

    // The lengths come from the file the game just wrote. With shorter lists the second run would
    // fill in the rest, and the comparison below would fail.
    const std::string earlier =
        EarlierRunsFile(look["boughtSkins"].size(), look["boughtTusks"].size(),
                        first[2]["fields"]["openedLevels"].size());
    WriteFile(path, earlier);
    ASSERT_EQ(Run(), 0);
    // Compares the decoded records rather than the bytes, so only the content has to match.
    EXPECT_EQ(SaveFileFormat::Read(*ReadFile(path)), SaveFileFormat::Read(earlier));
}

}  // namespace
}  // namespace vantry::test
