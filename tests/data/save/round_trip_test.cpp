#include <gtest/gtest.h>

#include "SaveTest.h"
#include "data/MoneyData.h"
#include "data/SaveFileFormat.h"
#include "engine/platform/Log.h"
#include "menu/UpgradeData.h"
#include "menu/customization/CustomizationData.h"

namespace vantry::test {
namespace {

using engine::Log::Level;
using nlohmann::ordered_json;

class RoundTripTest : public SaveTest {};

std::vector<std::string> Keys(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

TEST_F(RoundTripTest, SaveThenLoadRestoresEveryRecord) {
    Boot();
    Apply(Progress());
    engine::LogCapture log;
    Component().Save();
    Apply(Defaults());
    Component().Load();
    EXPECT_EQ(Live(), Progress());

    std::vector<std::string> info;
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.level, Level::Info) << line.text;
        info.push_back(line.text);
    }
    EXPECT_EQ(info, (std::vector<std::string>{"File saved at: " + SavePath(),
                                              "Load File: " + SavePath()}));
}

TEST_F(RoundTripTest, AFileFromAnEarlierRunIsLoadedWhenTheGameStarts) {
    Boot();
    Apply(Progress());
    Component().Save();
    Apply(Defaults());
    // The next run: a new save component loads on creation.
    ActiveScene().CreateObject("second").AddComponent<SaveData>();
    EXPECT_EQ(Live(), Progress());
}

TEST_F(RoundTripTest, SavingTwiceWithoutAChangeWritesTheSameFile) {
    Boot();
    Apply(Progress());
    Component().Save();
    const auto first = ReadFile(SavePath());
    const ordered_json firstTree = StoredTree();
    Component().Save();
    EXPECT_EQ(StoredTree(), firstTree);
    EXPECT_EQ(ReadFile(SavePath()), first);
    // Beside it only its last-good copy, the same bytes; no temporary file is left.
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"Vantry_game.dat", "Vantry_game.dat.last-good"}));
    EXPECT_EQ(ReadFile(SavePath() + ".last-good"), first);
}

TEST_F(RoundTripTest, TheFileHoldsTheRecordListByTypeAndFieldNameInOrder) {
    Boot();
    Apply(Progress());
    Component().Save();
    const ordered_json tree = StoredTree();
    ASSERT_TRUE(tree.is_array());
    ASSERT_EQ(tree.size(), 4u);

    struct Expected {
        const char* type;
        std::vector<std::string> fields;
    };
    const Expected expected[] = {
        {"Quillmarsh.Data.UpgradeSaveData", {"currentUpgradeLevel"}},
        {"Quillmarsh.Data.CustomizationSaveData",
         {"boughtTusks", "boughtSkins", "phenotype", "tuskCurrentIndex", "skinCurrentIndex"}},
        {"Quillmarsh.Data.Levels.LevelSaveData",
         {"openedLevels", "completedLevels", "collectedWeaponFragments"}},
        {"Quillmarsh.Data.MoneySaveData", {"gold"}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tree[i]["type"], expected[i].type);
        EXPECT_EQ(Keys(tree[i]["fields"]), expected[i].fields) << expected[i].type;
    }

    const ordered_json& upgrades = tree[0]["fields"];
    EXPECT_EQ(upgrades["currentUpgradeLevel"], ordered_json({1, 5, 0, 2, 3}));

    const ordered_json& look = tree[1]["fields"];
    EXPECT_EQ(look["boughtTusks"], ordered_json({true, true, false, true}));
    EXPECT_EQ(look["boughtSkins"], ordered_json({true, false, true}));
    EXPECT_EQ(look["tuskCurrentIndex"], 3);
    EXPECT_EQ(look["skinCurrentIndex"], 2);
    EXPECT_EQ(look["phenotype"]["type"],
              "Quillmarsh.Menu.Customization.CustomizationData+Phenotype");
    const ordered_json& shape = look["phenotype"]["fields"];
    EXPECT_EQ(Keys(shape),
              (std::vector<std::string>{"legs", "fat", "skinny", "eyeSize", "eyesDistance", "ears",
                                        "face1", "face2", "withers"}));
    EXPECT_EQ(shape["legs"], 37);
    EXPECT_EQ(shape["skinny"], -4);
    EXPECT_EQ(shape["withers"], 44);

    const ordered_json& missions = tree[2]["fields"];
    EXPECT_EQ(missions["openedLevels"], ordered_json({true, true, true, false}));
    EXPECT_EQ(missions["completedLevels"], ordered_json({true, true, false, false}));
    EXPECT_EQ(missions["collectedWeaponFragments"], ordered_json({0, 0, 0, 0}));

    EXPECT_EQ(tree[3]["fields"]["gold"], 1234);
}

TEST_F(RoundTripTest, TheEnvelopeIsLaidOutAsDocumented) {
    // The standard CRC-32 check value.
    EXPECT_EQ(SaveFileFormat::Crc32("123456789"), 0xCBF43926u);

    Boot();
    Component().Save();
    const std::string bytes = *ReadFile(SavePath());
    ASSERT_GT(bytes.size(), 20u);
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        return v;
    };
    EXPECT_EQ(bytes.substr(0, 8), "VNTRYSAV");
    EXPECT_EQ(u32(8), 1u);
    EXPECT_EQ(u32(12), bytes.size() - 20);
    EXPECT_EQ(u32(16), SaveFileFormat::Crc32(std::string_view(bytes).substr(20)));
    // The payload is plain CBOR that any reader can open.
    const ordered_json tree = ordered_json::from_cbor(bytes.begin() + 20, bytes.end());
    EXPECT_EQ(tree, StoredTree());
}

TEST_F(RoundTripTest, LoadingReplacesTheBodyShapeInPlace) {
    Boot();
    Apply(Progress());
    Component().Save();
    // Whoever holds the live record (the menu's sliders, the hero) sees the loaded values.
    const Phenotype& held = data.customization->phenotype;
    Apply(Defaults());
    Component().Load();
    EXPECT_EQ(&held, &data.customization->phenotype);
    EXPECT_EQ(held, Progress().phenotype);
}

TEST_F(RoundTripTest, RecordsLoadInListOrderWithMoneyLast) {
    Boot();
    Apply(Progress());
    Component().Save();
    Apply(Defaults());
    bool checked = false;
    data.money->MoneyChanged.Connect([&] {
        LiveState seen = Live();
        seen.money = Progress().money;
        EXPECT_EQ(seen, Progress());
        EXPECT_EQ(data.money->Money(), Progress().money);
        checked = true;
    });
    Component().Load();
    EXPECT_TRUE(checked);
}

TEST_F(RoundTripTest, QuittingSavesWhatWasEarned) {
    Boot();
    Component().Save();
    data.money->SetMoney(data.money->Money() + 250);
    (*data.upgrades)[2].SetCurrentUpgradeLevel(4);
    GetEngine().Quit();
    const ordered_json tree = StoredTree();
    EXPECT_EQ(tree[3]["fields"]["gold"], 250);
    EXPECT_EQ(tree[0]["fields"]["currentUpgradeLevel"], ordered_json({0, 0, 4, 0, 0}));
}

}  // namespace
}  // namespace vantry::test
