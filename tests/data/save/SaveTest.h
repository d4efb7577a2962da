#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/SaveData.h"
#include "menu/customization/CustomizationData.h"
#include "scenes/boot/GameBoot.h"
#include "support/EngineFixture.h"

namespace vantry::test {

using Phenotype = Quillmarsh::Menu::Customization::CustomizationData::Phenotype;

// Everything the save file keeps, as the data assets hold it now.
struct LiveState {
    std::vector<int> upgradeLevels;
    std::vector<bool> skinsBought;
    std::vector<bool> hatsBought;
    int skinWorn = 0;
    int hatWorn = 0;
    Phenotype phenotype;
    std::vector<bool> opened;
    std::vector<bool> completed;
    int money = 0;

    bool operator==(const LiveState&) const = default;
};
void PrintTo(const LiveState& state, std::ostream* out);

// A headless engine with small catalogues of known size (5 upgrades, 3 skins, 4 hats,
// 4 missions) and the save file in the test's own data folder. Boot() makes GameData and
// SaveData the way the game does, which loads the file.
class SaveTest : public EngineTest {
protected:
    static constexpr int kUpgrades = 5;
    static constexpr int kSkins = 3;
    static constexpr int kHats = 4;
    static constexpr int kMissions = 4;

    SaveTest();

    SaveData& Boot();
    SaveData& Component() { return *saveData_; }

    LiveState Live() const;
    void Apply(const LiveState& state);

    // Some progress: every value away from its default.
    static LiveState Progress();
    // A new game's state; in a development build every mission is opened and completed.
    static LiveState Defaults(bool developmentBuild = false);

    std::string SavePath() const { return DataDir() / "Vantry_game.dat"; }
    std::string LastGoodPath() const { return SavePath() + ".last-good"; }
    // Where the N-th file of `tag` ("damaged", "unreadable") set aside from `path` goes.
    static std::string Aside(const std::string& path, const char* tag, int n) {
        return path + "." + tag + "-" + std::to_string(n);
    }
    // Removes everything in the data folder.
    void EmptyFolder() const;
    // The file's record list, read back through the envelope.
    nlohmann::ordered_json StoredTree() const;
    // Writes `tree` as a well-formed save file.
    void WriteTree(const nlohmann::ordered_json& tree) const;
    std::vector<std::string> FolderEntries() const;

    scenes::RunData data;

private:
    engine::Ref<SaveData> saveData_;
};

}  // namespace vantry::test
