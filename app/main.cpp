/*
 * Parses the command line and settles it in order: parse error, help, version, folder check, game.
 * Bad arguments or folders exit with 2, help and version with 0, and otherwise RunGame's return
 * value is the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameLoop.h"
#include "LaunchChecks.h"
#include "engine/platform/BuildInfo.h"

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "vantry";
    // With argc 0, argv + 1 would lie past the end of the range, so it starts at argv and is
    // empty.
    const vantry::ParseResult parsed =
        vantry::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vantry: %s\n%s", parsed.error.c_str(),
                     vantry::UsageText(program).c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(vantry::UsageText(program).c_str(), stdout);
        return 0;
    }
    if (parsed.options.showVersion) {
        std::printf("vantry %s\n", std::string(engine::BuildInfo::Version()).c_str());
        return 0;
    }
    if (const std::string unusable = vantry::CheckLaunchFolders(parsed.options);
        !unusable.empty()) {
        std::fprintf(stderr, "vantry: %s\n", unusable.c_str());
        return 2;
    }
    return vantry::RunGame(parsed.options);
}
