/*
 * Builds time-stamped file names for screenshots and makes their folder; writing the picture is
 * left to the caller.
 */
#include "ScreenshotFiles.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace vantry {

ScreenshotPath NextScreenshotPath(const std::string& folder, engine::TimePoint moment) {
    std::error_code error;
    // A folder that exists already is no error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("screenshots: could not make the folder '{}': {}", folder,
                           error.message());
        // The default ScreenshotPath has ok false and an empty path.
        return {};
    }
    const engine::LocalDateTime t = engine::Clock::ToLocal(moment);
    const std::string stem = fmt::format("{}/vantry-{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", folder,
                                         t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string path = stem + ".png";
    // The count starts at 2 because the plain name is the first. If that and "-2" are taken, "-3"
    // is returned.
    for (int n = 2; std::filesystem::exists(path, error); ++n)
        path = fmt::format("{}-{}.png", stem, n);
    return {path, true};
}

std::string ScreenshotFolder() {
    return engine::Paths::PersistentDataPath() + "/screenshots";
}

}  // namespace vantry
