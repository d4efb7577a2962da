/*
 * Tests the quality level, whose state outlasts a single test, which is why the fixture resets it
 * both before and after each one. The tests set a level by index, then read back the stored level,
 * the captured log or the events raised.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"

namespace vantry::test {
namespace {

namespace QualitySettings = engine::QualitySettings;

class QualityTest : public ::testing::Test {
protected:
    QualityTest() { QualitySettings::ResetForTests(); }
    ~QualityTest() override { QualitySettings::ResetForTests(); }
};

TEST_F(QualityTest, StartsAtHigh) {
    EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(QualityTest, OutOfRangeLevelsAreClampedAndLogged) {
    struct Case {
        int index;
        int level;
        bool warned;
    };
    const Case cases[] = {{1, 1, false}, {5, 2, true},  {-1, 0, true},       {0, 0, false},
                          {3, 2, true},  {2, 2, false}, {INT32_MIN, 0, true}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        QualitySettings::SetQualityLevel(c.index);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.index;
        EXPECT_EQ(log.Count(engine::Log::Level::Warning, std::to_string(c.index)), c.warned ? 1 : 0)
            << c.index;
    }
}

TEST_F(QualityTest, ChangesAreRaisedOnceWithTheNewLevel) {
    std::vector<int> raised;
    auto token =
        QualitySettings::QualityLevelChanged().Connect([&](int level) { raised.push_back(level); });
    // From the starting level 2, the first 0 raises 0, the repeated 0 raises nothing, 1 raises 1,
    // 7 is clamped and raised as 2, the next 2 changes nothing, and -4 is raised as 0.
    for (int index : {0, 0, 1, 7, 2, -4})
        QualitySettings::SetQualityLevel(index);
    QualitySettings::QualityLevelChanged().Disconnect(token);
    EXPECT_EQ(raised, (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
}  // namespace vantry::test
