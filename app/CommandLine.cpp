#include "CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <type_traits>

#include <fmt/format.h>

namespace vantry {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // strtod, not from_chars: the web build's library has no floating-point from_chars.
        if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(text.c_str(), &end);
        if (errno != 0 || end != text.c_str() + text.size()) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    LaunchOptions& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "-h" || a == "--help") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "-w" || a == "--windowed") {
            o.windowed = true;
        } else if (a == "-f" || a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "-s" || a == "--size") {
            if (!value(v) || !ParseSize(v, o.width, o.height)) {
                return fail(fmt::format("{} needs a size like 1280x720", a));
            }
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) {
                return fail("--frames needs a whole number of frames (0 or more)");
            }
            o.frames = n;
        } else if (a == "--seed") {
            std::uint32_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number");
            o.seed = s;
        } else if (a == "--mission") {
            int m = 0;
            if (!value(v)) return fail("--mission needs a mission number (0 or more) or 'all'");
            if (v == "all") {
                o.allMissions = true;
            } else if (ParseNumber(v, m) && m >= 0) {
                o.mission = m;
            } else {
                return fail("--mission needs a mission number (0 or more) or 'all'");
            }
        } else if (a == "--budget") {
            float seconds = 0.0f;
            if (!value(v) || !ParseNumber(v, seconds) || !(seconds > 0.0f)) {
                return fail("--budget needs a number of game-clock seconds above 0");
            }
            o.budgetSeconds = seconds;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
        } else if (a == "--lang") {
            if (!value(o.language) || (o.language != "en" && o.language != "ru")) {
                return fail("--lang takes en or ru");
            }
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) {
                return fail("--screenshot needs a file name");
            }
        } else if (a == "--dev") {
            o.development = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else {
            return fail(fmt::format("unknown option '{}'", a));
        }
    }
    if (o.windowed && o.fullscreen) return fail("--windowed and --fullscreen exclude each other");
    if (o.mission && o.allMissions) return fail("give --mission once");
    if ((o.mission || o.allMissions) && !o.scene.empty()) {
        return fail("--mission and --scene exclude each other");
    }
    if (o.autoplay) {
        if (!o.headless) return fail("--autoplay needs --headless");
        if (!o.screenshot.empty()) return fail("--autoplay and --screenshot exclude each other");
        if (!o.mission && !o.allMissions)
            return fail("--autoplay needs --mission N or --mission all");
    } else if (o.allMissions) {
        return fail("--mission all needs --autoplay");
    }
    if (o.headless && !o.autoplay && !o.frames && o.screenshot.empty()) {
        return fail("--headless needs --frames N");
    }
    return result;
}

std::string UsageText(const std::string& program) {
    return fmt::format(
        "usage: {} [options]\n"
        "  -w, --windowed         play in a window\n"
        "  -f, --fullscreen       play full screen\n"
        "  -s, --size WxH         window size (default 1280x720)\n"
        "      --no-vsync         do not wait for the screen between frames\n"
        "      --headless         no window, no sound; needs --frames, or --autoplay\n"
        "      --frames N         run N frames, then exit (headless: of 1/60 s each); with\n"
        "                         --autoplay, the most frames of each mission\n"
        "      --seed S           seed the random numbers (repeatable runs)\n"
        "      --mission N        start mission N of the catalogue instead of the menu\n"
        "      --mission all      with --autoplay: every mission of the catalogue in turn\n"
        "      --scene NAME       open scene NAME instead of the menu (lookaround, city, menu)\n"
        "      --autoplay         with --headless and --mission: a bot plays; one JSON line per\n"
        "                         mission on stdout; exit 0 when every mission was won\n"
        "      --budget S         autoplay: game-clock seconds per mission before the bot\n"
        "                         gives up with \"timeout\" (default {:.0f})\n"
        "      --screenshot FILE  render --frames N frames (default 30) of 1/60 s, save a\n"
        "                         PNG, exit; works with no display (offscreen OpenGL)\n"
        "      --data-dir DIR     keep the save file and settings in DIR\n"
        "      --assets DIR       read data files from DIR instead of the built-in ones\n"
        "      --lang en|ru       language of the texts\n"
        "      --dev              development build behaviour\n"
        "      --version          print the version\n"
        "  -h, --help             this text\n",
        program, kDefaultBudgetSeconds);
}

}  // namespace vantry
