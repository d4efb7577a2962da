/*
 * Checks the settings store, which keeps its values in memory and writes every change to
 * prefs.json at once. Reload makes the next access read the file again, and this is how the tests
 * tell stored values from remembered ones. Bad files are put in place by hand, and the store has
 * to log them, move them aside and carry on. Failed writes are provoked with folder rights and a
 * file-size limit; these are process or folder settings that must be undone before the checks. The
 * data folder comes from the base fixture.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "support/ErrorLogCheck.h"
#include "support/TestFiles.h"

namespace vantry::test {
namespace {

using engine::Log::Level;
namespace Prefs = engine::Prefs;
using nlohmann::json;
namespace fs = std::filesystem;

class PrefsTest : public DataDirTest {
protected:
    // A missing file gives null, which is not equal to an empty object. The check after DeleteAll
    // therefore also proves that the file is still there.
    json FileContent() const {
        auto text = ReadFile(PrefsFile());
        return text ? json::parse(*text) : json();
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            names.push_back(e.path().filename().string());
        }
        // A directory is listed in no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PrefsTest, ValuesSurviveAReloadFromDisk) {
    Prefs::SetInt("indQual", 1);
    Prefs::SetInt("GDPR_Consent_Given", -7);
    Prefs::SetString("sndState", "Off");
    Prefs::SetString("freePrize", "2024-05-01T10:00:00+03:00");
    // Quotes, a line break and letters outside ASCII all have to survive the escaping in JSON.
    Prefs::SetString("greeting", "Вкл \"quoted\"\n");

    Prefs::Reload();

    // The defaults passed here differ from the stored values, so a lost value cannot pass
    // unnoticed.
    EXPECT_EQ(Prefs::GetInt("indQual", 2), 1);
    EXPECT_EQ(Prefs::GetInt("GDPR_Consent_Given", 0), -7);
    EXPECT_EQ(Prefs::GetString("sndState", "On"), "Off");
    EXPECT_EQ(Prefs::GetString("freePrize"), "2024-05-01T10:00:00+03:00");
    EXPECT_EQ(Prefs::GetString("greeting"), "Вкл \"quoted\"\n");
    EXPECT_FALSE(Prefs::HasKey("absent"));
    EXPECT_EQ(Prefs::GetInt("absent", 42), 42);
    EXPECT_EQ(Prefs::GetString("absent", "fallback"), "fallback");
}

// No Reload is called: the store has to notice by itself that the data folder changed, both on the
// way out and on the way back.
TEST_F(PrefsTest, FollowsTheDataFolder) {
    Prefs::SetInt("where", 1);
    {
        TempDir other;
        engine::Paths::SetDataDirOverride(other.Path());
        EXPECT_FALSE(Prefs::HasKey("where"));
        Prefs::SetInt("where", 2);
        EXPECT_EQ(Prefs::FilePath(), other / "prefs.json");
        engine::Paths::SetDataDirOverride(dir.Path());
    }
    EXPECT_EQ(Prefs::GetInt("where", 0), 1);
}

TEST_F(PrefsTest, EveryChangeIsWrittenThrough) {
    struct Step {
        std::function<void()> change;
        json fileAfter;
    };
    // The steps build on each other, so each expected file is the sum of all changes so far.
    // Setting "a" to a text replaces the number instead of adding a second entry.
    const std::vector<Step> steps = {
        {[] { Prefs::SetInt("a", 1); }, {{"a", 1}}},
        {[] { Prefs::SetString("b", "x"); }, {{"a", 1}, {"b", "x"}}},
        {[] { Prefs::SetInt("a", 3); }, {{"a", 3}, {"b", "x"}}},
        {[] { Prefs::SetString("a", "now text"); }, {{"a", "now text"}, {"b", "x"}}},
        {[] { Prefs::DeleteKey("a"); }, {{"b", "x"}}},
        {[] { Prefs::DeleteKey("never there"); }, {{"b", "x"}}},
        {[] { Prefs::DeleteAll(); }, json::object()},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        EXPECT_EQ(FileContent(), steps[i].fileAfter) << "after step " << i;
    }
    // The temporary files of the writes are gone.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, ADamagedFileReadsAsEmptyIsLoggedAndKept) {
    // The second and third are valid JSON, but not an object, and so count as damage too.
    const std::vector<std::string> damaged = {"{\"a\": 1", "[1, 2]", "\"text\"", "", "\x01\xff"};
    int n = 0;
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        // The earlier copies stay in the folder, so each round has to get the next number.
        const std::string aside = PrefsFile() + ".damaged-" + std::to_string(++n);
        WriteFile(PrefsFile(), content);
        Prefs::Reload();

        // The capture starts after Reload and still sees the warning, because the file is read
        // only at the first access, here HasKey.
        engine::LogCapture log;
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(log.Count(Level::Warning, PrefsFile() + " is damaged"), 1);
        EXPECT_EQ(ReadFile(aside), content);

        Prefs::SetInt("a", 5);
        EXPECT_EQ(FileContent(), json({{"a", 5}}));
        EXPECT_EQ(ReadFile(aside), content);  // every earlier copy stays too
    }
    EXPECT_EQ(ReadFile(PrefsFile() + ".damaged-1"), damaged[0]);
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsSetAsideNotReplaced) {
    struct Case {
        const char* problem;
        std::function<void()> make;
        // Tells whether the entry set aside is still the original one. It is asked twice, before
        // and after the next write.
        std::function<bool()> asideIsIt;
    };
    // The number stays 1 in every case because the loop removes the previous copy first.
    const std::string aside = PrefsFile() + ".unreadable-1";
    const std::vector<Case> cases = {
        {"it is a folder, not a file",
         [&] {
             fs::create_directory(PrefsFile());
             WriteFile(PrefsFile() + "/mine", "kept");
         },
         [&] { return ReadFile(aside + "/mine") == "kept"; }},
        {"it is a named pipe, not a file",
         [&] { ASSERT_EQ(::mkfifo(PrefsFile().c_str(), 0600), 0); },
         [&] { return fs::is_fifo(aside); }},
        {"it is a device, not a file", [&] { fs::create_symlink("/dev/zero", PrefsFile()); },
         [&] { return fs::read_symlink(aside) == "/dev/zero"; }},
        {"it is larger than the 1 MiB",
         [&] {
             WriteFile(PrefsFile(), "{}");
             // 2 << 20 is 2097152 bytes, twice the limit of 1 MiB. The added part is a hole, so it
             // takes hardly any disk space.
             fs::resize_file(PrefsFile(), 2 << 20);
         },
         [&] { return fs::file_size(aside) == (2u << 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // From the second case on, a regular file written by the last SetInt is in the way.
        // remove_all deletes a link itself and does not follow it to the device.
        fs::remove_all(PrefsFile());
        fs::remove_all(aside);
        c.make();
        Prefs::Reload();
        {
            engine::LogCapture log;
            EXPECT_FALSE(Prefs::HasKey("GDPR_Consent_Given"));  // read, and returns at once
            EXPECT_EQ(log.Count(Level::Warning, PrefsFile() + " cannot be read: " + c.problem), 1);
        }
        EXPECT_TRUE(c.asideIsIt());
        // The old entry has left the name free, so this write creates a regular file.
        Prefs::SetInt("GDPR_Consent_Given", 1);
        EXPECT_EQ(FileContent(), json({{"GDPR_Consent_Given", 1}}));
        EXPECT_TRUE(c.asideIsIt());
    }
}

// The nesting is 100000 levels against a limit of 32. One setting stands before the deep value and
// one after it, so the reader may neither give up nor stop there.
TEST_F(PrefsTest, DeepNestingIsDroppedAndTheConsentAnswerKept) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string text =
        R"({"GDPR_Consent_Given": 1, "deep": )" + deep + R"(, "sndState": "Off"})";
    WriteFile(PrefsFile(), text);
    Prefs::Reload();
    {
        engine::LogCapture log;
        EXPECT_EQ(Prefs::GetInt("GDPR_Consent_Given", 0), 1);
        EXPECT_EQ(log.Count(Level::Warning, "nests deeper than 32 levels"), 1);
    }
    EXPECT_EQ(Prefs::GetString("sndState"), "Off");
    // The copy holds the full original text, including the part that was dropped.
    EXPECT_EQ(ReadFile(PrefsFile() + ".damaged-1"), text);
    // Written back at once, and again with every change, without the values past the limit.
    EXPECT_EQ(FileContent()["GDPR_Consent_Given"], 1);
    Prefs::SetInt("indQual", 2);
    // Reading again from disk shows that the shortened file is valid and no longer trips the
    // limit.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("GDPR_Consent_Given", 0), 1);
    EXPECT_EQ(Prefs::GetInt("indQual", 0), 2);
}

TEST_F(PrefsTest, SettingsKeptElsewhereThroughALinkStayThere) {
    TempDir elsewhere;
    // The target does not exist yet, so the store starts out with a link that leads nowhere.
    fs::create_symlink(elsewhere / "prefs.json", PrefsFile());
    Prefs::Reload();
    {
        engine::LogCapture log;
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(log.Count(Level::Warning, "is a symbolic link to " + (elsewhere / "prefs.json")),
                  1);
    }
    // The write creates the target in the other folder and leaves the link alone.
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(fs::is_symlink(PrefsFile()));
    EXPECT_EQ(json::parse(*ReadFile(elsewhere / "prefs.json")), json({{"a", 1}}));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a", 0), 1);
}

// 9999999999 is beyond the largest 32-bit int, 2147483647. Cut down to 32 bits it would read as
// 1410065407, so the default has to be returned instead.
TEST_F(PrefsTest, ATypeMismatchReadsAsTheDefault) {
    WriteFile(PrefsFile(), R"({"int": 5, "text": "5", "float": 5.5, "whole float": 5.0,
        "too big": 9999999999, "negative": -3, "list": [1], "flag": true})");
    Prefs::Reload();

    struct Case {
        const char* key;
        int asInt;
        const char* asString;
    };
    const Case cases[] = {
        {"int", 5, "default"},          {"text", -1, "5"},          {"float", -1, "default"},
        {"whole float", -1, "default"}, {"too big", -1, "default"}, {"negative", -3, "default"},
        {"list", -1, "default"},        {"flag", -1, "default"},
    };
    for (const Case& c : cases) {
        // The key counts as present even where neither getter can use its value.
        EXPECT_TRUE(Prefs::HasKey(c.key)) << c.key;
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(Prefs::GetString(c.key, "default"), c.asString) << c.key;
    }
    // 5.0 compares equal to 5 as JSON, yet it is not an integer: setting 5 must store one.
    Prefs::SetInt("whole float", 5);
    EXPECT_EQ(Prefs::GetInt("whole float", -1), 5);
    // Comparing with 5 would prove nothing, since 5.0 is equal to it; only the stored type tells
    // them apart.
    EXPECT_TRUE(FileContent()["whole float"].is_number_integer());
}

// What a failed write must do, however it fails: keep the old file, log, leave no temporary
// file, keep the change in memory and write it with the next change.
void ExpectFailedWriteKeepsTheOldFile(const std::string& prefsFile,
                                      const std::function<void()>& makeWritesFail,
                                      const std::function<void()>& restore) {
    // A good write first, so that there is an old file to keep.
    Prefs::SetInt("a", 1);
    const auto before = ReadFile(prefsFile);
    makeWritesFail();
    {
        vantry::test::ExpectErrorLog kept("previous file is kept");
        engine::LogCapture log;
        Prefs::SetInt("a", 2);
        // Undone before the checks, because they read files and the next write has to succeed.
        restore();
        EXPECT_EQ(log.Count(Level::Error, prefsFile), 1);
    }
    EXPECT_EQ(ReadFile(prefsFile), before);
    EXPECT_EQ(Prefs::GetInt("a", 0), 2);

    Prefs::SetInt("a", 2);  // same value, but the file is behind: written now
    EXPECT_EQ(json::parse(*ReadFile(prefsFile)), json({{"a", 2}}));
}

TEST_F(PrefsTest, AnUnwritableFolderKeepsTheOldFile) {
    // Root writes into read-only folders, so as root the write runs as "nobody" instead.
    const bool root = ::geteuid() == 0;
    ExpectFailedWriteKeepsTheOldFile(
        PrefsFile(),
        [&] {
            // The owner can still read and enter the folder, but no temporary file can be created
            // in it. The rights are changed before the switch of user, who could not change them.
            fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
            if (root) {
                ASSERT_EQ(::seteuid(65534), 0);
            }
        },
        [&] {
            if (root) {
                // Root has to be back before the rights of the folder can be restored.
                ASSERT_EQ(::seteuid(0), 0);
            }
            fs::permissions(dir.Path(), fs::perms::owner_all);
        });
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, AFullDiskKeepsTheOldFile) {
    // A file-size limit makes every write past its first bytes fail, as a full disk does, and
    // holds for root too.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process. Once it is ignored, a write past the limit returns
    // an error that the store can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ExpectFailedWriteKeepsTheOldFile(
        PrefsFile(),
        [&] {
            rlimit tiny = old;
            // Even the smallest settings text here is longer than 4 bytes. Only the soft limit is
            // lowered, so it can be raised again without special rights.
            tiny.rlim_cur = 4;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        },
        [&] { ::setrlimit(RLIMIT_FSIZE, &old); });
    std::signal(SIGXFSZ, oldHandler);
    // The temporary file that was cut off at the limit must not stay behind.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"});
}

}  // namespace
}  // namespace vantry::test
