/*
 * Checks which folders the game uses for its data and its settings, and that asking for a path
 * also creates the folder. The XDG variables decide, with HOME as the fallback, unless an override
 * puts both in one place. All variables point into a temporary folder, so the user's real home is
 * not touched. The override is global: the tests that set it clear it again, and the first test
 * relies on finding none.
 */
#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "support/ErrorLogCheck.h"
#include "support/TestFiles.h"

namespace vantry::test {
namespace {

namespace Paths = engine::Paths;
namespace fs = std::filesystem;

TEST(Paths, FollowTheXdgVariablesOrHome) {
    TempDir root;
    struct Case {
        const char* what;
        // No value means that the variable is not set at all, which is a separate case from one
        // set to an empty text.
        std::optional<std::string> dataHome, configHome;
        std::string data, config;
    };
    const Case cases[] = {
        {"set", root / "data", root / "config", root / "data/vantry", root / "config/vantry"},
        {"unset", std::nullopt, std::nullopt, root / "home/.local/share/vantry",
         root / "home/.config/vantry"},
        {"empty", "", "", root / "home/.local/share/vantry", root / "home/.config/vantry"},
        {"relative, which XDG says to ignore", "rel/data", "rel/config",
         root / "home/.local/share/vantry", root / "home/.config/vantry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case and released at the end of each pass, so no case sees the
        // variables of another.
        ScopedEnv home("HOME", root / "home");
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(Paths::PersistentDataPath(), c.data);
        EXPECT_EQ(Paths::ConfigPath(), c.config);
        // Nothing in the test made this folder; the call for the path did.
        EXPECT_TRUE(fs::is_directory(c.data));
        EXPECT_TRUE(fs::is_directory(c.config));
    }
}

TEST(Paths, TheDataDirOverridePutsBothInOneFolder) {
    TempDir root;
    ScopedEnv data("XDG_DATA_HOME", root / "data");
    ScopedEnv config("XDG_CONFIG_HOME", root / "config");
    ScopedEnv home("HOME", root / "home");

    // The slash at the end is dropped, so paths built from the result do not get two.
    Paths::SetDataDirOverride(root / "portable/dir/");
    EXPECT_EQ(Paths::PersistentDataPath(), root / "portable/dir");
    EXPECT_EQ(Paths::ConfigPath(), root / "portable/dir");
    EXPECT_TRUE(fs::is_directory(root / "portable/dir"));

    // A relative folder is fixed against the current folder when set.
    const fs::path previous = fs::current_path();
    fs::current_path(root.Path());
    Paths::SetDataDirOverride("relative");
    // Moved back before the path is read. If it were resolved only on use, it would come out under
    // the previous folder.
    fs::current_path(previous);
    EXPECT_EQ(Paths::PersistentDataPath(), root / "relative");

    Paths::SetDataDirOverride({});
    EXPECT_EQ(Paths::PersistentDataPath(), root / "data/vantry");
    // With both XDG variables set, the fallback folders are not even created.
    EXPECT_FALSE(fs::exists(root / "home"));
}

TEST(Paths, AFolderThatCannotBeMadeIsLoggedOnce) {
    TempDir root;
    WriteFile(root / "in-the-way", "a file, not a folder");
    // The parent is a regular file, so creating the folder fails for root as well.
    Paths::SetDataDirOverride(root / "in-the-way/sub");
    vantry::test::ExpectErrorLog logged("in-the-way/sub");
    engine::LogCapture log;
    EXPECT_EQ(Paths::PersistentDataPath(), root / "in-the-way/sub");
    // The second call meets the same failure and still returns the path, but adds no second log
    // entry.
    EXPECT_EQ(Paths::ConfigPath(), root / "in-the-way/sub");
    Paths::SetDataDirOverride({});
    EXPECT_EQ(log.Count(engine::Log::Level::Error, root / "in-the-way/sub"), 1);
}

}  // namespace
}  // namespace vantry::test
