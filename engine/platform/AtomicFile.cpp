/*
 * Replaces, sets aside and cleans up files so that the old content survives a failed write. Write
 * resolves links, fills a temporary file beside the target, flushes it and renames it into place;
 * a failing step before that goes through Fail, which cleans up and logs. SetAside and
 * SweepStaleTemporaries resolve links the same way, so they act on the file and folder that Write
 * uses. The helpers report failure through errno, which callers read before making other calls.
 */
#include "engine/platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>  // rename, renameat2
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

// Owns one descriptor and closes it on every early return. Copying is disabled because two owners
// would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // close() can report a late write error (NFS, quotas), so the writer checks it.
    bool Close() {
        if (fd_ < 0) return true;
        int result = ::close(fd_);
        // Cleared even when close fails: Linux has released the number by then, and closing it
        // again could hit a file opened since by another thread.
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// write() may take only part of the data, so the loop drops what was accepted and goes on: if 4 of
// 10 bytes are written, the next call gets the remaining 6. An empty input succeeds at once.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view kTemporaryTag = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;  // mkostemp's XXXXXX

// Common exit for failed writes. It returns false so callers can return its result directly; an
// empty `temporary` means there is nothing to delete.
bool Fail(const std::string& path, const std::string& target, const char* step,
          const std::string& temporary) {
    // Saved first, because unlink and logging can overwrite errno before the message is built.
    int error = errno;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    Log::Error("could not write {}{} ({} failed: {}); the previous file is kept", path,
               target == path ? std::string() : " (a symbolic link to " + target + ")", step,
               std::strerror(error));
    return false;
}

// rename() that never replaces what is at `to`.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Some file systems lack the flag; fall back to a check, which leaves only a narrow race.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        // Gives the fallback the same error as the kernel's no-replace rename, which SetAside
        // needs to tell a taken name from a real failure. Because lstat does not follow links, a
        // dangling link also counts as taken.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Accepts just the names Write can produce. For the base "save.json" that is 9 + 5 + 6 = 20
// characters, such as "save.json.tmp-a1B2c3"; the exact length keeps out longer names that merely
// start alike.
bool IsTemporaryOf(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + kTemporaryTag.size() + kTemporaryLetters) return false;
    if (name.substr(0, base.size()) != base) return false;
    if (name.substr(base.size(), kTemporaryTag.size()) != kTemporaryTag) return false;
    for (char c : name.substr(base.size() + kTemporaryTag.size())) {
        const bool letter =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter) return false;
    }
    return true;
}

}  // namespace

std::string AtomicFile::FollowLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        // A missing path also ends the walk, so a link to a file that does not exist yet yields
        // that file's path and Write can create it.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current.string();
        std::error_code ec;
        fs::path target = fs::read_symlink(current, ec);
        if (ec) return current.string();
        // A relative target counts from the link's folder, not the working directory:
        // /home/a/s.json pointing to ../b/s.json becomes /home/b/s.json.
        if (target.is_relative()) target = current.parent_path() / target;
        current = target.lexically_normal();
    }
    return path;  // a loop: the write then fails on the link and says so
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    const std::string target = FollowLinks(path);
    if (struct stat st{}; ::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        errno = ELOOP;  // a loop of links: no file to replace, and the link is not ours to drop
        return Fail(path, target, "following its links", {});
    }
    // The temporary name extends the target's own path, so both lie in one folder and the rename
    // does not have to cross file systems.
    std::string name = target;
    name.append(kTemporaryTag);
    name.append(kTemporaryLetters, 'X');
    // mkostemp overwrites the X letters in place, so `name` holds the real path from here on.
    FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.Valid()) return Fail(path, target, "creating a temporary file", {});
    const std::string& temporary = name;

    if (!WriteAll(file.Get(), bytes)) return Fail(path, target, "write", temporary);
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on a file with missing content.
    if (::fsync(file.Get()) != 0) return Fail(path, target, "fsync", temporary);
    if (!file.Close()) return Fail(path, target, "close", temporary);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return Fail(path, target, "rename", temporary);
    }

#ifndef __EMSCRIPTEN__
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    // A bare file name has no parent part, so the working directory is the folder to flush.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid() || ::fsync(dir.Get()) != 0) {
        Log::Warning("wrote {} but could not fsync its folder: {}", path, std::strerror(errno));
    }
#endif
    // In a browser the folder is in memory; this is where the file becomes lasting.
    Storage::Persist();
    return true;
}

std::optional<std::string> AtomicFile::SetAside(const std::string& path, std::string_view tag,
                                                std::string* error) {
    auto rename = [tag](const std::string& from) -> std::optional<std::string> {
        for (int n = 1; n <= 9999; ++n) {
            std::string aside = from + "." + std::string(tag) + "-" + std::to_string(n);
            if (RenameNoReplace(from, aside)) return aside;
            // Only a taken name is worth another number; any other error would repeat for each
            // one. errno is left for the caller to report.
            if (errno != EEXIST) break;
        }
        return std::nullopt;
    };
    struct stat st {};
    // stat follows links, so this is true for a regular file and for a link that leads to one.
    // Otherwise the path itself is renamed.
    const bool file = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const std::string target = file ? FollowLinks(path) : path;
    std::optional<std::string> aside = rename(target);
    // A file that may not move where it is (a read-only place, /proc): its link goes instead.
    if (!aside && target != path) aside = rename(path);
    if (!aside && error) *error = std::strerror(errno);
    return aside;
}

int AtomicFile::SweepStaleTemporaries(const std::string& path, std::chrono::seconds minAge) {
    namespace fs = std::filesystem;
    // Write puts its temporaries beside the link's final target, so that is the folder to search.
    const fs::path target = FollowLinks(path);
    const std::string base = target.filename().string();
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, base)) continue;
        struct stat st {};
        // Links are not followed, so a link with a matching name is judged as a link and skipped
        // by the regular-file test below.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        // With a minimum age of 60 seconds, a file changed 45 seconds ago stays. A modification
        // time in the future gives a negative age and, for a minimum of zero or more, also stays.
        if (now - st.st_mtime < minAge.count()) continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) {
        Log::Info("removed {} temporary file(s) that interrupted writes of {} left behind", removed,
                  path);
    }
    return removed;
}

}  // namespace engine
