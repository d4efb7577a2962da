#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "SaveTest.h"
#include "data/MoneyData.h"
#include "engine/platform/Log.h"
#include "support/ErrorLogCheck.h"

namespace vantry::test {
namespace {

using engine::Log::Level;
namespace fs = std::filesystem;

class UnreadableFileTest : public SaveTest {
protected:
    // A good file with some progress, and its last-good copy, as the game writes them.
    std::string GoodFile() {
        Apply(Progress());
        EXPECT_TRUE(Component().Save());
        return *ReadFile(SavePath());
    }
    std::string Unreadable(int n = 1) const { return Aside(SavePath(), "unreadable", n); }
};

// Everything a user's folder can hold in place of the save file that the game cannot read. None
// may hang the start, none is overwritten: each is moved aside as it is and the last-good copy
// takes its place.
TEST_F(UnreadableFileTest, WhatCannotBeReadIsMovedAsideAndTheLastGoodCopyLoads) {
    Boot();
    struct Case {
        const char* problem;
        std::function<void()> make;     // puts it in place of the save file
        std::function<bool()> isAside;  // it, unchanged, at Unreadable()
    };
    const std::vector<Case> cases = {
        {"it is a folder, not a file",
         [&] {
             fs::create_directory(SavePath());
             WriteFile(SavePath() + "/notes.txt", "mine");
         },
         [&] { return ReadFile(Unreadable() + "/notes.txt") == "mine"; }},
        {"it is a named pipe, not a file",
         [&] { ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0); },
         [&] { return fs::is_fifo(Unreadable()); }},
        {"it is a device, not a file (through a symbolic link to /dev/zero)",
         [&] { fs::create_symlink("/dev/zero", SavePath()); },
         [&] { return fs::read_symlink(Unreadable()) == "/dev/zero"; }},
        {"it is larger than the 4 MiB",
         [&] {
             WriteFile(SavePath(), "VNTRYSAV");
             fs::resize_file(SavePath(), 5u << 20);  // sparse
         },
         [&] { return fs::file_size(Unreadable()) == (5u << 20); }},
        {"read error: Input/output error",
         [&] { fs::create_symlink("/proc/self/mem", SavePath()); },
         // A link to a file moves that file, which /proc does not allow: the link goes instead.
         [&] { return fs::read_symlink(Unreadable()) == "/proc/self/mem"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        EmptyFolder();
        GoodFile();
        fs::remove(SavePath());
        c.make();
        Apply(Defaults());
        {
            ExpectErrorLog unreadable(c.problem);
            engine::LogCapture log;
            Component().Load();
            EXPECT_EQ(log.Count(Level::Error,
                                "the save file " + SavePath() + " cannot be read: " + c.problem),
                      1);
            EXPECT_EQ(log.Count(Level::Error, "it is kept as " + Unreadable()), 1);
            EXPECT_EQ(log.Count(Level::Warning, "loaded the last good copy"), 1);
        }
        EXPECT_EQ(Live(), Progress());
        EXPECT_EQ(Component().TakeLoadNotice(), SaveData::kRestoredNotice);
        EXPECT_TRUE(c.isAside());

        data.money->AddMoney(1);
        EXPECT_TRUE(Component().Save());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath())));
        EXPECT_EQ(StoredTree()[3]["fields"]["gold"], Progress().money + 1);
        EXPECT_TRUE(c.isAside());
    }
}

TEST_F(UnreadableFileTest, AFileWithoutReadPermissionIsMovedAsideNotOverwritten) {
    Boot();
    const std::string good = GoodFile();
    std::string other = good;
    other[30] ^= 0x40;  // what the locked file holds: any bytes at all
    WriteFile(SavePath(), other);
    fs::permissions(SavePath(), fs::perms::none);
    Apply(Defaults());
    ExpectErrorLog locked("Permission denied");
    engine::LogCapture log;
    if (::geteuid() == 0) {
        // Root reads any mode: load as "nobody", who owns the folder and the files.
        for (const std::string& p : {DataDir().Path(), SavePath(), LastGoodPath()})
            ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::seteuid(65534), 0);
        Component().Load();
        ASSERT_EQ(::seteuid(0), 0);
    } else {
        Component().Load();
    }
    EXPECT_EQ(log.Count(Level::Error, "the save file " + SavePath() +
                                          " cannot be read: Permission denied; it is kept as " +
                                          Unreadable()),
              1);
    EXPECT_EQ(Live(), Progress());
    EXPECT_TRUE(Component().Save());
    fs::permissions(Unreadable(), fs::perms::owner_read);
    EXPECT_EQ(ReadFile(Unreadable()), other);
    EXPECT_EQ(ReadFile(SavePath()), good);
}

