/*
 * Feeds argument lists to ParseCommandLine and checks the parsed options, then what
 * AutoplayOptionsFrom turns them into for the bot. Accepted lists must leave the error text empty,
 * and rejected ones must fill it. Nothing is played here, so no engine is needed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "bot/AutoplayRun.h"

namespace vantry {
namespace {

TEST(AutoplayCommandLineTest, ReadsAMissionNumberOrAllAndTheBudget) {
    auto one = ParseCommandLine({"--headless", "--autoplay", "--mission", "3", "--seed", "5"});
    ASSERT_EQ(one.error, "");
    EXPECT_EQ(one.options.mission, 3);
    EXPECT_FALSE(one.options.allMissions);
    EXPECT_FALSE(one.options.frames) << "autoplay needs no --frames";
    EXPECT_FLOAT_EQ(one.options.budgetSeconds, kDefaultBudgetSeconds);
    const bot::AutoplayOptions played = AutoplayOptionsFrom(one.options);
    EXPECT_EQ(played.missions, std::vector<int>{3});
    EXPECT_EQ(played.settings.seed, 5u);
    EXPECT_FALSE(played.settings.frameCap);

    auto all = ParseCommandLine(
        {"--headless", "--autoplay", "--mission", "all", "--budget", "90", "--frames", "600"});
    ASSERT_EQ(all.error, "");
    EXPECT_TRUE(all.options.allMissions);
    // The number and the "all" flag exclude each other: "all" leaves the number unset, and the
    // empty mission list built from it stands for the whole catalogue.
    EXPECT_FALSE(all.options.mission);
    const bot::AutoplayOptions every = AutoplayOptionsFrom(all.options);
    EXPECT_TRUE(every.missions.empty()) << "every mission of the catalogue";
    EXPECT_FLOAT_EQ(every.settings.budgetSeconds, 90.0f);
    EXPECT_EQ(every.settings.frameCap, 600) << "--frames caps each mission";

    // A mission started without a bot (the catalogue decides later whether it exists).
    auto started = ParseCommandLine({"--mission", "7"});
    ASSERT_EQ(started.error, "");
    EXPECT_EQ(started.options.mission, 7);
}

TEST(AutoplayCommandLineTest, RejectsAutoplayWithoutAMissionOrAHeadlessRun) {
    // Each row breaks one rule. In order: no mission, no headless run, "all" without the bot, a
    // mission that is no number, a mission given twice, a budget of zero, a budget that is no
    // number, a mission together with a scene, and a screenshot during autoplay.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--autoplay"},
        {"--autoplay", "--mission", "1"},
        {"--headless", "--frames", "10", "--mission", "all"},
        {"--headless", "--autoplay", "--mission", "x"},
        {"--headless", "--autoplay", "--mission", "1", "--mission", "all"},
        {"--headless", "--autoplay", "--mission", "1", "--budget", "0"},
        {"--headless", "--autoplay", "--mission", "1", "--budget", "soon"},
        {"--headless", "--frames", "10", "--mission", "1", "--scene", "city"},
        {"--autoplay", "--headless", "--mission", "1", "--screenshot", "a.png"},
    };
    for (const auto& args : bad) {
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        // Any error text will do, so messages can be reworded freely; the joined arguments tell
        // which row failed.
        EXPECT_NE(ParseCommandLine(args).error, "") << line;
    }
}

TEST(AutoplayCommandLineTest, TheUsageTellsHowToLetTheBotPlay) {
    const std::string usage = UsageText("vantry");
    for (const char* flag : {"--autoplay", "--mission all", "--budget S"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace vantry
