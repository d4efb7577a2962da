#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>  // rename
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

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
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool Fail(const std::string& path, const char* step, const std::string& temporary) {
    int error = errno;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    Log::Error("could not write {} ({} failed: {}); the previous file is kept", path, step,
               std::strerror(error));
    return false;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    constexpr std::string_view kSuffix = ".tmp-XXXXXX";
    std::vector<char> name(path.begin(), path.end());
    name.insert(name.end(), kSuffix.begin(), kSuffix.end());
    name.push_back('\0');
    FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.Valid()) return Fail(path, "creating a temporary file", {});
    const std::string temporary(name.data());

    if (!WriteAll(file.Get(), bytes)) return Fail(path, "write", temporary);
    if (::fsync(file.Get()) != 0) return Fail(path, "fsync", temporary);
    if (!file.Close()) return Fail(path, "close", temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return Fail(path, "rename", temporary);

#ifndef __EMSCRIPTEN__
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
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

}  // namespace engine
