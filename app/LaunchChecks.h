#pragma once

#include <string>

namespace vantry {

struct LaunchOptions;

// Checks the folders a command line names before the game starts, apart from parsing so that
// each step stays plain: --data-dir must be a folder or one that can be made (it is made),
// --assets must be an existing folder. Empty when they are usable, else a sentence for the
// user; the caller exits with status 2.
std::string CheckLaunchFolders(const LaunchOptions& options);

}  // namespace vantry
