/*
 * Turns the words after the program name into a LaunchOptions or one error message, and writes the
 * help text and the manual page from the same table of flags. A parse runs in stages: the words
 * are split at "--", a flag with a value is refused, CLI11 fills a Given with raw text, and
 * Convert reads the values and then checks how they combine. The parser writes through references
 * into its Given, so the Given has to outlive it. An error goes back in the result; nothing is
 * printed here.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

namespace vantry {
namespace {

// What the command line said before it is checked: flags as given, values as text, so each
// value gets a message of its own when it does not read (CLI11 only splits the words up).
struct Given {
    bool help = false;
    bool version = false;
    bool windowed = false;
    bool fullscreen = false;
    bool noVsync = false;
    bool headless = false;
    bool autoplay = false;
    bool development = false;
    std::string size;
    std::string frames;
    std::string seed;
    std::vector<std::string> missions;  // every --mission, to tell "1" then "all" apart
    std::string scene;
    std::string budget;
    std::string screenshot;
    std::string dataDir;
    std::string assetsDir;
    std::string language;
};

// The flags, in the order --help lists them. --help and the man page are both written from
// this one table.
std::unique_ptr<CLI::App> MakeParser(Given& g) {
    auto app = std::make_unique<CLI::App>(
        "Vantry, a 3D action game: a pig hero roams an open city, wrecks cars, fights "
        "pedestrians, flies through rings and plays a list of missions.",
        "vantry");
    app->set_help_flag();  // ours below: it only sets a flag, never exits
    app->allow_extras();   // unknown words are reported by ParseCommandLine, naming them
    auto flag = [&](const char* names, bool& out, const std::string& help) {
        app->add_flag(names, out, help)->disable_flag_override();
    };
    auto value = [&](const char* names, std::string& out, const char* name,
                     const std::string& help) {
        // A value left out ("--frames" last, or "--frames=") reads as empty text, so the
        // message is the option's own.
        return app->add_option(names, out, help)
            ->type_name(name)
            ->expected(0, 1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    };
    flag("-w,--windowed", g.windowed, "play in a window");
    flag("-f,--fullscreen", g.fullscreen, "play full screen");
    value("-s,--size", g.size, "WxH", "window size (default 1280x720)");
    flag("--no-vsync", g.noVsync, "do not wait for the screen between frames");
    flag("--headless", g.headless, "no window, no sound; needs --frames, or --autoplay");
    value("--frames", g.frames, "N",
          "run N frames, then exit (headless: of 1/60 s each); with --autoplay, the most "
          "frames of each mission");
    value("--seed", g.seed, "S", "seed the random numbers (repeatable runs)");
    app->add_option("--mission", g.missions,
                    "start mission N of the catalogue instead of the menu; --mission all with "
                    "--autoplay: every mission of the catalogue in turn")
        ->type_name("N|all")
        ->expected(0, 1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    value("--scene", g.scene, "NAME",
          "open scene NAME instead of the menu (lookaround, city, menu)");
    flag("--autoplay", g.autoplay,
         "with --headless and --mission: a bot plays; one JSON line per mission on stdout; "
         "exit 0 when every mission was won");
    value("--budget", g.budget, "S",
          fmt::format("autoplay: game-clock seconds per mission before the bot gives up with "
                      "\"timeout\" (default {:.0f})",
                      kDefaultBudgetSeconds));
    value("--screenshot", g.screenshot, "FILE",
          fmt::format("render --frames N frames (default {}) of 1/60 s, save a PNG, exit; works "
                      "with no display (offscreen OpenGL)",
                      kDefaultScreenshotFrames));
    value("--data-dir", g.dataDir, "DIR", "keep the save file and settings in DIR");
    value("--assets", g.assetsDir, "DIR", "read data files from DIR instead of the built-in ones");
    value("--lang", g.language, "en|ru", "language of the texts");
    flag("--dev", g.development, "development build behaviour");
    flag("--version", g.version, "print the version");
    flag("-h,--help", g.help, "this text");
    return app;
}

// Succeeds only when the whole text is one number, so "12x" and "" are refused. The integer branch
// may have written to `out` by then ("12x" stores 12), so a caller must not use `out` after false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // strtod, not from_chars: the web build's library has no floating-point from_chars.
        if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
        // strtod skips leading white space by itself, which is why the line above refuses it
        // first.
        char* end = nullptr;
        // strtod sets errno on a value out of range but does not clear it on success, so an older
        // error would otherwise count against this number.
        errno = 0;
        const double value = std::strtod(text.c_str(), &end);
        if (errno != 0 || end != text.c_str() + text.size()) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        // from_chars takes neither a leading space nor a "+", and takes a minus sign only for
        // signed types: "-1" reads as an int but fails as a seed. A value too large for T comes
        // back as an error code.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "800x600x2" leaves "600x2", which
// is no number. Each side must lie in 64..16384, both ends included. `w` and `h` may be changed
// even when the result is false.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 16384 && h <= 16384;
}

// A flag is told from an option with a value by its empty type name. A new option that takes a
// value therefore needs a type_name, or "--name=x" would be refused and its placeholder would be
// missing from the help and the manual page.
bool IsFlag(const CLI::Option& option) {
    return option.get_type_name().empty();
}

// "-s, --size WxH" as --help shows an option.
std::string Synopsis(const CLI::Option& option) {
    std::string text;
    for (const std::string& s : option.get_snames())
        text += "-" + s + ", ";
    // As wide as "-s, ", so the long names line up whether or not there is a short one.
    if (text.empty()) text = "    ";
    for (const std::string& l : option.get_lnames())
        text += "--" + l;
    if (!IsFlag(option)) text += " " + option.get_type_name();
    return text;
}

// Words of `text` in lines of at most `width` characters.
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word. A word longer than `width` is not cut; it gets a
        // line to itself.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        // Steps over the space. After the last word this is one past the end of the text, which
        // ends the loop.
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Roff with its special characters escaped; a hyphen stays a hyphen (it is typed as one).
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // Roff reads a line that begins with a dot or an apostrophe as a request; "\&" prints nothing
    // and makes it plain text. Just the first character is checked, so `text` should have no line
    // breaks of its own.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// A flag given a value ("--windowed=1") would be read by CLI11 as a yes or a no; it is refused
// by its name instead.
std::string FlagGivenAValue(const CLI::App& app, const std::vector<std::string>& args) {
    for (const std::string& word : args) {
        const std::size_t equals = word.find('=');
        if (!word.starts_with("--") || equals == std::string::npos) continue;
        const std::string name = word.substr(0, equals);
        for (const CLI::Option* option : app.get_options()) {
            // Names are kept without their dashes, so "--windowed" is looked up as "windowed".
            // "--size=800x600" passes, because --size is not a flag, and an unknown name is left
            // for Convert to report.
            if (IsFlag(*option) && option->check_lname(name.substr(2))) {
                return fmt::format("{} takes no value", name);
            }
        }
    }
    return {};
}

// Turns what was given into options, or says what is wrong. The order of the checks decides
// which message a command line with several faults gets.
ParseResult Convert(const Given& g, const CLI::App& app, const std::vector<std::string>& operands) {
    ParseResult result;
    LaunchOptions& o = result.options;
    // The result of a failure still carries the options filled in so far; the error text is what
    // marks it as refused.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    // Asks whether the option was given, whatever its text. One left out and one given without a
    // value both have empty text in `g`, and only the second is a mistake.
    auto seen = [&](const char* name) { return app.count(name) > 0; };

    if (!operands.empty()) {
        return fail(
            fmt::format("unexpected argument '{}' (vantry takes options only)", operands.front()));
    }

    // The game takes no file names: a word that is not an option is a mistake.
    for (const std::string& word : app.remaining()) {
        // A lone "-" is too short to be an option and is reported as an argument.
        if (word.size() > 1 && word[0] == '-') {
            // The value is dropped from the message: "--foo=3" is reported as '--foo'.
            return fail(fmt::format("unknown option '{}'", word.substr(0, word.find('='))));
        }
        return fail(fmt::format("unexpected argument '{}' (vantry takes options only)", word));
    }

    o.showHelp = g.help;
    o.showVersion = g.version;
    o.windowed = g.windowed;
    o.fullscreen = g.fullscreen;
    o.vsync = !g.noVsync;
    o.headless = g.headless;
    o.autoplay = g.autoplay;
    o.development = g.development;
    if (seen("--size") && !ParseSize(g.size, o.width, o.height)) {
        return fail("--size needs a size like 1280x720");
    }
    if (seen("--frames")) {
        // Read into a local first, so `frames` stays unset unless the number is good. Unset and 0
        // differ: 0 is a valid count that runs no frames.
        int n = 0;
        if (!ParseNumber(g.frames, n) || n < 0) {
            return fail("--frames needs a whole number of frames (0 or more)");
        }
        o.frames = n;
    }
    if (seen("--seed")) {
        std::uint32_t s = 0;
        if (!ParseNumber(g.seed, s)) return fail("--seed needs a whole number");
        o.seed = s;
    }
    std::vector<std::string> missions = g.missions;
    // The empty entry fails in the loop below and so brings up the message about --mission, where
    // an empty list would pass in silence.
    if (seen("--mission") && missions.empty()) missions.emplace_back();  // nothing after it
    // Among several numbers the last one counts: 1 then 2 starts mission 2. A number and "all", in
    // either order, set both fields, and the check further down refuses the pair.
    for (const std::string& m : missions) {
        int number = 0;
        if (m == "all") {
            o.allMissions = true;
        } else if (ParseNumber(m, number) && number >= 0) {
            o.mission = number;
        } else {
            return fail("--mission needs a mission number (0 or more) or 'all'");
        }
    }
    if (seen("--budget")) {
        float seconds = 0.0f;
        // Written as "not above 0" because strtod also reads "nan", and a NaN would slip through a
        // test for `seconds <= 0`.
        if (!ParseNumber(g.budget, seconds) || !(seconds > 0.0f)) {
            return fail("--budget needs a number of game-clock seconds above 0");
        }
        o.budgetSeconds = seconds;
    }
    // One row for each option whose text is taken as it stands. The references lead into `g` and
    // `o`, so a row writes straight to its option, and an option that was not given keeps its
    // default.
    struct Text {
        const char* name;
        const std::string& given;
        std::string& option;
        const char* needs;
    };
    for (const Text& t : {Text{"--data-dir", g.dataDir, o.dataDir, "a folder"},
                          Text{"--assets", g.assetsDir, o.assetsDir, "a folder"},
                          Text{"--scene", g.scene, o.scene, "a scene name"},
                          Text{"--screenshot", g.screenshot, o.screenshot, "a file name"}}) {
        if (!seen(t.name)) continue;
        if (t.given.empty()) return fail(fmt::format("{} needs {}", t.name, t.needs));
        t.option = t.given;
    }
    if (seen("--lang")) {
        if (g.language != "en" && g.language != "ru") return fail("--lang takes en or ru");
        o.language = g.language;
    }

    // From here on the options are checked against each other. Each has been read on its own by
    // now, so "--headless --frames x" is told about the bad number and not about a missing
    // --frames.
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
    // `!o.frames` asks whether the count is unset, not whether it is 0. RunGame relies on this
    // check: it reads `*options.frames` for a headless run without testing it. Autoplay returns
    // before that point, and a screenshot run has a default count.
    if (o.headless && !o.autoplay && !o.frames && o.screenshot.empty()) {
        return fail("--headless needs --frames N");
    }
    return result;
}

}  // namespace

// Nothing may be thrown out of here for a bad command line: CLI11's parse errors are caught and
// handed back as text. Unknown words do not throw, since extras are allowed; they reach Convert
// through the parser's remaining().
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Given given;
    std::unique_ptr<CLI::App> app = MakeParser(given);
    // "--" ends the options. Split here: CLI11 reads it as the end of one option's values only.
    const auto dashes = std::find(args.begin(), args.end(), "--");
    const std::vector<std::string> words(args.begin(), dashes);
    // Skips the "--" itself: "-w -- x" gives the words "-w" and the operands "x". With no "--" the
    // operands are empty.
    const std::vector<std::string> operands(dashes == args.end() ? dashes : dashes + 1, args.end());
    ParseResult refused;
    // Has to come before the parse, which would take the value as a yes or a no.
    refused.error = FlagGivenAValue(*app, words);
    if (!refused.error.empty()) return refused;
    std::vector<std::string> lastFirst(words.rbegin(), words.rend());  // as CLI11 takes them
    try {
        app->parse(lastFirst);
    } catch (const CLI::ParseError& e) {
        refused.error = e.what();
        return refused;
    }
    return Convert(given, *app, operands);
}

// The parser is built for its table alone and parses nothing, so `unused` is merely somewhere for
// its references to point.
std::string UsageText(const std::string& program) {
    Given unused;
    std::unique_ptr<CLI::App> app = MakeParser(unused);
    constexpr std::size_t kColumn = 25;  // where the descriptions start
    constexpr std::size_t kWidth = 80;
    std::string text = fmt::format("usage: {} [options]\n", program);
    for (const CLI::Option* option : app->get_options()) {
        std::string line = "  " + Synopsis(*option);
        // Leaves 80 - 25 = 55 characters for the description.
        std::vector<std::string> words = Wrap(option->get_description(), kWidth - kColumn);
        for (std::size_t i = 0; i < words.size(); ++i) {
            // The description starts beside the names only if at least two spaces fit between
            // them. "--screenshot FILE" with its indent is 23 long, and 23 + 1 < 25, so it just
            // fits; one character more would move the description to the next line.
            if (i == 0 && line.size() + 1 < kColumn) {
                line.resize(kColumn, ' ');
            } else {
                text += line + "\n";
                line.assign(kColumn, ' ');
            }
            line += words[i];
        }
        // Writes the last line of the description, or the names alone if there is no description.
        text += line + "\n";
    }
    return text;
}

// Text goes through Roff, while the requests (".SH", ".TP") and font changes are added raw: Roff
// would escape their dots and backslashes and they would be printed as words.
std::string ManPage(const std::string& version) {
    Given unused;
    std::unique_ptr<CLI::App> app = MakeParser(unused);
    std::string page;
    page += fmt::format(".TH VANTRY 6 \"\" \"vantry {}\" \"Games\"\n", Roff(version));
    page += ".SH NAME\nvantry \\- " + Roff("a 3D action game in an open city") + "\n";
    page += ".SH SYNOPSIS\n.B vantry\n.RI [ options ]\n";
    page += ".SH DESCRIPTION\n" + Roff(app->get_description()) + "\n.PP\n" +
            Roff(
                "With no options it opens a window on the menu. W A S D or the arrow keys "
                "walk, Space jumps, J attacks, F flies with a jetpack; a game pad works too. "
                "Esc goes back. F12 saves a screenshot into the data folder's screenshots "
                "folder.") +
            "\n";
    page += ".SH OPTIONS\n";
    for (const CLI::Option* option : app->get_options()) {
        // The dashes are added here, already escaped, because the parser keeps names without them.
        // For --size this builds "\fB\-s\fR, \fB\-\-size\fR \fIWxH\fR": names in bold, placeholder
        // in italics.
        std::string names;
        for (const std::string& s : option->get_snames())
            names += "\\fB\\-" + Roff(s) + "\\fR, ";
        for (const std::string& l : option->get_lnames())
            names += "\\fB\\-\\-" + Roff(l) + "\\fR";
        if (!IsFlag(*option)) names += " \\fI" + Roff(option->get_type_name()) + "\\fR";
        page += ".TP\n" + names + "\n" + Roff(option->get_description()) + "\n";
    }
    // Unlike the options above, the sections from here on are fixed text. A change to the exit
    // statuses, the file locations or a flag used in the examples has to be made here by hand too.
    page +=
        ".SH EXIT STATUS\n.TP\n0\nthe game ended normally (with --autoplay: every mission "
        "was won)\n.TP\n1\nit could not start, or with --autoplay a mission was not won\n"
        ".TP\n2\nthe command line was not understood\n";
    page += ".SH FILES\n.TP\n" + Roff("$XDG_DATA_HOME/vantry/Vantry_game.dat") + "\n" +
            Roff(
                "the save file (by default under ~/.local/share); screenshots go into the "
                "screenshots folder beside it") +
            "\n.TP\n" + Roff("$XDG_CONFIG_HOME/vantry/prefs.json") + "\n" +
            Roff("the settings (by default under ~/.config)") + "\n";
    page += ".SH EXAMPLES\n.TP\n" + Roff("vantry --headless --frames 600 --seed 7") + "\n" +
            Roff("600 fixed frames with no window") + "\n.TP\n" +
            Roff("vantry --screenshot shot.png --frames 30") + "\n" +
            Roff("render 30 frames and save them as a PNG") + "\n.TP\n" +
            Roff("vantry --headless --autoplay --mission all --data-dir /tmp/run") + "\n" +
            Roff("a bot plays every mission and reports each as a line of JSON") + "\n";
    return page;
}

}  // namespace vantry
