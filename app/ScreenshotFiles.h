#pragma once

#include <string>

#include "engine/platform/Clock.h"

namespace vantry {

// Where F12 puts a screenshot: <folder>/vantry-YYYY-MM-DD_HH-MM-SS.png at the local time of
// `moment`, with "-2", "-3", … before ".png" when a file of that name exists already (two
// presses within one second). The folder is made when missing; false when it cannot be.
struct ScreenshotPath {
    std::string path;
    bool ok = false;
};
ScreenshotPath NextScreenshotPath(const std::string& folder, engine::TimePoint moment);

// The folder of the player's screenshots: Paths::PersistentDataPath() + "/screenshots".
std::string ScreenshotFolder();

}  // namespace vantry
