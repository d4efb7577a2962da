#include <gtest/gtest.h>

#include "CommandLine.h"

using vantry::ParseCommandLine;

TEST(CommandLineTest, ReadsTheFlagsOfAHeadlessRun) {
    auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "7", "--data-dir",
                               "/tmp/x", "--dev", "--lang", "ru", "-s", "800x600"});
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
    EXPECT_FALSE(played.options.frames);
    auto shot =
        ParseCommandLine({"--scene", "lookaround", "--screenshot", "out.png", "--frames", "30"});
    ASSERT_EQ(shot.error, "");
    EXPECT_EQ(shot.options.scene, "lookaround");
    EXPECT_EQ(shot.options.screenshot, "out.png");
    EXPECT_EQ(shot.options.frames, 30);
    EXPECT_TRUE(shot.options.vsync);
}

TEST(CommandLineTest, RejectsWhatItDoesNotUnderstand) {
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
