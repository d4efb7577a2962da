/*
 * Checks the folders named in the launch options and words the first problem found as a sentence
 * for the user. The data folder is handled before the assets folder, so it may already have been
 * created when the assets check fails.
 */
#include "LaunchChecks.h"

#include <filesystem>

#include <fmt/format.h>

#include "CommandLine.h"

namespace vantry {
namespace {

namespace fs = std::filesystem;

// "a file", "a named pipe", ...: what stands where a folder should be.
std::string KindOf(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::regular:
            return "a file";
        case fs::file_type::fifo:
            return "a named pipe";
        // Both kinds of device node share one wording.
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a folder";
    }
}

}  // namespace

std::string CheckLaunchFolders(const LaunchOptions& options) {
    std::error_code ec;
    if (!options.dataDir.empty()) {
        // status() follows symbolic links, so a link to a folder passes as a folder.
        const fs::file_status status = fs::status(options.dataDir, ec);
        if (fs::exists(status) && !fs::is_directory(status)) {
            return fmt::format("--data-dir {} is {}, not a folder", options.dataDir,
                               KindOf(status));
        }
        if (!fs::exists(status)) {
            // Missing parents are made too: for a/b with neither present, both are created. The
            // path is then looked at again, because success means a folder stands there, not just
            // that no error was reported.
            fs::create_directories(options.dataDir, ec);
            if (ec || !fs::is_directory(options.dataDir)) {
                return fmt::format("--data-dir {} cannot be made: {}", options.dataDir,
                                   ec ? ec.message() : "something is in the way");
            }
        }
    }
    if (!options.assetsDir.empty()) {
        const fs::file_status status = fs::status(options.assetsDir, ec);
        // Unlike the data folder, a missing assets folder is refused and not created.
        if (!fs::exists(status)) {
            return fmt::format("--assets {}: there is no such folder", options.assetsDir);
        }
        if (!fs::is_directory(status)) {
            return fmt::format("--assets {} is {}, not a folder", options.assetsDir,
                               KindOf(status));
        }
    }
    return {};
}

}  // namespace vantry
