#pragma once

#include <string>
#include <vector>

namespace vantry::test {

// What a finished program left: its exit status (128 + the signal when one ended it) and all it
// wrote to stdout and stderr.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `args` (args[0] is the program's path) to its end, with no shell between; one still
// running after two minutes is killed (status 137).
ProgramRun RunProgram(const std::vector<std::string>& args);

}  // namespace vantry::test
