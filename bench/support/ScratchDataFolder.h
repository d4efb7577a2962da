#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/Paths.h"

// A fresh temporary data folder for the run's save file and settings, removed at the end: a
// benchmark that boots the game must keep away from the player's own.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantry-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        engine::Paths::SetDataDirOverride(path_);
    }
    ~ScratchDataFolder() {
        engine::Paths::SetDataDirOverride({});
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

private:
    std::string path_;
};