TEST_F(UnreadableFileTest, AFileThatCanNeitherBeReadNorMovedIsNeverReplaced) {
    // Too large to be a save, and every name it could be moved to is taken: it stays exactly
    // where and what it is.
    Boot();
    GoodFile();
    WriteFile(SavePath(), "not a save");
    fs::resize_file(SavePath(), 5u << 20);
    for (int n = 1; n <= 9999; ++n)
        WriteFile(Unreadable(n), "");
    Apply(Defaults());
    {
        ExpectErrorLog stays("could not be moved aside");
        engine::LogCapture log;
        Component().Load();
        EXPECT_EQ(log.Count(Level::Error,
                            "could not be moved aside (File exists) and is left as "
                            "it is"),
                  1);
    }
    EXPECT_EQ(Live(), Progress());
    // Saves go to the copy alone, which the next start loads.
    data.money->AddMoney(5);
    {
        ExpectErrorLog notReplaced("not replacing the save file");
        engine::LogCapture log;
        EXPECT_FALSE(Component().Save());
        EXPECT_EQ(log.Count(Level::Error, "not replacing the save file " + SavePath()), 1);
    }
    EXPECT_EQ(fs::file_size(SavePath()), 5u << 20);
    Apply(Defaults());
    {
        ExpectErrorLog stays("could not be moved aside");
        Component().Load();
    }
    EXPECT_EQ(data.money->Money(), Progress().money + 5);
    // Once a name is free again, it moves and saves go to their place.
    fs::remove(Unreadable(7));
    EXPECT_TRUE(Component().Save());
    EXPECT_EQ(fs::file_size(Unreadable(7)), 5u << 20);
    EXPECT_EQ(StoredTree()[3]["fields"]["gold"], Progress().money + 5);
}

TEST_F(UnreadableFileTest, ASaveKeptElsewhereThroughALinkStaysThere) {
    TempDir elsewhere;
    const std::string target = elsewhere / "my-save.dat";
    fs::create_symlink(target, SavePath());
    // First start: the link leads nowhere yet. Said, not replaced; the first save makes it.
    {
        engine::LogCapture log;
        Boot();
        EXPECT_EQ(log.Count(Level::Warning, "is a symbolic link to " + target +
                                                ", which does not exist; the next save makes it"),
                  1);
        EXPECT_EQ(log.Count(Level::Error, ""), 0);
    }
    EXPECT_EQ(Live(), Defaults());
    EXPECT_EQ(Component().TakeLoadNotice(), "");
    Apply(Progress());
    ASSERT_TRUE(Component().Save());
    EXPECT_TRUE(fs::is_symlink(SavePath()));
    EXPECT_EQ(fs::read_symlink(SavePath()), target);
    // Later starts read through it; every save replaces the file it leads to.
    Apply(Defaults());
    Component().Load();
    EXPECT_EQ(Live(), Progress());
    data.money->AddMoney(1);
    ASSERT_TRUE(Component().Save());
    EXPECT_TRUE(fs::is_symlink(SavePath()));
    EXPECT_EQ(ReadFile(target), ReadFile(LastGoodPath()));

    // Damage on the far side is moved aside there; the link stays for the next save.
    WriteFile(target, "garbage");
    {
        ExpectErrorLog damaged("is damaged");
        Component().Load();
    }
    EXPECT_EQ(ReadFile(target + ".damaged-1"), "garbage");
    EXPECT_EQ(data.money->Money(), Progress().money + 1);
    ASSERT_TRUE(Component().Save());
    EXPECT_TRUE(fs::is_symlink(SavePath()));
    EXPECT_TRUE(fs::is_regular_file(target));

    // Clearing the data deletes the save, not the link to it.
    Component().ClearData();
    EXPECT_TRUE(fs::is_symlink(SavePath()));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(LastGoodPath()));
}

TEST_F(UnreadableFileTest, ALinkIntoAMissingFolderIsKeptAndSavesFailSayingSo) {
    TempDir elsewhere;
    const std::string target = elsewhere / "unplugged/save.dat";  // a drive not mounted
    Boot();
    const std::string good = GoodFile();
    fs::remove(SavePath());
    fs::create_symlink(target, SavePath());
    Apply(Defaults());
    Component().Load();
    EXPECT_EQ(Live(), Progress());  // from the copy
    ExpectErrorLog failed("could not write " + SavePath());
    engine::LogCapture log;
    EXPECT_FALSE(Component().Save());
    EXPECT_EQ(log.Count(Level::Error,
                        "could not write " + SavePath() + " (a symbolic link to " + target + ")"),
              1);
    EXPECT_EQ(fs::read_symlink(SavePath()), target);
    EXPECT_EQ(ReadFile(LastGoodPath()), good);
}

TEST_F(UnreadableFileTest, StaleTemporariesOfInterruptedSavesAreSweptAtStart) {
    const std::string left = SavePath() + ".tmp-Ab12Cd";
    const std::string leftCopy = LastGoodPath() + ".tmp-xY9z0Q";
    const std::string fresh = SavePath() + ".tmp-Fr35h1";
    for (const std::string& p : {left, leftCopy, fresh})
        WriteFile(p, "half a save");
    for (const std::string& p : {left, leftCopy}) {
        const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), old, 0), 0);
    }
    engine::LogCapture log;
    Boot();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(leftCopy));
    EXPECT_TRUE(fs::exists(fresh));  // a writer may still be at work on it
    EXPECT_EQ(log.Count(Level::Info, "removed 1 temporary file(s)"), 2);
}

}  // namespace
}  // namespace vantry::test
