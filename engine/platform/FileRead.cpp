/*
 * Reads a whole regular file into memory with POSIX calls, up to a size the caller sets. The path
 * is examined before it is opened, so that a link can be reported with its target and other kinds
 * of file refused. The same check then runs on the open descriptor, whose status describes the
 * file actually being read. Reading goes on to end of file, with the size from fstat serving only
 * to choose the first buffer.
 */
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

std::string Size(std::size_t bytes) {
    // The shift rounds down, so 1572864 bytes are written as 1 MiB.
    if (bytes >= (std::size_t{1} << 20)) return fmt::format("{} MiB", bytes >> 20);
    return fmt::format("{} bytes", bytes);
}

FileContent Fail(FileContent::Outcome outcome, std::string problem) {
    FileContent result;
    result.outcome = outcome;
    result.problem = std::move(problem);
    return result;
}

FileContent TooLarge(std::size_t maxBytes) {
    return Fail(FileContent::Outcome::TooLarge,
                fmt::format("it is larger than the {} such a file may have", Size(maxBytes)));
}

// Why a file with status `st` is not read, or nothing when it may be.
std::optional<FileContent> Refuse(const struct stat& st, std::size_t maxBytes,
                                  std::string_view through) {
    if (!S_ISREG(st.st_mode))
        return Fail(FileContent::Outcome::NotAFile, KindOf(st.st_mode) + std::string(through));
    // A file of exactly maxBytes passes; the first size refused is maxBytes + 1.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return TooLarge(maxBytes);
    return std::nullopt;
}

// Owns one file descriptor and closes it on every way out of ReadRegularFile. A negative number,
// from a failed open, is left alone. Copying is deleted because two owners would close the same
// number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileContent ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    using Outcome = FileContent::Outcome;
    struct stat st {};
    // lstat describes a link itself rather than its target, which is how a dangling link is told
    // from a missing path.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Fail(Outcome::Missing, "it does not exist");
        return Fail(Outcome::Unreadable, std::strerror(errno));
    }
    std::string through;
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        // readlink writes no terminating zero, so the string is built from the returned length.
        // The target serves only for messages, and "?" stands in when it cannot be read.
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        const std::string to = n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
        // Overwrites st with the target's status, so that Refuse judges the file behind the link.
        if (::stat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                return Fail(Outcome::DanglingLink,
                            fmt::format("it is a symbolic link to {}, which does not exist", to));
            }
            return Fail(Outcome::Unreadable,
                        fmt::format("{} (it is a symbolic link to {})", std::strerror(errno), to));
        }
        through = fmt::format(" (through a symbolic link to {})", to);
    }
    if (auto refused = Refuse(st, maxBytes, through)) return *refused;

    // Non-blocking: should the path have become a pipe since the check, the open still returns.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) return Fail(Outcome::Unreadable, std::strerror(errno));
    if (::fstat(fd.Get(), &st) != 0) return Fail(Outcome::Unreadable, std::strerror(errno));
    if (auto refused = Refuse(st, maxBytes, through)) return *refused;

    FileContent result;
    result.outcome = Outcome::Read;
    // The extra byte leaves room for the read that reports end of file: a steady file of 100 bytes
    // gets a buffer of 101 and never needs to grow.
    result.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t held = 0;
    for (;;) {
        if (held == result.bytes.size()) {
            // The file grew since fstat; read on, but never past the cap.
            if (held > maxBytes) return TooLarge(maxBytes);
            // The limit is one byte above the cap, so that a file which is too long can be
            // noticed: with maxBytes 100 and held 61, the new size is min(186, 101) = 101.
            result.bytes.resize(std::min(held * 2 + 64, maxBytes + 1));
        }
        const ssize_t n = ::read(fd.Get(), result.bytes.data() + held, result.bytes.size() - held);
        if (n < 0) {
            // A signal arrived before any byte was transferred, so asking again loses nothing.
            if (errno == EINTR) continue;
            return Fail(Outcome::Unreadable, fmt::format("read error: {}", std::strerror(errno)));
        }
        if (n == 0) break;
        held += static_cast<std::size_t>(n);
    }
    if (held > maxBytes) return TooLarge(maxBytes);
    // Cuts off the unused tail, which is longer than one byte if the file shrank after fstat.
    result.bytes.resize(held);
    return result;
}

}  // namespace engine
