#pragma once

#include "CommandLine.h"

namespace vantry {

// Runs the game as the options say and returns the process exit status.
int RunGame(const LaunchOptions& options);

}  // namespace vantry
