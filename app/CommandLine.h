#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantry {

// The game-clock seconds a bot may spend on one mission when --budget is not given.
inline constexpr float kDefaultBudgetSeconds = 300.0f;

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    bool windowed = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // Frames to run before exiting; unset means until the player quits. Headless runs need it,
    // except autoplay, where it caps the frames of each mission (a game paused for good still
    // ends).
    std::optional<int> frames;
    std::optional<std::uint32_t> seed;
    // The catalogue index of the mission to start instead of the menu (checked against the
    // catalogue when the game starts).
    std::optional<int> mission;
    // `--mission all`: every mission of the catalogue in turn (autoplay only).
    bool allMissions = false;
    // Autoplay: game-clock seconds the bot may take over one mission before it reports a
    // timeout.
    float budgetSeconds = kDefaultBudgetSeconds;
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

// Reads argv[1..] the GNU way ("--frames=30", "-wf", "--" ends the options; the last of a
// repeated value counts). Never exits; the caller prints the usage and exits 2 on an error,
// which names the flag at fault. It checks the command line only, not the files it names.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// What --help prints.
std::string UsageText(const std::string& program);
// The manual page (roff, section 6), written from the same flags as UsageText.
std::string ManPage(const std::string& version);

}  // namespace vantry
