/*
 * Tests the seeded random source that all callers share: that a seed fixes the sequence, where
 * float and integer ranges end, and how evenly integers fall. Each test seeds before it draws, so
 * a run repeats exactly, and the fixture puts the default seed back afterwards.
 */
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Random.h"

namespace vantry::test {
namespace {

namespace Random = engine::Random;

std::vector<float> MixedDraws(std::uint32_t seed) {
    Random::Seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        // Interleaving the three kinds of draw also compares how much of the sequence each of them
        // uses up.
        draws.push_back(Random::Value());
        draws.push_back(Random::Range(0.8f, 1.2f));
        draws.push_back(static_cast<float>(Random::Range(20, 60)));
    }
    return draws;
}

class RandomTest : public ::testing::Test {
protected:
    ~RandomTest() override { Random::Seed(Random::kDefaultSeed); }
};

TEST_F(RandomTest, ASeedGivesTheSameSequence) {
    EXPECT_EQ(MixedDraws(7), MixedDraws(7));
    EXPECT_NE(MixedDraws(7), MixedDraws(8));
}

TEST_F(RandomTest, TheSequenceOfASeedIsPinned) {
    // std::mt19937 is fixed by the standard and the mapping is ours, so these hold with every
    // compiler and library (worked out apart from this code, from the generator's definition);
    // a change here breaks recorded headless runs.
    Random::Seed(7);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i)
        ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{15, 92, 21, 86, 83, 47, 87, 79}));
    EXPECT_FLOAT_EQ(Random::Value(), 0.97798955f);
    EXPECT_FLOAT_EQ(Random::Range(-5.0f, 5.0f), -1.9198726f);
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
    // Draws found to give the top and the bottom of the 24-bit grid for these seeds.
    struct Case {
        std::uint32_t seed;
        int drawsBefore;
        float value;
    };
    for (const Case c : {Case{10694, 745, 1.0f}, Case{13406, 194, 0.0f}}) {
        Random::Seed(c.seed);
        for (int i = 0; i < c.drawsBefore; ++i)
            Random::Value();
        EXPECT_EQ(Random::Value(), c.value);
        // Seeding and skipping again returns to the same draw, so Range gets the extreme that
        // Value just gave: 0 must map to exactly -3.7 and 1 to exactly 12.1, with no rounding past
        // the end.
        Random::Seed(c.seed);
        for (int i = 0; i < c.drawsBefore; ++i)
            Random::Value();
        EXPECT_EQ(Random::Range(-3.7f, 12.1f), c.value == 1.0f ? 12.1f : -3.7f);
    }
}

TEST_F(RandomTest, RangesStayWithinTheirBounds) {
    Random::Seed(1);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(0.8f, 1.2f);
        ASSERT_GE(r, 0.8f);
        ASSERT_LE(r, 1.2f);
        float swapped = Random::Range(1.0f, -1.0f);
        ASSERT_GE(swapped, -1.0f);
        ASSERT_LE(swapped, 1.0f);
        // This span is 2^32 - 1, more than an int can hold, so its width cannot be worked out in
        // int.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range yields its first argument, while the reversed float range
    // above is taken as -1 to 1.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomTest, IntegerRangesExcludeTheUpperBoundAndAreEven) {
    Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(20, 60));
    EXPECT_EQ(*seen.begin(), 20);
    EXPECT_EQ(*seen.rbegin(), 59);
    EXPECT_EQ(seen.size(), 40u);

    constexpr int kBuckets = 10, kDraws = 100000;
    int counts[kBuckets] = {};
    for (int i = 0; i < kDraws; ++i)
        ++counts[Random::Range(-3, -3 + kBuckets) + 3];
    for (int count : counts) {
        // 10000 are expected in a bucket, give or take 500.
        EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 20);
    }
}

}  // namespace
}  // namespace vantry::test
