#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/SaveFileFormat.h"
#include "engine/platform/AssetFiles.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

namespace vantry::test {
namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

// The real `vantry` executable, started as a player or a script would, on data folders
// prepared the way users' folders go wrong.
class GameFilesRunTest : public ::testing::Test {
protected:
    // VANTRY_UNDER_TEST runs the same checks against another build of the game.
    ProgramRun Vantry(std::vector<std::string> args) {
        const char* other = std::getenv("VANTRY_UNDER_TEST");
        args.insert(args.begin(), other ? other : VANTRY_EXECUTABLE);
        return RunProgram(args);
    }
    ProgramRun Headless(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir", dir.Path()};
        args.insert(args.end(), more.begin(), more.end());
        return Vantry(args);
    }
    std::string SavePath() const { return dir / "Vantry_game.dat"; }
    ordered_json Stored() const {
        return SaveFileFormat::Read(ReadFile(SavePath()).value())[3]["fields"];
    }

    // A save with 4321 coins and the first mission won, and its last-good copy, as a player's
    // earlier runs left them.
    void PlayedBefore() {
        ASSERT_EQ(Headless().status, 0);
        ordered_json tree = SaveFileFormat::Read(*ReadFile(SavePath()));
        tree[3]["fields"]["gold"] = 4321;
        tree[2]["fields"]["completedLevels"][0] = true;
        tree[2]["fields"]["openedLevels"][1] = true;
        WriteFile(SavePath(), SaveFileFormat::Write(tree));
        WriteFile(SavePath() + ".last-good", SaveFileFormat::Write(tree));
    }

    TempDir dir;
};

TEST_F(GameFilesRunTest, StartingReadsTheSaveOnce) {
    // Straight into a mission too, where the mission scene brings its own data object.
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"--mission", "1"}}) {
        SCOPED_TRACE(more.empty() ? "menu" : "mission 1");
        WriteFile(SavePath(), "garbage");
        fs::remove(SavePath() + ".damaged-1");
        const ProgramRun run = Headless(more);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Count(run.err, "Load File: " + SavePath()), 1) << run.err;
        EXPECT_EQ(Count(run.err, "is damaged"), 1) << run.err;
    }
}

TEST_F(GameFilesRunTest, WhatGoesWrongWithTheSaveFileNeverCostsTheProgress) {
    struct Case {
        const char* name;
        std::function<void(const std::string& save)> spoil;
        const char* logged;
        const char* aside;  // where the spoilt file is kept, or empty
    };
    const std::vector<Case> cases = {
        {"damaged", [](const std::string& s) { WriteFile(s, "VNTRYSAV garbage"); },
         "is damaged: the file is cut short", "Vantry_game.dat.damaged-1"},
        {"flipped bit",
         [](const std::string& s) {
             std::string bytes = *ReadFile(s);
             bytes[bytes.size() / 2] ^= 0x04;
             WriteFile(s, bytes);
         },
         "is damaged: the file is damaged: checksum", "Vantry_game.dat.damaged-1"},
        {"folder", [](const std::string& s) { fs::remove(s), fs::create_directory(s); },
         "cannot be read: it is a folder, not a file", "Vantry_game.dat.unreadable-1"},
        {"named pipe", [](const std::string& s) { fs::remove(s), ::mkfifo(s.c_str(), 0600); },
         "cannot be read: it is a named pipe", "Vantry_game.dat.unreadable-1"},
        {"link to /dev/zero",
         [](const std::string& s) { fs::remove(s), fs::create_symlink("/dev/zero", s); },
         "cannot be read: it is a device", "Vantry_game.dat.unreadable-1"},
        {"deleted", [](const std::string& s) { fs::remove(s); }, "is missing; loaded the last good",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir.Path()))
            fs::remove_all(e.path());
        PlayedBefore();
        c.spoil(SavePath());
        const ProgramRun run = Headless();
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Count(run.err, c.logged), 1) << run.err;
        EXPECT_EQ(Count(run.err, "loaded the last good copy"), 1) << run.err;
        // The run quit with a save of the restored progress, in its own place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath())));
        EXPECT_EQ(Stored()["gold"], 4321);
        if (*c.aside) {
            EXPECT_TRUE(fs::exists(fs::symlink_status(dir / c.aside)));
        }
    }
}

