#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/WorkAhead.h"

using namespace engine;

namespace {

// Work started ahead runs on a thread of its own while the starter goes on; taking it gives
// its result once, waiting for it when it is not done yet.
TEST(WorkAheadTest, TheResultIsMadeOnAnotherThreadAndTakenOnce) {
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    std::atomic<bool> done{false};
    const std::thread::id starter = std::this_thread::get_id();
    const WorkAhead work = WorkAhead::Start<std::string>("words", [&] {
        released.wait();
        done = true;
        return std::string(std::this_thread::get_id() == starter ? "made here" : "made ahead");
    });
    EXPECT_FALSE(done);
    const WorkAhead again = WorkAhead::Start<std::string>("words", [] { return std::string(); });
    go.set_value();
    const std::optional<std::string> result = WorkAhead::Take<std::string>("words");
    EXPECT_TRUE(done) << "taking waits for the work";
    EXPECT_EQ(result, "made ahead") << "the first start's work, not the second's";
    EXPECT_EQ(WorkAhead::Take<std::string>("words"), std::nullopt) << "taken once";
    EXPECT_EQ(WorkAhead::Take<int>("never started"), std::nullopt);
}

// Work nobody took goes with its handle (waited for: nothing outlives its starter); a take of
// another type gets nothing.
TEST(WorkAheadTest, WorkNobodyTookIsWaitedForAndDroppedWithItsHandle) {
    std::atomic<bool> finished{false};
    {
        const WorkAhead work = WorkAhead::Start<int>("slow", [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
            return 1;
        });
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(WorkAhead::Take<int>("slow"), std::nullopt);

    const WorkAhead number = WorkAhead::Start<int>("number", [] { return 7; });
    EXPECT_EQ(WorkAhead::Take<std::string>("number"), std::nullopt);
    EXPECT_EQ(WorkAhead::Take<int>("number"), std::nullopt) << "dropped by the wrong take";
}

}  // namespace
