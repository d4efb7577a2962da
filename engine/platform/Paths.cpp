/*
 * Works out the data and config folders from the override or, without one, from the environment,
 * and tries to create the folder before returning its path. Both public getters run through
 * Resolve and Ensure and differ only in the variable and fallback they pass. The override and the
 * set of folders already reported as failing share one state that has no lock.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "vantry";

struct PathsState {
    std::string dataDirOverride;
    std::set<std::string> reportedFailures;
};

PathsState& State() {
    static PathsState state;
    return state;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        return pw->pw_dir;
    }
    // No home at all (a bare service account): the current folder is the only sane place left.
    return fs::current_path().string();
}

// With XDG_DATA_HOME=/data the result is /data/vantry; when it is unset, empty or relative and
// home is /home/u, the result is /home/u/.local/share/vantry.
std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return (fs::path(value) / kAppFolder).string();
    return (fs::path(HomeFolder()) / fallbackUnderHome / kAppFolder).string();
}

std::string Ensure(std::string folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        // insert says whether the folder is new to the set, so a repeated failure stays quiet; the
        // erase below arms the report again once the folder works.
        if (State().reportedFailures.insert(folder).second) {
            Log::Error("Paths: cannot create folder {}: {}", folder,
                       ec ? ec.message() : "a file of that name is in the way");
        }
    } else {
        State().reportedFailures.erase(folder);
    }
    return folder;
}

std::string Resolve(const char* variable, const char* fallbackUnderHome) {
    const std::string& over = State().dataDirOverride;
    return Ensure(over.empty() ? XdgFolder(variable, fallbackUnderHome) : over);
}

}  // namespace

std::string Paths::PersistentDataPath() {
    return Resolve("XDG_DATA_HOME", ".local/share");
}

std::string Paths::ConfigPath() {
    return Resolve("XDG_CONFIG_HOME", ".config");
}

void Paths::SetDataDirOverride(std::string dir) {
    if (!dir.empty()) {
        std::error_code ec;
        fs::path absolute = fs::absolute(dir, ec);
        if (!ec) dir = absolute.lexically_normal().string();
        // From /home/u, "x/../saves/" normalizes to "/home/u/saves/" and loses its slash here. The
        // size check keeps the root "/" from becoming empty, which would mean no override.
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
    }
    State().dataDirOverride = std::move(dir);
}

const std::string& Paths::DataDirOverride() {
    return State().dataDirOverride;
}

}  // namespace engine
