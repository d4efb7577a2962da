/*
 * Argument lists, given without a program name, go through ParseCommandLine, and the tests read
 * back its options and its error text, where an empty error means success. Tables of cases cover
 * the accepted spellings and the refused input. The last test takes the flags out of the printed
 * usage and holds them against the manual page and the parser, so that the three cannot drift
 * apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "CommandLine.h"

using vantry::ParseCommandLine;

TEST(CommandLineTest, ReadsTheFlagsOfAHeadlessRun) {
    auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "7", "--data-dir",
                               "/tmp/x", "--dev", "--lang", "ru", "-s", "800x600"});
    // Asserted before the options are read, so a refused line fails here with its message and not
    // in a string of wrong values below.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_TRUE(r.options.development);
    EXPECT_EQ(r.options.language, "ru");
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
}

TEST(CommandLineTest, ReadsTheFlagsOfAWindowAndOfAScreenshot) {
    auto played = ParseCommandLine({"-f", "--no-vsync"});
    ASSERT_EQ(played.error, "");
    EXPECT_TRUE(played.options.fullscreen);
    EXPECT_FALSE(played.options.vsync);
    // Tests that the optional is empty, which is not the same as a frame count of zero.
    EXPECT_FALSE(played.options.frames);
    auto shot =
        ParseCommandLine({"--scene", "lookaround", "--screenshot", "out.png", "--frames", "30"});
    ASSERT_EQ(shot.error, "");
    EXPECT_EQ(shot.options.scene, "lookaround");
    EXPECT_EQ(shot.options.screenshot, "out.png");
    EXPECT_EQ(shot.options.frames, 30);
    // The flag was not given in this call, so this checks that vsync is on by default.
    EXPECT_TRUE(shot.options.vsync);
}

TEST(CommandLineTest, RejectsWhatItDoesNotUnderstand) {
    // Besides unknown flags and missing or malformed values, the list holds input that is well
    // formed but refused: a size of 10x10, a headless run without a frame count, and two window
    // modes at once. Only the presence of an error is checked here.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},        {"--frames"},       {"--frames", "ten"},
        {"--frames", "-1"}, {"--size", "1280"}, {"--size", "10x10"},
        {"--lang", "de"},   {"--headless"},     {"--windowed", "--fullscreen"},
        {"--seed", "x"},    {"--data-dir"},     {"--mission", "-2"},
        {"--scene"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
}

TEST(CommandLineTest, TakesTheGnuForms) {
    struct Case {
        std::vector<std::string> args;
        int frames;  // -1: not given
        int width;
        bool windowed;
    };
    // A value may follow its flag, be joined to a long flag by "=", or be glued to a short one.
    // Short flags may share a dash: "-ws800x600" is -w, then -s with the rest as its value. Where
    // no size is given, the expected width is the default of 1280.
    const std::vector<Case> cases = {
        {{"--headless", "--frames=30"}, 30, 1280, false},
        {{"--headless", "--frames", "30"}, 30, 1280, false},
        {{"-s800x600"}, -1, 800, false},
        {{"-s", "800x600"}, -1, 800, false},
        {{"--size=800x600"}, -1, 800, false},
        {{"-ws800x600"}, -1, 800, true},
        {{"-hw"}, -1, 1280, true},
        {{"--headless", "--frames", "1", "--frames=2"}, 2, 1280, false},  // the last one counts
        {{"--headless", "--frames=5", "--"}, 5, 1280, false},
        {{
             "--",
         },
         -1,
         1280,
         false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        const auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << line;
        // An absent count becomes -1 to match the table. It cannot be mistaken for a real count,
        // since the parser refuses "--frames -1".
        EXPECT_EQ(r.options.frames.value_or(-1), c.frames) << line;
        EXPECT_EQ(r.options.width, c.width) << line;
        EXPECT_EQ(r.options.windowed, c.windowed) << line;
    }
    // The table checks only the -w half of this bundle, so the -h half is checked here.
    EXPECT_TRUE(ParseCommandLine({"-hw"}).options.showHelp);
    // The space stays in the folder name: an argument is not split again.
    EXPECT_EQ(ParseCommandLine({"--data-dir=/tmp/a b", "--lang=ru"}).options.dataDir, "/tmp/a b");
    EXPECT_EQ(ParseCommandLine({"--mission=3"}).options.mission, 3);
}

TEST(CommandLineTest, AnErrorNamesTheFlagAtFault) {
    // Errors name the long flag even when the short one was typed, as "-s" shows, and drop a value
    // joined to an unknown flag. In the bundle "-wx" only the unknown letter is blamed.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=3"}, "unknown option '--bogus'"},
        {{"-wx"}, "unknown option '-x'"},
        {{"--windowed=1"}, "--windowed takes no value"},
        {{"--no-vsync=yes"}, "--no-vsync takes no value"},
        {{"--frames"}, "--frames needs a whole number"},
        {{"--frames="}, "--frames needs a whole number"},
        {{"--frames=ten"}, "--frames needs a whole number"},
        {{"-s"}, "--size needs a size like 1280x720"},
        {{"-s10x10"}, "--size needs a size like 1280x720"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--lang=de"}, "--lang takes en or ru"},
        {{"--headless"}, "--headless needs --frames N"},
        {{"save.dat"}, "unexpected argument 'save.dat'"},
        // After "--" nothing is an option any more, and the game takes nothing else.
        {{"--headless", "--frames=1", "--", "--data-dir", "/tmp/x"},
         "unexpected argument '--data-dir'"},
    };
    for (const auto& [args, message] : cases) {
        const std::string error = ParseCommandLine(args).error;
        // Looks for the message anywhere in the error, so other text may surround it.
        EXPECT_NE(error.find(message), std::string::npos) << args[0] << ": " << error;
    }
}

// The long flags the listing of --help shows (a description that names one does not count).
std::vector<std::string> ListedFlags(const std::string& usage) {
    std::vector<std::string> flags;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        // Flags stand in the first 25 columns; one that begins further right belongs to a
        // description.
        const std::string synopsis = line.substr(0, 25);
        const std::size_t at = synopsis.find("--");
        // Searching backwards from position 0 makes rfind a test for a prefix. The two prefixes
        // fit a line that opens with a short flag and a line that has a long flag only.
        const bool listing = line.rfind("  -", 0) == 0 || line.rfind("      --", 0) == 0;
        if (!listing || at == std::string::npos) continue;
        // In a line such as "  -s, --size WxH" the flag starts at 6 and the next space is at 12,
        // which gives "--size". With no space after the flag the length is huge, and substr stops
        // at the end of the text.
        flags.push_back(synopsis.substr(at, synopsis.find(' ', at) - at));
    }
    return flags;
}

TEST(CommandLineTest, TheUsageAndTheManualPageListTheSameFlags) {
    const std::string usage = vantry::UsageText("vantry");
    const std::string manual = vantry::ManPage("1.2.3");
    EXPECT_EQ(usage.rfind("usage: vantry [options]\n", 0), 0u);
    EXPECT_NE(manual.find(".TH VANTRY 6"), std::string::npos);
    EXPECT_NE(manual.find("vantry 1.2.3"), std::string::npos);
    const std::vector<std::string> listed = ListedFlags(usage);
    // This loop catches a flag that vanished from the usage. One newly added there is not missed
    // either, because the next loop walks what the usage really lists.
    for (const char* flag :
         {"--windowed", "--fullscreen", "--size", "--no-vsync", "--headless", "--frames", "--seed",
          "--mission", "--scene", "--autoplay", "--budget", "--screenshot", "--data-dir",
          "--assets", "--lang", "--dev", "--version", "--help"}) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), flag), listed.end()) << flag;
    }
    for (const std::string& flag : listed) {
        std::string escaped;
        // Manual pages write a hyphen as "\-", so "--no-vsync" is searched for as "\-\-no\-vsync"
        // between the bold and roman marks.
        for (char c : flag)
            escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find("\\fB" + escaped + "\\fR"), std::string::npos) << flag;
        // A bare flag may still fail for want of a value; only being unknown to the parser counts
        // here.
        EXPECT_EQ(ParseCommandLine({flag}).error.find("unknown option"), std::string::npos) << flag;
    }
}
