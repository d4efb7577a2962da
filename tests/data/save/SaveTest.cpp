/*
 * Sets up small catalogues for the save tests and moves progress between them and plain LiveState
 * values. The constructor only fills the data assets, so a test can still put a save file in the
 * folder before Boot() creates the game data from those assets. Live() then reads the assets and
 * Apply() writes them, while StoredTree() and WriteTree() work on the file itself. A test can
 * therefore compare both sides of a save or load independently.
 */
#include "SaveTest.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "data/MoneyData.h"
#include "data/SaveFileFormat.h"
#include "game/levels/LevelCatalogue.h"
#include "game/levels/LevelData.h"
#include "menu/UpgradeCatalogue.h"
#include "menu/UpgradeData.h"
#include "menu/customization/CustomizationCatalogue.h"

namespace vantry::test {
namespace {

using Quillmarsh::Menu::Customization::CustomizationCatalogue;

// Order and limits matter: LiveState addresses upgrades by position, and Progress() uses levels 1,
// 5, 0, 2, 3 against the maxima 5, 5, 5, 4, 3. The count must stay equal to kUpgrades.
constexpr const char* kUpgradesJson = R"({"upgrades": [
  {"name": "lifeUpgradeName", "description": "d", "sprite": {"texture": "t"},
   "maxUpgradeLevel": 5, "startPrice": 100},
  {"name": "timeUpgrName", "description": "d", "sprite": {"texture": "t"},
   "maxUpgradeLevel": 5, "startPrice": 120},
  {"name": "steelSnoutUpgrName", "description": "d", "sprite": {"texture": "t"},
   "maxUpgradeLevel": 5, "startPrice": 150},
  {"name": "greenBottleUpgrName", "description": "d", "sprite": {"texture": "t"},
   "maxUpgradeLevel": 4, "startPrice": 150},
  {"name": "yellowBottleUpgrName", "description": "d", "sprite": {"texture": "t"},
   "maxUpgradeLevel": 3, "startPrice": 250}]})";

// The asset's own owned flags differ from a new game's on purpose: defaults must replace them.
constexpr const char* kCustomizationJson = R"({
  "skins": [
    {"price": 0, "texture": {"name": "a", "pattern": "solid", "colors": ["#ff0000"]}},
    {"price": 10, "bought": true,
     "texture": {"name": "b", "pattern": "solid", "colors": ["#00ff00"]}},
    {"price": 20, "texture": {"name": "c", "pattern": "solid", "colors": ["#0000ff"]}}],
  "tusks": [
    {"price": 0, "dressName": ""},
    {"price": 10, "dressName": "Cap", "bought": true},
    {"price": 20, "dressName": "Crown"},
    {"price": 30, "dressName": "Halo"}]})";

// Four entries, to match kMissions and the four flags per list in Progress().
constexpr const char* kMissionsJson = R"({"missions": [
  {"kind": "LevelTutorial", "name": "m0", "sceneName": "city", "description": ["p"],
   "reward": 10},
  {"kind": "LevelKill", "name": "m1", "sceneName": "city", "description": ["p"],
   "reward": 20, "needKills": 2},
  {"kind": "LevelFly", "name": "m2", "sceneName": "city", "description": ["p"],
   "reward": 30},
  {"kind": "LevelCollectCoins", "name": "m3", "sceneName": "city", "description": ["p"],
   "reward": 40, "needCoins": 3}]})";

// Throws instead of asserting, because gtest's fatal assertions only work in functions that return
// void, and this one returns the catalogue to a constructor.
template <class Result>
auto Require(Result result) {
    if (!result.catalogue) throw std::runtime_error("test catalogue rejected: " + result.error);
    return result.catalogue;
}

template <class Item>
std::vector<bool> OwnedFlags(const std::vector<Item>& items) {
    std::vector<bool> flags;
    for (const Item& item : items)
        flags.push_back(item.bought);
    return flags;
}

}  // namespace

// gtest finds this overload by its name and namespace and uses it to print both states when a
// comparison fails.
void PrintTo(const LiveState& s, std::ostream* out) {
    // Takes int and bool lists alike; flags come out as numbers, so true, false, true prints as
    // [1,0,1].
    auto list = [out](const auto& values) {
        *out << "[";
        for (std::size_t i = 0; i < values.size(); ++i)
            *out << (i ? "," : "") << values[i];
        *out << "]";
    };
    *out << "{upgrades ";
    list(s.upgradeLevels);
    *out << " skins ";
    list(s.skinsBought);
    *out << " hats ";
    list(s.hatsBought);
    *out << " worn " << s.skinWorn << "/" << s.hatWorn << " phenotype ";
    const Phenotype& p = s.phenotype;
    // The nine fields are printed by position, so Progress() shows as [37,12,-4,80,5,66,20,90,44].
    list(std::vector<int>{p.legs, p.fat, p.skinny, p.eyeSize, p.eyesDistance, p.ears, p.face1,
                          p.face2, p.withers});
    *out << " opened ";
    list(s.opened);
    *out << " completed ";
    list(s.completed);
    *out << " money " << s.money << "}";
}

