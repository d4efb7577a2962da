/*
 * Feeds the save component broken, foreign, edited or missing files and makes its writes fail,
 * then checks the live state, the log, the player's notice and the files left on disk. Most cases
 * start from a good file written by a real save, change its bytes or its record tree, and load it
 * over a different live state. Damage leads to the last good copy or, without one, to a new game,
 * and the damaged bytes are kept under a numbered name. Files that are merely older, newer or out
 * of range load with adjusted values. The closing cases cover saves that cannot be written.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "SaveTest.h"
#include "data/MoneyData.h"
#include "data/SaveFileFormat.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelData.h"
#include "menu/customization/CustomizationData.h"
#include "support/ErrorLogCheck.h"

namespace vantry::test {
namespace {

using engine::Log::Level;
using nlohmann::ordered_json;
namespace fs = std::filesystem;

class DamagedFileTest : public SaveTest {
protected:
    // A good file with some progress, as the game writes it.
    std::string GoodFile() {
        // Live state is replaced here too, so a test that wants to see a load work must apply
        // something else after this call.
        Apply(Progress());
        Component().Save();
        return *ReadFile(SavePath());
    }

    // Puts `bytes` in place of the save file, with no last-good copy beside it, and loads it over
    // some progress; checks what every damaged file must give: one Error naming the file and
    // `problem`, the defaults and a notice for the player, the damaged file moved aside
    // unchanged, and (unless `quick`) a game that goes on and saves without touching that copy.
    void ExpectDamaged(const std::string& bytes, const std::string& problem, bool quick = false) {
        // Emptying the folder also removes what an earlier case set aside, so the copy of this
        // case gets number 1 again.
        EmptyFolder();
        WriteFile(SavePath(), bytes);
        // Live progress differs from the defaults, so a load that left the state alone would fail
        // the comparison below.
        Apply(Progress());
        {
            // The guards and the capture end with this block, so they cover the load and not the
            // later frames and save.
            ExpectErrorLog damaged(problem);
            ExpectErrorLog fresh("no usable save file is left");
            engine::LogCapture log;
            Component().Load();
            EXPECT_EQ(log.Count(Level::Error, "the save file " + SavePath() + " is damaged"), 1);
            EXPECT_EQ(log.Count(Level::Error, problem), 1) << "no error mentions: " << problem;
            EXPECT_EQ(log.Count(Level::Error, "it is kept as " + Aside(SavePath(), "damaged", 1)),
                      1);
            EXPECT_TRUE(log.Contains("Load File: " + SavePath()));
        }
        EXPECT_EQ(Live(), Defaults());
        EXPECT_EQ(Component().TakeLoadNotice(), SaveData::kStartedAfreshNotice);
        EXPECT_FALSE(fs::exists(SavePath()));
        EXPECT_EQ(ReadFile(Aside(SavePath(), "damaged", 1)), bytes);
        // The bit-flip test comes through here once per byte of the file, so it skips the frames
        // and the extra save.
        if (quick) return;

        StepFrames(2);
        EXPECT_TRUE(Component().Save());
        // Reading the new file back shows that the save after the damage produced a whole,
        // parsable file.
        EXPECT_NO_THROW(StoredTree());
        EXPECT_EQ(ReadFile(Aside(SavePath(), "damaged", 1)), bytes);
    }

    // `edit` applied to the tree of a good file, written back as a well-formed file.
    std::string EditedFile(const std::function<void(ordered_json&)>& edit) {
        // Called for its side effect: it writes the file that StoredTree reads on the next line.
        // Swapping the two would edit whatever an earlier case left behind. Writing the tree again
        // gives it a matching header, so the load gets past the envelope checks and fails on the
        // content.
        GoodFile();
        ordered_json tree = StoredTree();
        edit(tree);
        return SaveFileFormat::Write(tree);
    }
};

TEST_F(DamagedFileTest, EmptyCutShortOrForeignFilesGiveTheDefaults) {
    Boot();
    const std::string good = GoodFile();
    std::string wrongMagic = good;
    // The replacement is as long as the tag, 8 bytes, so the later header fields keep their
    // offsets.
    wrongMagic.replace(0, 8, "NOTASAVE");
    std::string nextVersion = good;
    // Byte 8 is the low byte of the version, stored least significant byte first, so the version
    // reads as 2 instead of 1.
    nextVersion[8] = 2;
    struct Case {
        std::string bytes;
        std::string problem;
    };
    // The header takes 20 bytes: tag 0 to 7, version 8 to 11, payload size 12 to 15, checksum 16
    // to 19. A 19-byte file is therefore reported by its length, while 20 bytes hold a whole
    // header and 0 bytes of payload. Length is checked before the tag: the 11 bytes of the JSON
    // text count as cut short, but 300 zero bytes are long enough to fail on the tag.
    const std::vector<Case> cases = {
        {"", "the file is empty"},
        {good.substr(0, 1), "cut short: 1 bytes"},
        {good.substr(0, 19), "cut short: 19 bytes"},
        {good.substr(0, 20), "cut short: 0 of"},
        {good.substr(0, good.size() / 2), "cut short"},
        {good.substr(0, good.size() - 1), "cut short"},
        {good + "x", "1 stray bytes"},
        {wrongMagic, "wrong magic tag"},
        {nextVersion, "format version 2"},
        {std::string(300, '\0'), "wrong magic tag"},
        {"{\"gold\": 5}", "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem + " / " + std::to_string(c.bytes.size()) + " bytes");
        ExpectDamaged(c.bytes, c.problem);
    }
}

TEST_F(DamagedFileTest, EveryFlippedBitIsNoticed) {
    Boot();
    const std::string good = GoodFile();
    for (std::size_t i = 0; i < good.size(); ++i) {
        SCOPED_TRACE("byte " + std::to_string(i));
        std::string flipped = good;
        // One bit is flipped per byte, and its position moves along with the offset: byte 0 loses
        // or gains bit 0, byte 9 bit 1, byte 20 bit 4.
        flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
        // The expected message follows the header field that was hit. From byte 16 on, either the
        // stored checksum or the payload it covers has changed, and both show up as a checksum
        // mismatch. A CRC-32 catches every single-bit change.
        const char* problem = i < 8    ? "wrong magic tag"
                              : i < 12 ? "format version"
                              : i < 16 ? "payload bytes"
                                       : "checksum";
        ExpectDamaged(flipped, problem, /*quick=*/true);
        // One bad offset is enough to report; going on would repeat much the same failure for the
        // rest of the file.
        if (HasFailure()) break;
    }
}