TEST_F(GameFilesRunTest, UnusableFoldersOnTheCommandLineExitWithStatusTwo) {
    WriteFile(dir / "a-file", "x");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "3", "--data-dir", dir / "a-file"},
         "--data-dir {dir}/a-file is a file, not a folder"},
        {{"--headless", "--frames", "3", "--data-dir", dir / "a-file/below"},
         "--data-dir {dir}/a-file/below cannot be made"},
        {{"--headless", "--frames", "3", "--data-dir", dir / "d", "--assets", dir / "missing"},
         "--assets {dir}/missing: there is no such folder"},
        {{"--headless", "--frames", "3", "--data-dir", dir / "d", "--assets", dir / "a-file"},
         "--assets {dir}/a-file is a file, not a folder"},
    };
    for (const Case& c : cases) {
        std::string message = c.message;
        message.replace(message.find("{dir}"), 5, dir.Path());
        SCOPED_TRACE(message);
        const ProgramRun run = Vantry(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(Count(run.err, "vantry: " + message), 1) << run.err;
        EXPECT_EQ(ReadFile(dir / "a-file"), "x");
    }
    // A folder that does not exist yet is made.
    const ProgramRun run = Vantry({"--headless", "--frames", "3", "--data-dir", dir / "new/one"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir / "new/one/Vantry_game.dat"));
}

TEST_F(GameFilesRunTest, ABadCatalogueIsRefusedNamingItsFileMissionAndField) {
    TempDir assets;
    for (const std::string& path : engine::AssetFiles::List("")) {
        fs::create_directories(fs::path(assets / path).parent_path());
        WriteFile(assets / path, *engine::AssetFiles::Read(path));
    }
    const std::string catalogue = assets / "missions/catalogue.json";
    const std::string good = *ReadFile(catalogue);
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"negative reward",
         [&] {
             ordered_json c = ordered_json::parse(good);
             c["missions"][2]["reward"] = -1000000;
             WriteFile(catalogue, c.dump());
         },
         "missions/catalogue.json: mission 2 'coins-1': field 'reward' must not be negative "
         "(-1000000)"},
        {"reward past 32 bits",
         [&] {
             ordered_json c = ordered_json::parse(good);
             c["missions"][1]["reward"] = 1ll << 40;
             WriteFile(catalogue, c.dump());
         },
         "mission 1 'cars-1': field 'reward' must lie between 0 and 2147483647 (1099511627776)"},
        {"folder",
         [&] {
             fs::remove(catalogue);
             fs::create_directory(catalogue);
         },
         "mission catalogue 'missions/catalogue.json' cannot be read: " + catalogue +
             ": it is a folder, not a file"},
        {"named pipe",
         [&] {
             fs::remove_all(catalogue);
             ::mkfifo(catalogue.c_str(), 0600);
         },
         "mission catalogue 'missions/catalogue.json' cannot be read: " + catalogue +
             ": it is a named pipe, not a file"},
        {"link to /dev/zero",
         [&] {
             fs::remove_all(catalogue);
             fs::create_symlink("/dev/zero", catalogue);
         },
         "mission catalogue 'missions/catalogue.json' cannot be read: " + catalogue +
             ": it is a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(catalogue);
        WriteFile(catalogue, good);
        c.spoil();
        const ProgramRun run = Headless({"--assets", assets.Path()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Count(run.err, c.logged), 1) << run.err;
        EXPECT_EQ(Count(run.err, "vantry: the game's data could not be loaded"), 1) << run.err;
    }
}

}  // namespace
}  // namespace vantry::test
