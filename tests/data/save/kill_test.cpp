#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>

#include <gtest/gtest.h>

#include "SaveTest.h"
#include "data/MoneyData.h"
#include "data/SaveFileFormat.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace vantry::test {
namespace {

using engine::Log::Level;
namespace fs = std::filesystem;

constexpr int kKills = 300;
constexpr const char* kCountKey = "killTestCount";

class KillTest : public SaveTest {
protected:
    // In a child process: earns a coin, saves, and stores the count in the settings too, again
    // and again, telling `report` each count that is on disk in both. Never returns.
    [[noreturn]] void SaveForever(int report) {
        engine::Log::SetConsoleLevel(Level::Error);
        for (int i = 0; i < 100000; ++i) {
            data.money->AddMoney(1);
            if (!Component().Save()) ::_exit(3);
            const int saved = data.money->Money();
            engine::Prefs::SetInt(kCountKey, saved);
            if (::write(report, &saved, sizeof saved) != sizeof saved) ::_exit(4);
        }
        ::_exit(0);
    }

    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const std::string& name : FolderEntries())
            if (name.find(".tmp-") != std::string::npos) found.push_back(name);
        return found;
    }
};

// kill -9 at random moments of a process that does nothing but save: the save file and the
// settings file on disk always load, and hold at least every coin a finished save reported.
TEST_F(KillTest, ASaveKilledAtAnyMomentAlwaysLoadsAndNeverLosesProgress) {
    Boot();
    Apply(Progress());
    ASSERT_TRUE(Component().Save());
    std::mt19937 random(20240501u);
    std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
    int onDisk = data.money->Money();
    int reported = 0;
    int killedMidSave = 0;
    int copyBefore = onDisk;
    int settingBefore = onDisk;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: " << status;
        int confirmed = onDisk;
        int bothWritten = settingBefore;
        for (int saved = 0; ::read(fds[0], &saved, sizeof saved) == sizeof saved;) {
            confirmed = bothWritten = saved;
            ++reported;
        }
        ::close(fds[0]);

        engine::LogCapture log;
        Component().Load();
        engine::Prefs::Reload();
        const int setting = engine::Prefs::GetInt(kCountKey, settingBefore);
        ASSERT_EQ(log.Count(Level::Error, ""), 0);
        ASSERT_EQ(log.Count(Level::Warning, ""), 0);
        const int loaded = data.money->Money();
        // The settings file, written after each save, is never damaged and never runs ahead.
        ASSERT_GE(setting, bothWritten);
        ASSERT_LE(setting, loaded);
        settingBefore = setting;
        // Every reported save is there; one more may have landed before its report.
        ASSERT_GE(loaded, confirmed);
        ASSERT_LE(loaded, confirmed + 1);
        ASSERT_GE(loaded, onDisk);
        if (loaded == confirmed + 1) ++killedMidSave;
        // The copy always loads too; it may lag the file (a kill between the two writes), never
        // run ahead of it, and never goes back.
        const int copy =
            SaveFileFormat::Read(ReadFile(LastGoodPath()).value())[3]["fields"]["gold"];
        ASSERT_LE(copy, loaded);
        ASSERT_GE(copy, copyBefore);
        copyBefore = copy;
        onDisk = loaded;
    }
    // What killed writes left behind is swept once it is stale.
    const std::vector<std::string> left = Temporaries();
    for (const std::string& name : left) {
        const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (DataDir() / name).c_str(), old, 0), 0);
    }
    Component().Load();
    engine::Prefs::Reload();
    EXPECT_TRUE(engine::Prefs::HasKey(kCountKey));
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    EXPECT_EQ(data.money->Money(), onDisk);
    std::cout << kKills << " kills, " << reported << " saves reported, " << killedMidSave
              << " kills after a rename before its report, " << left.size()
              << " temporary files left and swept\n";
}

}  // namespace
}  // namespace vantry::test
