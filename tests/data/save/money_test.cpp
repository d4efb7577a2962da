#include <climits>

#include <gtest/gtest.h>

#include "SaveTest.h"
#include "data/MoneyData.h"
#include "engine/platform/Log.h"

namespace vantry::test {
namespace {

using engine::Log::Level;

class MoneyTest : public SaveTest {};

int raised = 0;
void CountRaise() {
    ++raised;
}

TEST_F(MoneyTest, PaymentsNeverWrapTheCount) {
    struct Case {
        int before;
        int amount;
        int after;
    };
    const Case cases[] = {
        {100, 50, 150},
        {INT_MAX, 100, INT_MAX},  // a plain sum would be -2147483549
        {INT_MAX - 10, 10, INT_MAX},
        {INT_MAX - 10, 11, INT_MAX},
        {50, -20, 30},
        {20, -50, 0},
        {0, INT_MIN, 0},
    };
    MoneyData& money = *data.money;
    money.MoneyChanged.Subscribe(&CountRaise);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.amount));
        money.SetMoney(c.before);
        raised = 0;
        money.AddMoney(c.amount);
        EXPECT_EQ(money.Money(), c.after);
        EXPECT_EQ(raised, 1);
    }
    money.MoneyChanged.Unsubscribe(&CountRaise);
}

TEST_F(MoneyTest, ACountThatOlderBuildsWrappedIsReadBackSensibly) {
    // 2,147,483,647 coins and a reward of 100 were saved as -2,147,483,549.
    Boot();
    struct Case {
        int stored;
        int loaded;
    };
    const Case cases[] = {{-2147483549, INT_MAX}, {INT_MIN, INT_MAX}, {-40, 0}, {250, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Component().Save();
        nlohmann::ordered_json tree = StoredTree();
        tree[3]["fields"]["gold"] = c.stored;
        WriteTree(tree);
        engine::LogCapture log;
        Component().Load();
        EXPECT_EQ(data.money->Money(), c.loaded);
        EXPECT_EQ(log.Count(Level::Warning,
                            "the coin count " + std::to_string(c.stored) + " is negative"),
                  c.stored < 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace vantry::test