SaveTest::SaveTest() {
    engine::AssetStore& store = GetEngine().Assets();
    data.upgrades = Require(UpgradeCatalogue::FromJson(kUpgradesJson, store));
    data.customization = Require(CustomizationCatalogue::FromJson(kCustomizationJson, store));
    data.levels = Require(LevelCatalogue::FromJson(kMissionsJson, store));
    data.money = &store.Create<MoneyData>("money");
}

// Keeps the save component for Component(), which must not be called before this has run.
SaveData& SaveTest::Boot() {
    engine::Ref<GameData> gameData = scenes::CreateGameData(ActiveScene(), data);
    saveData_ = gameData->saveData;
    return *saveData_;
}

// Reads the data assets, not the save component, so the result shows what a load really changed in
// them.
LiveState SaveTest::Live() const {
    LiveState s;
    for (const auto& info : *data.upgrades)
        s.upgradeLevels.push_back(info.CurrentUpgradeLevel());
    s.skinsBought = OwnedFlags(data.customization->skins);
    s.hatsBought = OwnedFlags(data.customization->tusks);
    s.skinWorn = data.customization->skinCurrentIndex;
    s.hatWorn = data.customization->tuskCurrentIndex;
    s.phenotype = data.customization->phenotype;
    for (int i = 0; i < data.levels->Count(); ++i) {
        s.opened.push_back((*data.levels)[i]->opened);
        s.completed.push_back((*data.levels)[i]->completed);
    }
    s.money = data.money->Money();
    return s;
}

// The inverse of Live(). The catalogue sets the loop lengths and at() throws if the state has
// fewer entries, so a state made for other catalogues fails loudly instead of reading past its
// end.
void SaveTest::Apply(const LiveState& s) {
    for (int i = 0; i < data.upgrades->Count(); ++i)
        (*data.upgrades)[i].SetCurrentUpgradeLevel(s.upgradeLevels.at(static_cast<std::size_t>(i)));
    auto& look = *data.customization;
    for (std::size_t i = 0; i < look.skins.size(); ++i)
        look.skins[i].bought = s.skinsBought.at(i);
    for (std::size_t i = 0; i < look.tusks.size(); ++i)
        look.tusks[i].bought = s.hatsBought.at(i);
    look.skinCurrentIndex = s.skinWorn;
    look.tuskCurrentIndex = s.hatWorn;
    look.phenotype.SetValues(s.phenotype);
    for (int i = 0; i < data.levels->Count(); ++i) {
        (*data.levels)[i]->opened = s.opened.at(static_cast<std::size_t>(i));
        (*data.levels)[i]->completed = s.completed.at(static_cast<std::size_t>(i));
    }
    data.money->SetMoney(s.money);
}

LiveState SaveTest::Progress() {
    LiveState s;
    s.upgradeLevels = {1, 5, 0, 2, 3};
    s.skinsBought = {true, false, true};
    s.hatsBought = {true, true, false, true};
    // The worn skin and the worn hat below are both marked as owned above; keep that when changing
    // the flags.
    s.skinWorn = 2;
    s.hatWorn = 3;
    s.phenotype.legs = 37;
    s.phenotype.fat = 12;
    s.phenotype.skinny = -4;
    s.phenotype.eyeSize = 80;
    s.phenotype.eyesDistance = 5;
    s.phenotype.ears = 66;
    s.phenotype.face1 = 20;
    s.phenotype.face2 = 90;
    s.phenotype.withers = 44;
    // Covers three cases: two missions opened and completed, one only opened, one neither.
    s.opened = {true, true, true, false};
    s.completed = {true, true, false, false};
    s.money = 1234;
    return s;
}

LiveState SaveTest::Defaults(bool developmentBuild) {
    LiveState s;
    s.upgradeLevels.assign(kUpgrades, 0);
    s.skinsBought = {true, false, false};
    s.hatsBought = {true, false, false, false};
    s.skinWorn = 0;
    s.hatWorn = 0;
    s.phenotype.legs = 100;
    s.phenotype.eyeSize = 50;
    s.phenotype.face1 = 100;
    s.opened.assign(kMissions, developmentBuild);
    // Must follow the assign, which would overwrite it. The first mission is open in either build,
    // but outside a development build it is not completed.
    s.opened[0] = true;
    s.completed.assign(kMissions, developmentBuild);
    s.money = 0;
    return s;
}

nlohmann::ordered_json SaveTest::StoredTree() const {
    auto bytes = ReadFile(SavePath());
    if (!bytes) throw std::runtime_error("no save file at " + SavePath());
    return SaveFileFormat::Read(*bytes);
}

void SaveTest::WriteTree(const nlohmann::ordered_json& tree) const {
    WriteFile(SavePath(), SaveFileFormat::Write(tree));
}

std::vector<std::string> SaveTest::FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(DataDir().Path()))
        names.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted to compare reliably with
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

void SaveTest::EmptyFolder() const {
    for (const auto& e : std::filesystem::directory_iterator(DataDir().Path()))
        std::filesystem::remove_all(e.path());
}

}  // namespace vantry::test
