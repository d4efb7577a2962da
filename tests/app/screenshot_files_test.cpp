/*
 * Checks the choice of a free screenshot name and the measuring of frame time. The name tests work
 * on real files in a temporary folder, while the clock test steps its own time source by hand and
 * never waits.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "FrameClock.h"
#include "ScreenshotFiles.h"
#include "engine/platform/Clock.h"
#include "support/ErrorLogCheck.h"
#include "support/TestFiles.h"

namespace {

TEST(ScreenshotFilesTest, NamesFollowTheLocalTimeAndNeverOverwrite) {
    vantry::test::TempDir dir;
    const std::string folder = dir / "shots";  // made on first use
    const engine::TimePoint moment = engine::Clock::FromLocal(2024, 5, 1, 9, 4, 7);
    const auto first = vantry::NextScreenshotPath(folder, moment);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.path, folder + "/vantry-2024-05-01_09-04-07.png");
    // Writing the file is what takes the name. The same moment then gives the suffix -2 and, once
    // that file exists too, -3.
    std::ofstream(first.path) << "x";
    const auto second = vantry::NextScreenshotPath(folder, moment);
    EXPECT_EQ(second.path, folder + "/vantry-2024-05-01_09-04-07-2.png");
    std::ofstream(second.path) << "x";
    EXPECT_EQ(vantry::NextScreenshotPath(folder, moment).path,
              folder + "/vantry-2024-05-01_09-04-07-3.png");
}

TEST(ScreenshotFilesTest, AFolderThatCannotBeMadeIsReported) {
    vantry::test::TempDir dir;
    // A plain file stands where the parent folder would have to be, so the folder below it cannot
    // be made.
    std::ofstream(dir / "file") << "x";
    vantry::test::ExpectErrorLog logged("could not make the folder");
    EXPECT_FALSE(vantry::NextScreenshotPath(dir / "file/shots", engine::Clock::Now()).ok);
}

TEST(FrameClockTest, MeasuresRealTimeAndClampsStalls) {
    double now = 10.0;
    // The source reads the local by reference, so changing it moves the clock. The first tick is
    // measured from construction, at 10.0.
    vantry::FrameClock clock([&] { return now; });
    now += 0.016;
    EXPECT_NEAR(clock.Tick(), 0.016f, 1e-5f);
    now += 3.0;  // the window was dragged
    EXPECT_FLOAT_EQ(clock.Tick(), vantry::FrameClock::kMaximumFrameTime);
    now -= 1.0;  // a clock that stepped back never gives negative time
    EXPECT_FLOAT_EQ(clock.Tick(), 0.0f);
}

}  // namespace
