/*
 * Runs the engine's guarded file access against real files: reading with a size cap, replacing a
 * file in one step, setting a bad file aside, and sweeping leftover temporaries. Each test fills
 * its own temporary folder with links, pipes, folders or aged files, calls the engine, then checks
 * both the returned result and what is left on disk. Symbolic links recur throughout: a write or a
 * set-aside through a link to a file acts on that file and leaves the link in place. The tests
 * share no files, so they can run in any order.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"
#include "support/ErrorLogCheck.h"
#include "support/TestFiles.h"

namespace vantry::test {
namespace {

using engine::FileContent;
using Outcome = engine::FileContent::Outcome;
namespace AtomicFile = engine::AtomicFile;
namespace fs = std::filesystem;

// Sets a file's (or a link's own) modification time `seconds` into the past.
void Age(const std::string& path, int seconds) {
    timespec times[2];
    // One reading of the clock serves both access and modification time.
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - seconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    // Without AT_SYMLINK_NOFOLLOW, ageing a link would age the file behind it and leave the link
    // itself fresh. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Every kind of entry is made first under a short name; the table then pairs that name with the
// expected outcome and part of the message.
TEST(ReadRegularFile, ReadsFilesAndRefusesEverythingElseWithoutBlocking) {
    TempDir dir;
    WriteFile(dir / "plain", "bytes");
    fs::create_symlink(dir / "plain", dir / "link");
    fs::create_symlink(dir / "gone", dir / "dangling");
    fs::create_directory(dir / "folder");
    // No process holds the write end, so a plain blocking open for reading would hang here
    // forever.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // This device never runs out of bytes. It has to be refused for its type, not after reading up
    // to the limit.
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(dir / "pipe", dir / "to-pipe");
    { std::ofstream big(dir / "big"); }
    // One byte over the limit of 1000 passed below, the smallest size that must be refused.
    fs::resize_file(dir / "big", 1001);                 // sparse: costs no disk
    // Address zero is not mapped, so the first read gives EIO, although stat shows an ordinary
    // file. Checks of type and size alone would let it through.
    fs::create_symlink("/proc/self/mem", dir / "eio");  // a regular file whose read fails

    struct Case {
        const char* name;
        Outcome outcome;
        // A fragment of the message is enough, since the temporary folder's name differs between
        // runs.
        const char* problem;
    };
    const Case cases[] = {
        {"plain", Outcome::Read, ""},
        {"link", Outcome::Read, ""},
        {"absent", Outcome::Missing, "it does not exist"},
        {"dangling", Outcome::DanglingLink, "is a symbolic link to "},
        {"folder", Outcome::NotAFile, "it is a folder, not a file"},
        {"pipe", Outcome::NotAFile, "it is a named pipe, not a file"},
        {"to-pipe", Outcome::NotAFile, "it is a named pipe, not a file (through a symbolic link"},
        {"zero", Outcome::NotAFile,
         "it is a device, not a file (through a symbolic link to "
         "/dev/zero)"},
        {"big", Outcome::TooLarge, "larger than the 1000 bytes"},
        {"eio", Outcome::Unreadable, "read error: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileContent file = engine::ReadRegularFile(dir / c.name, 1000);
        EXPECT_EQ(file.outcome, c.outcome);
        EXPECT_NE(file.problem.find(c.problem), std::string::npos) << file.problem;
        EXPECT_EQ(file.bytes, c.outcome == Outcome::Read ? "bytes" : "");
    }
}

// Mode bits bind even the owner of a file, but not root, so the check needs an ordinary user in
// either branch.
TEST(ReadRegularFile, AFileWithoutPermissionIsUnreadable) {
    if (::geteuid() == 0) {
        // Root reads any mode; the same check runs as "nobody" in a folder of its own.
        TempDir dir;
        WriteFile(dir / "locked", "x");
        fs::permissions(dir / "locked", fs::perms::none);
        // The folder must be open to that user as well. Otherwise the open could fail at the
        // folder with the same "Permission denied", and the file's own mode would go untested.
        ASSERT_EQ(::chown(dir.Path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown((dir / "locked").c_str(), 65534, 65534), 0);
        // Only the effective id changes. The real id stays root, which is what allows the way back
        // two lines below.
        ASSERT_EQ(::seteuid(65534), 0);
        const FileContent file = engine::ReadRegularFile(dir / "locked", 1000);
        // Root is taken back before the checks, so a failing one cannot leave later tests running
        // as the other user.
        ASSERT_EQ(::seteuid(0), 0);
        EXPECT_EQ(file.outcome, Outcome::Unreadable);
        EXPECT_EQ(file.problem, "Permission denied");
    } else {
        TempDir dir;
        WriteFile(dir / "locked", "x");
        fs::permissions(dir / "locked", fs::perms::none);
        const FileContent file = engine::ReadRegularFile(dir / "locked", 1000);
        EXPECT_EQ(file.outcome, Outcome::Unreadable);
        EXPECT_EQ(file.problem, "Permission denied");
    }
}

// Covers four kinds of link: a chain to an existing file, one to a missing file, one into a
// missing folder, and a loop.
TEST(AtomicFileLinks, AWriteThroughALinkReplacesItsTargetAndKeepsTheLink) {
    TempDir dir;
    TempDir elsewhere;
    WriteFile(elsewhere / "save", "old");
    fs::create_symlink(elsewhere / "save", dir / "relative-hop");
    fs::create_symlink("relative-hop", dir / "save");  // a link to a link, relative
    // Two hops are followed: "save" to "relative-hop", then on to the file elsewhere. The relative
    // target counts from the folder of the link, not from the current folder.
    EXPECT_EQ(AtomicFile::FollowLinks(dir / "save"), elsewhere / "save");
    ASSERT_TRUE(AtomicFile::Write(dir / "save", "new"));
    // Renaming a new file straight onto this path would have replaced the link with a regular
    // file.
    EXPECT_TRUE(fs::is_symlink(dir / "save"));
    EXPECT_EQ(ReadFile(elsewhere / "save"), "new");

    // A link to a missing file gets its target made; one into a missing folder fails, logged
    // with both names, and stays as it is.
    fs::create_symlink(elsewhere / "later", dir / "dangling");
    ASSERT_TRUE(AtomicFile::Write(dir / "dangling", "made"));
    EXPECT_EQ(ReadFile(elsewhere / "later"), "made");
    fs::create_symlink(elsewhere / "no-folder/x", dir / "nowhere");
    ExpectErrorLog nowhere("could not write " + (dir / "nowhere"));
    engine::LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(dir / "nowhere", "lost"));
    EXPECT_EQ(log.Count(engine::Log::Level::Error, "could not write " + (dir / "nowhere") +
                                                       " (a symbolic link to " +
                                                       (elsewhere / "no-folder/x") + ")"),
              1);
    EXPECT_TRUE(fs::is_symlink(dir / "nowhere"));

    // A loop of links is written to nowhere.
    fs::create_symlink(dir / "loop-b", dir / "loop-a");
    fs::create_symlink(dir / "loop-a", dir / "loop-b");
    ExpectErrorLog loop("Too many levels of symbolic links");
    EXPECT_FALSE(AtomicFile::Write(dir / "loop-a", "x"));
}

// Copies are numbered from 1 and take the first free number, so repeated damage never costs an
// older copy.
TEST(AtomicFileSetAside, NeverReplacesAnEarlierCopy) {
    TempDir dir;
    for (int n = 1; n <= 3; ++n) {
        // The last round moved the file away, so the name is free and this makes a new file.
        WriteFile(dir / "save", "damage " + std::to_string(n));
        const auto aside = AtomicFile::SetAside(dir / "save", "damaged");
        ASSERT_TRUE(aside);
        EXPECT_EQ(*aside, dir / ("save.damaged-" + std::to_string(n)));
        EXPECT_FALSE(fs::exists(dir / "save"));
    }
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(ReadFile(dir / ("save.damaged-" + std::to_string(n))),
                  "damage " + std::to_string(n));
    // A gap left by the user is filled; the others stay.
    fs::remove(dir / "save.damaged-2");
    WriteFile(dir / "save", "damage 4");
    // With 1 and 3 taken, the answer is 2, not the next higher number 4.
    EXPECT_EQ(AtomicFile::SetAside(dir / "save", "damaged"), dir / "save.damaged-2");
    EXPECT_EQ(ReadFile(dir / "save.damaged-3"), "damage 3");

    // Folders and links to devices move themselves; through a link to a file, that file moves.
    fs::create_directory(dir / "folder");
    WriteFile(dir / "folder/inside", "kept");
    // Each label has its own numbering next to the original, so this starts at 1.
    EXPECT_EQ(AtomicFile::SetAside(dir / "folder", "unreadable"), dir / "folder.unreadable-1");
    EXPECT_EQ(ReadFile(dir / "folder.unreadable-1/inside"), "kept");
    fs::create_symlink("/dev/zero", dir / "zero");
    EXPECT_EQ(AtomicFile::SetAside(dir / "zero", "unreadable"), dir / "zero.unreadable-1");
    // The link was moved as a link and still names the device.
    EXPECT_EQ(fs::read_symlink(dir / "zero.unreadable-1"), "/dev/zero");
    TempDir elsewhere;
    WriteFile(elsewhere / "real", "bad");
    fs::create_symlink(elsewhere / "real", dir / "linked");
    // The copy lands in the folder of the real file and takes its name "real", not the name of the
    // link. "linked" stays behind and now leads nowhere.
    EXPECT_EQ(AtomicFile::SetAside(dir / "linked", "damaged"), elsewhere / "real.damaged-1");
    EXPECT_TRUE(fs::is_symlink(dir / "linked"));
    EXPECT_EQ(ReadFile(elsewhere / "real.damaged-1"), "bad");

    std::string error;
    // On failure the result is empty and the system's reason comes back through the optional last
    // argument.
    EXPECT_FALSE(AtomicFile::SetAside(dir / "absent", "damaged", &error));
    EXPECT_EQ(error, "No such file or directory");
}

// To be swept, an entry must have the right name, be old enough and be a regular file. The entries
// each fail at most one of these, so a dropped condition shows up by name.
TEST(AtomicFileSweep, RemovesOnlyStaleTemporariesOfThatFile) {
    TempDir dir;
    const std::string save = dir / "save.dat";
    WriteFile(save, "the save");
    struct Entry {
        const char* name;
        bool stale;
        bool swept;
    };
    // The suffixes that are swept have six letters or digits. "toolong" has seven, and "ab_c12"
    // has six characters but one is an underscore.
    const Entry entries[] = {
        {"save.dat.tmp-AbC123", true, true},   {"save.dat.tmp-zzzzzz", true, true},
        {"save.dat.tmp-Fresh1", false, false},  // a writer may be at work on it
        {"save.dat.tmp-toolong", true, false},  // not a name the writer makes
        {"save.dat.tmp-ab_c12", true, false},  {"other.dat.tmp-abcdef", true, false},
        {"save.dat.last-good", true, false},
    };
    for (const Entry& e : entries) {
        WriteFile(dir / e.name, "x");
        // An hour is well past the ten minutes given to the sweep; the others keep the time they
        // were just written.
        if (e.stale) Age(dir / e.name, 3600);
    }
    // "link01" fits the six-character pattern and the link is old, so only its type saves it. The
    // folder below is spared for the same reason.
    fs::create_symlink(save, dir / "save.dat.tmp-link01");  // links are never ours
    Age(dir / "save.dat.tmp-link01", 3600);
    fs::create_directory(dir / "save.dat.tmp-folder");
    Age(dir / "save.dat.tmp-folder", 3600);

    engine::LogCapture log;
    EXPECT_EQ(AtomicFile::SweepStaleTemporaries(save, std::chrono::minutes(10)), 2);
    EXPECT_EQ(log.Count(engine::Log::Level::Info, "removed 2 temporary file(s)"), 1);
    for (const Entry& e : entries)
        EXPECT_EQ(fs::exists(dir / e.name), !e.swept) << e.name;
    EXPECT_TRUE(fs::is_symlink(dir / "save.dat.tmp-link01"));
    EXPECT_TRUE(fs::is_directory(dir / "save.dat.tmp-folder"));
    EXPECT_EQ(ReadFile(save), "the save");
    // A second sweep finds nothing: the fresh temporary is still younger than ten minutes.
    EXPECT_EQ(AtomicFile::SweepStaleTemporaries(save, std::chrono::minutes(10)), 0);
}

// Writes through a link leave their temporaries beside the target, so the sweep has to look there
// and not in the folder of the link.
TEST(AtomicFileSweep, FollowsTheFileThroughItsLink) {
    TempDir dir;
    TempDir elsewhere;
    WriteFile(elsewhere / "save", "s");
    fs::create_symlink(elsewhere / "save", dir / "save");
    WriteFile(elsewhere / "save.tmp-a1b2c3", "left by a killed write");
    Age(elsewhere / "save.tmp-a1b2c3", 3600);
    EXPECT_EQ(AtomicFile::SweepStaleTemporaries(dir / "save", std::chrono::minutes(10)), 1);
    EXPECT_FALSE(fs::exists(elsewhere / "save.tmp-a1b2c3"));
}

}  // namespace
}  // namespace vantry::test
