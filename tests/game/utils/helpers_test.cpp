/*
 * Checks three small helpers apart from the engine: a generator that cycles through an enum, a
 * list that raises signals when changed through its own methods, and a call wrapper that accepts
 * empty callbacks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "utils/EnumGenerator.h"
#include "utils/ObservableList.h"
#include "utils/SafetyAction.h"

namespace vantry {

namespace {

// Declared, and listed by EnumValues, out of value order, so the test shows that the generator
// sorts.
enum class Letter { C = 2, A = 0, B = 1 };
// The unnamed parameter serves only to pick the overload for this enum.
std::vector<Letter> EnumValues(Letter) {
    return {Letter::C, Letter::A, Letter::B};
}

TEST(EnumGeneratorTest, CyclesInValueOrderForever) {
    EnumGenerator<Letter> g;
    std::vector<Letter> got;
    for (int i = 0; i < 7; ++i)
        got.push_back(g.GetNext());
    EXPECT_EQ(got, (std::vector<Letter>{Letter::A, Letter::B, Letter::C, Letter::A, Letter::B,
                                        Letter::C, Letter::A}));
    std::vector<Letter> all(g.begin(), g.end());
    EXPECT_EQ(all.front(), Letter::A);
    EXPECT_EQ(g.GetNext(), Letter::B);  // iterating did not move the cursor
}

TEST(ObservableListTest, AddRaisesBeforeAppendingAndRemoveRaisesEvenWhenAbsent) {
    ObservableList<int> list;
    std::vector<std::size_t> sizesSeen;
    int removed = 0;
    // The handler reads the size while the signal is raised: 0 and then 1, so each element is
    // appended after its signal.
    list.Added.Connect([&] { sizesSeen.push_back(list.size()); });
    list.Removed.Connect([&] { ++removed; });
    list.Add(4);
    list.Add(4);
    list.Remove(9);
    list.Remove(4);
    list.push_back(1);  // plain list operations raise nothing
    EXPECT_EQ(sizesSeen, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(removed, 2);
    // Remove(4) took one of the two equal elements, not both.
    EXPECT_EQ(list, (std::vector<int>{4, 1}));
}

TEST(SafetyActionTest, InvokesOnlySetCallbacks) {
    int sum = 0;
    // Calling an empty std::function directly would throw std::bad_function_call.
    SafetyAction::SafeInvoke(std::function<void()>{});
    SafetyAction::SafeInvoke(std::function<void(int)>{}, 1);
    SafetyAction::SafeInvoke(std::function<void(int, int)>([&](int a, int b) { sum = a + b; }), 2,
                             3);
    EXPECT_EQ(sum, 5);
}

}  // namespace

}  // namespace vantry