TEST_F(DamagedFileTest, WellFormedFilesWithTheWrongContentGiveTheDefaults) {
    Boot();
    struct Case {
        const char* problem;
        std::function<void(ordered_json&)> edit;
    };
    // The indices follow the record order of a good file: 0 upgrades, 1 customization, 2 levels, 3
    // money. A record pushed to the end therefore becomes number 4. The messages carry the same
    // zero-based numbers, so reordering the records means changing both the edits and the texts.
    const std::vector<Case> cases = {
        {"not a record list",
         [](ordered_json& t) {
             // The nested braces build an object with the key gold, not a list, which is what
             // makes the top level wrong.
             t = {{"gold", 5}};
         }},
        {"record 2 has a type this build does not know: 'Quillmarsh.Data.Levels.LevelSaveDataV2'",
         [](ordered_json& t) { t[2]["type"] = "Quillmarsh.Data.Levels.LevelSaveDataV2"; }},
        {"record 3 is not a typed record", [](ordered_json& t) { t[3] = 5; }},
        {"the record 'Quillmarsh.Data.MoneySaveData' is missing",
         [](ordered_json& t) { t.erase(3); }},
        {"record 4 repeats the record 'Quillmarsh.Data.UpgradeSaveData'",
         [](ordered_json& t) { t.push_back(t[0]); }},
        {"record 3 (Quillmarsh.Data.MoneySaveData): field 'gold' must be a 32-bit whole number",
         [](ordered_json& t) { t[3]["fields"]["gold"] = "lots"; }},
        {"field 'gold' must be a 32-bit whole number",
         [](ordered_json& t) { t[3]["fields"]["gold"] = 1ll << 40; }},
        {"field 'gold' is missing", [](ordered_json& t) { t[3]["fields"].erase("gold"); }},
        {"record 3 (Quillmarsh.Data.MoneySaveData) has no field list",
         [](ordered_json& t) { t[3].erase("fields"); }},
        {"field 'currentUpgradeLevel' entry 1 must be a 32-bit whole number",
         [](ordered_json& t) { t[0]["fields"]["currentUpgradeLevel"][1] = 2.5; }},
        {"field 'boughtSkins' entry 0 must be true or false",
         [](ordered_json& t) { t[1]["fields"]["boughtSkins"][0] = 1; }},
        {"field 'openedLevels' must be a list of true/false flags",
         [](ordered_json& t) { t[2]["fields"]["openedLevels"] = true; }},
        {"field 'phenotype': field 'ears' is missing",
         [](ordered_json& t) { t[1]["fields"]["phenotype"]["fields"].erase("ears"); }},
        {"field 'phenotype' holds a 'Quillmarsh.Data.MoneySaveData' where a "
         "'Quillmarsh.Menu.Customization.CustomizationData+Phenotype' belongs",
         [](ordered_json& t) { t[1]["fields"]["phenotype"] = t[3]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // EditedFile saves a fresh good file for each case, so the edits do not pile up.
        ExpectDamaged(EditedFile(c.edit), c.problem);
    }
}

TEST_F(DamagedFileTest, APayloadThatIsNotCborGivesTheDefaults) {
    Boot();
    // A correct header around bytes no CBOR reader should take.
    auto enveloped = [](const std::string& payload) {
        // Builds the header by hand in the order tag, version, payload size, checksum, followed by
        // the payload.
        std::string bytes = "VNTRYSAV";
        // Writes the low byte first, so a size of 300 becomes the bytes 2C 01 00 00.
        auto put = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        put(1);
        put(static_cast<std::uint32_t>(payload.size()));
        // The checksum is the real one for this payload; with a wrong one the load would stop
        // there and not reach the CBOR reader.
        put(SaveFileFormat::Crc32(payload));
        return bytes + payload;
    };
    struct Case {
        std::string payload;
        const char* problem;
    };
    // With a limit of 32 levels, 33 nested arrays are the smallest depth that must be refused. The
    // 200000 levels show that the refusal comes before the depth can exhaust the stack.
    const std::vector<Case> cases = {
        {"\xbf\x61", "not valid CBOR"},  // an unfinished map
        // Arrays in arrays far past any record: read without recursing that deep.
        {std::string(200000, '\x81') + "\x01", "nests deeper than 32 levels"},
        {std::string(33, '\x81') + "\x01", "nests deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        ExpectDamaged(enveloped(c.payload), c.problem);
    }
}

TEST_F(DamagedFileTest, FieldsThisBuildDoesNotKnowAreIgnored) {
    Boot();
    // Adds a key that the money record does not have, in an otherwise good file.
    const std::string bytes = EditedFile([](ordered_json& t) { t[3]["fields"]["gems"] = 9; });
    WriteFile(SavePath(), bytes);
    // Building the file left the progress in the live state; without this reset the comparison
    // would hold even if nothing were loaded.
    Apply(Defaults());
    engine::LogCapture log;
    Component().Load();
    EXPECT_EQ(Live(), Progress());
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
}

TEST_F(DamagedFileTest, ShorterListsGiveTheMissingEntriesTheirFirstRunValues) {
    // A file from a build with smaller catalogues.
    Boot();
    // The lambda runs before WriteTree, so the good file is saved and read first and then replaced
    // by the edited tree.
    WriteTree([&] {
        GoodFile();
        ordered_json t = StoredTree();
        t[0]["fields"]["currentUpgradeLevel"] = {1, 5};
        // With no stored skins the first one still counts as bought, since that is its first-run
        // value.
        t[1]["fields"]["boughtSkins"] = ordered_json::array();
        // The tusk fields of the file are the hats of the live state, here and in the worn index.
        t[1]["fields"]["boughtTusks"] = {false, true};
        // Two flags are stored for four missions. The mission at index 1 is completed, so the one
        // at index 2 opens; index 3 follows an uncompleted one and stays locked.
        t[2]["fields"]["openedLevels"] = {true, true};
        t[2]["fields"]["completedLevels"] = {true, true};
        return t;
    }());
    Apply(Defaults());
    Component().Load();
    LiveState expected = Progress();
    // The two stored levels stay, and the three upgrades without an entry start at 0.
    expected.upgradeLevels = {1, 5, 0, 0, 0};
    expected.skinsBought = {true, false, false};
    expected.hatsBought = {false, true, false, false};
    // Missions past the stored ones are locked, except the one after a completed mission.
    expected.opened = {true, true, true, false};
    expected.completed = {true, true, false, false};
    EXPECT_EQ(Live(), expected);
}

TEST_F(DamagedFileTest, LongerListsAndWornItemsPastTheCataloguesAreCutBack) {
    // A file from a build with larger catalogues.
    Boot();
    WriteTree([&] {
        GoodFile();
        ordered_json t = StoredTree();
        // The first five levels and the first three skins match Progress(), so dropping the extra
        // entries leaves just the worn items to differ in the expected state.
        t[0]["fields"]["currentUpgradeLevel"] = {1, 5, 0, 2, 3, 4, 4};
        t[1]["fields"]["boughtSkins"] = {true, false, true, true, true};
        // Index 4 points at a skin the file lists as bought, but this catalogue ends at index 2,
        // so the first skin is worn instead.
        t[1]["fields"]["skinCurrentIndex"] = 4;
        // A negative index is out of range as well and falls back to the first hat.
        t[1]["fields"]["tuskCurrentIndex"] = -1;
        return t;
    }());
    Apply(Defaults());
    engine::LogCapture log;
    Component().Load();
    LiveState expected = Progress();
    expected.skinWorn = 0;
    expected.hatWorn = 0;
    EXPECT_EQ(Live(), expected);
    // A worn item out of range gives one warning that names the field and the value. It does not
    // make the file damaged, so there is no error.
    EXPECT_EQ(log.Count(Level::Warning, "skinCurrentIndex 4"), 1);
    EXPECT_EQ(log.Count(Level::Warning, "tuskCurrentIndex -1"), 1);
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
}

TEST_F(DamagedFileTest, ADamagedFileFallsBackToTheLastGoodCopyAndIsKept) {
    Boot();
    const std::string good = GoodFile();
    // A successful save leaves the copy byte for byte equal to the file. The rest of the test
    // relies on it, hence the ASSERT.
    ASSERT_EQ(ReadFile(LastGoodPath()), good);
    std::string damaged = good;
    // Changes one bit in the payload, three bytes from the end. Length and header stay as they
    // were, so the checksum has to notice it.
    damaged[good.size() - 3] ^= 0x10;
    WriteFile(SavePath(), damaged);
    Apply(Defaults());
    {
        ExpectErrorLog damaged("is damaged");
        engine::LogCapture log;
        Component().Load();
        EXPECT_EQ(log.Count(Level::Error, "the save file " + SavePath() + " is damaged"), 1);
        EXPECT_EQ(log.Count(Level::Warning,
                            "loaded the last good copy of the save file, " + LastGoodPath()),
                  1);
        EXPECT_EQ(log.Count(Level::Error, "no usable save file"), 0);
    }
    EXPECT_EQ(Live(), Progress());
    // The player is told once.
    EXPECT_EQ(Component().TakeLoadNotice(), SaveData::kRestoredNotice);
    EXPECT_EQ(Component().TakeLoadNotice(), "");
    EXPECT_EQ(ReadFile(Aside(SavePath(), "damaged", 1)), damaged);
    // The load reads the copy where it lies and does not write it back as the save file; that
    // waits for the next save.
    EXPECT_FALSE(fs::exists(SavePath()));
    // The game never loses it before the next save either: a crash now restores the copy again.
    Component().Load();
    EXPECT_EQ(Live(), Progress());
    EXPECT_TRUE(Component().Save());
    // The restored state is the one first saved, and saving it again gives the same bytes.
    EXPECT_EQ(ReadFile(SavePath()), good);
    EXPECT_EQ(ReadFile(Aside(SavePath(), "damaged", 1)), damaged);
}

TEST_F(DamagedFileTest, ASecondDamageKeepsTheFirstCopyToo) {
    Boot();
    GoodFile();
    std::vector<std::string> damaged;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("damage " + std::to_string(round + 1));
        // A play between the damages: coins earned and saved.
        data.money->AddMoney(10);
        // This save must also refresh the last good copy, or the load below would bring back a
        // state without the coins just earned.
        ASSERT_TRUE(Component().Save());
        const LiveState played = Live();
        std::string bytes = *ReadFile(SavePath());
        // Offsets 25, 26 and 27 lie past the 20-byte header, so the payload is hit at a different
        // place each round.
        bytes[25 + round] ^= 0x01;
        WriteFile(SavePath(), bytes);
        damaged.push_back(bytes);
        {
            ExpectErrorLog kept("is damaged");
            Component().Load();
        }
        EXPECT_EQ(Live(), played);
        // Looks again at the copies of earlier rounds: the first damage is number 1, the second
        // number 2, and a later one must not overwrite them.
        for (std::size_t n = 0; n < damaged.size(); ++n) {
            EXPECT_EQ(ReadFile(Aside(SavePath(), "damaged", static_cast<int>(n) + 1)), damaged[n]);
        }
    }
}

TEST_F(DamagedFileTest, WhenTheCopyIsDamagedTooANewGameStartsAndBothAreKept) {
    Boot();
    const std::string good = GoodFile();
    const std::string cut = good.substr(0, good.size() / 2);
    // The two files are damaged in different ways, one cut in half and one empty, so their errors
    // can be told apart.
    WriteFile(SavePath(), cut);
    WriteFile(LastGoodPath(), "");
    Apply(Progress());
    {
        ExpectErrorLog file("the save file " + SavePath() + " is damaged");
        ExpectErrorLog copy("the last good copy " + LastGoodPath() + " is damaged");
        ExpectErrorLog fresh("no usable save file is left");
        engine::LogCapture log;
        Component().Load();
        EXPECT_EQ(log.Count(Level::Error, "the save file " + SavePath() + " is damaged"), 1);
        EXPECT_EQ(log.Count(Level::Error, "the last good copy " + LastGoodPath() +
                                              " is damaged: the file is empty"),
                  1);
        EXPECT_EQ(log.Count(Level::Error, "no usable save file is left in " + DataDir().Path()), 1);
    }
    EXPECT_EQ(Live(), Defaults());
    EXPECT_EQ(Component().TakeLoadNotice(), SaveData::kStartedAfreshNotice);
    EXPECT_EQ(ReadFile(Aside(SavePath(), "damaged", 1)), cut);
    // The copy is set aside under its own name, with a numbering separate from the save file's.
    EXPECT_EQ(ReadFile(Aside(LastGoodPath(), "damaged", 1)), "");
    // One save of the new game puts back both the file and a matching copy.
    EXPECT_TRUE(Component().Save());
    EXPECT_EQ(ReadFile(LastGoodPath()), ReadFile(SavePath()));
}

TEST_F(DamagedFileTest, AMissingFileBesideItsCopyLoadsTheCopy) {
    Boot();
    GoodFile();
    fs::remove(SavePath());
    Apply(Defaults());
    engine::LogCapture log;
    Component().Load();
    EXPECT_EQ(Live(), Progress());
    // A missing file is a warning, not an error, as there is nothing damaged to set aside. The
    // player still gets the notice about a restored game.
    EXPECT_EQ(log.Count(Level::Warning, "the save file " + SavePath() + " is missing"), 1);
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
    EXPECT_EQ(Component().TakeLoadNotice(), SaveData::kRestoredNotice);
}

TEST_F(DamagedFileTest, UpgradeLevelsPastTheCatalogueAreBroughtIntoRange) {
    Boot();
    ordered_json t = [&] {
        GoodFile();
        return StoredTree();
    }();
    // INT_MAX still fits a 32-bit field, so the file counts as well-formed and the level is
    // clamped; a larger number would be refused as damage.
    t[0]["fields"]["currentUpgradeLevel"] = {99, -3, 2, INT_MAX, 4};
    WriteTree(t);
    engine::LogCapture log;
    Component().Load();
    LiveState expected = Progress();
    expected.upgradeLevels = {5, 0, 2, 4, 3};  // the maxima are 5, 5, 5, 4, 3
    EXPECT_EQ(Live(), expected);
    EXPECT_EQ(log.Count(Level::Warning, "upgrade 'lifeUpgradeName' at level 99, outside 0 to 5"),
              1);
    // 99, -3, INT_MAX and the last 4 are out of range and give one warning each; the 2 is within
    // its limit and gives none.
    EXPECT_EQ(log.Count(Level::Warning, "outside 0 to"), 4);
}

TEST_F(DamagedFileTest, EntriesPastTheCataloguesAreKeptInEverySave) {
    // A file from a build that knew more missions, skins, hats and upgrades: this build plays on
    // what it knows and keeps the rest for a build that knows it again.
    Boot();
    ordered_json t = [&] {
        GoodFile();
        return StoredTree();
    }();
    // The catalogues hold 5 upgrades, 3 skins and 4 missions, so the file has two entries too many
    // in each of these lists.
    t[0]["fields"]["currentUpgradeLevel"] = {1, 5, 0, 2, 3, 4, 4};
    t[1]["fields"]["boughtSkins"] = {true, false, true, false, true};
    t[2]["fields"]["openedLevels"] = {true, true, true, false, true, true};
    t[2]["fields"]["completedLevels"] = {true, true, false, false, true, false};
    t[2]["fields"]["collectedWeaponFragments"] = {0, 0, 0, 0, 0, 0};
    WriteTree(t);
    Component().Load();
    // Progress on the known entries changes; the unknown ones ride along, save after save.
    (*data.levels)[2]->completed = true;
    (*data.levels)[3]->opened = true;
    data.customization->skins[1].bought = true;
    // The second round saves a state that came from the first round's file, which shows that the
    // extra entries survive a whole save and load and not just one save.
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(Component().Save());
        const ordered_json stored = StoredTree();
        EXPECT_EQ(stored[0]["fields"]["currentUpgradeLevel"], ordered_json({1, 5, 0, 2, 3, 4, 4}));
        // Index 1 now shows the skin bought above, while indices 3 and 4 lie past the catalogue
        // and come back as loaded.
        EXPECT_EQ(stored[1]["fields"]["boughtSkins"],
                  ordered_json({true, true, true, false, true}));
        EXPECT_EQ(stored[2]["fields"]["openedLevels"],
                  ordered_json({true, true, true, true, true, true}));
        EXPECT_EQ(stored[2]["fields"]["completedLevels"],
                  ordered_json({true, true, true, false, true, false}));
        EXPECT_EQ(stored[2]["fields"]["collectedWeaponFragments"].size(), 6u);
        Component().Load();
    }
    // A new game forgets them.
    Component().ClearData();
    // ClearData must drop the remembered entries as well, or the new game's file would still list
    // six missions.
    ASSERT_TRUE(Component().Save());
    EXPECT_EQ(StoredTree()[2]["fields"]["openedLevels"].size(), std::size_t{kMissions});
}

// What a failed write must do, however it fails: keep the previous file, log an Error naming
// it, leave no temporary file behind, keep the live state, and succeed once writes work again.
void ExpectFailedSaveKeepsTheOldFile(SaveData& save, MoneyData& money, const std::string& path,
                                     const std::function<void()>& makeWritesFail,
                                     const std::function<void()>& restore) {
    // A normal save first gives a known file and copy to compare with after the failure.
    save.Save();
    const auto before = ReadFile(path);
    const auto copyBefore = ReadFile(path + ".last-good");
    // The new amount makes the bytes to be written differ from those on disk, so an overwritten
    // file cannot pass for a kept one.
    money.SetMoney(777);
    makeWritesFail();
    {
        ExpectErrorLog kept("previous file is kept");
        engine::LogCapture log;
        save.Save();
        // Writes work again before the checks, so the failing condition does not reach what the
        // checks read or print.
        restore();
        EXPECT_EQ(log.Count(Level::Error, path), 1);
        EXPECT_EQ(log.Count(Level::Error, "previous file is kept"), 1);
    }
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(ReadFile(path + ".last-good"), copyBefore);  // the copy still matches the file
    EXPECT_EQ(money.Money(), 777);
    // This save should store the 777; the callers check the file and the copy afterwards.
    save.Save();
}

TEST_F(DamagedFileTest, AnUnwritableFolderKeepsTheOldFile) {
    Boot();
    Apply(Progress());
    // Root writes into read-only folders, so as root the write runs as "nobody" instead.
    const bool root = ::geteuid() == 0;
    ExpectFailedSaveKeepsTheOldFile(
        Component(), *data.money, SavePath(),
        [&] {
            // Permissions change while the process still has its own user, because after the
            // switch it would no longer own the folder. The second lambda goes the other way
            // round: back to root first, then the permissions.
            fs::permissions(DataDir().Path(), fs::perms::owner_read | fs::perms::owner_exec);
            if (root) {
                // Just the effective user changes; the real one stays root, which is what allows
                // the switch back. A failed ASSERT leaves this lambda, not the whole test.
                ASSERT_EQ(::seteuid(65534), 0);
            }
        },
        [&] {
            if (root) {
                ASSERT_EQ(::seteuid(0), 0);
            }
            fs::permissions(DataDir().Path(), fs::perms::owner_all);
        });
    EXPECT_EQ(StoredTree()[3]["fields"]["gold"], 777);
    EXPECT_EQ(ReadFile(LastGoodPath()), ReadFile(SavePath()));
    // No third entry may remain, such as a temporary file from the failed write.
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"Vantry_game.dat", "Vantry_game.dat.last-good"}));
}

TEST_F(DamagedFileTest, AFullDiskKeepsTheOldFile) {
    Boot();
    Apply(Progress());
    // A file-size limit makes every write past its first bytes fail, as a full disk does, and
    // holds for root too.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ExpectFailedSaveKeepsTheOldFile(
        Component(), *data.money, SavePath(),
        [&] {
            rlimit tiny = old;
            // Lowers the soft limit alone. The hard limit stays, so the old value can be set again
            // without special rights.
            tiny.rlim_cur = 4;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        },
        [&] { ::setrlimit(RLIMIT_FSIZE, &old); });
    // Put back after the limit has been lifted, so no write in between can raise the signal with
    // its default effect.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(StoredTree()[3]["fields"]["gold"], 777);
    EXPECT_EQ(ReadFile(LastGoodPath()), ReadFile(SavePath()));
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"Vantry_game.dat", "Vantry_game.dat.last-good"}));
}

}  // namespace
}  // namespace vantry::test
