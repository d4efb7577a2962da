#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantry {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    bool windowed = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // Frames to run before exiting; unset means until the player quits. Headless runs need it.
    std::optional<int> frames;
    std::optional<std::uint32_t> seed;
    std::optional<int> mission;
    std::string dataDir;
    std::string assetsDir;
    std::string language;
    std::string scene;       // the scene to open instead of the start scene; empty: the start scene
    std::string screenshot;  // a PNG to write after `frames` frames (default below)
    bool development = false;
    bool autoplay = false;
    bool showHelp = false;
    bool showVersion = false;
};

// The frames a --screenshot run renders when --frames is not given.
inline constexpr int kDefaultScreenshotFrames = 30;

struct ParseResult {
    LaunchOptions options;
    std::string error;  // empty when the command line was understood
};

// Reads argv[1..]. Never exits; the caller prints the usage and exits 2 on an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText(const std::string& program);

}  // namespace vantry
