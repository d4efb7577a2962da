/*
 * Checks the decoding of percent escapes, then the delivery of host page messages to scene objects
 * found by name. A message is delivered at once, refused, or kept in order until an active
 * receiver can take it. The tests follow it through the result of Send, the number of kept
 * messages, the log and what the receiver stored.
 */
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/HostPage.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Uri.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

TEST(UriUnescape, DecodesPercentEscapesAndLeavesEverythingElse) {
    // Only a percent sign with two hex digits after it, in either case, is decoded; a plus sign
    // stays a plus. In "%%41" the first percent has no such pair and is kept, then "%41" becomes
    // "A".
    const struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        {"%7B%22frequency%22%3A3%7D", R"({"frequency":3})"},
        {"%7b%22a%22%3a1%7d", R"({"a":1})"},
        {"a+b%20c", "a+b c"},
        {"%E2%82%AC", "\xE2\x82\xAC"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz%2", "%zz%2"},
        {"%%41", "%A"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::UriUnescape(c.in), c.out) << c.in;
}

class Receiver final : public engine::Behaviour, public engine::IHostPageReceiver {
public:
    std::string got;
    // Returning false is how a receiver turns a method down, which Send reports as Refused. A
    // later Ping overwrites the argument of an earlier one.
    bool ReceiveHostMessage(std::string_view method, std::string_view argument) override {
        if (method != "Ping") return false;
        got = std::string(argument);
        return true;
    }
};

TEST_F(EngineTest, TheHostPageReachesAReceiverByItsObjectsName) {
    using engine::HostPage::Delivery;
    Receiver* receiver = nullptr;
    {
        engine::BuildScope build;
        receiver = &ActiveScene().CreateObject("Manager").AddComponent<Receiver>();
        ActiveScene().CreateObject("Plain");
    }
    engine::LogCapture log;
    EXPECT_EQ(engine::HostPage::Send("Manager", "Ping", "x"), Delivery::Delivered);
    EXPECT_EQ(receiver->got, "x");
    EXPECT_EQ(engine::HostPage::Send("Manager", "Pong"), Delivery::Refused);
    EXPECT_EQ(engine::HostPage::Send("Plain", "Ping"), Delivery::Refused);
    // One warning for each refusal, by the receiver and by the object that has none. Refused
    // messages are not kept for another try.
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "host page"), 2);
    EXPECT_EQ(engine::HostPage::KeptCount(), 0u);
}

TEST_F(EngineTest, AMessageBeforeItsReceiverCanTakeItWaitsAndKeepsItsOrder) {
    using engine::HostPage::Delivery;
    engine::LogCapture log;
    EXPECT_EQ(engine::HostPage::Send("Manager", "Ping", "first"), Delivery::Kept);
    EXPECT_EQ(engine::HostPage::Send("Manager", "Pong"), Delivery::Kept);
    EXPECT_EQ(engine::HostPage::Send("Manager", "Ping", "second"), Delivery::Kept);
    StepFrames(3);
    EXPECT_EQ(engine::HostPage::KeptCount(), 3u);

    // The object comes inactive (a scene still being set up), then wakes.
    Receiver* receiver = nullptr;
    {
        engine::BuildScope build;
        engine::SceneObject& object = ActiveScene().CreateObject("Manager");
        receiver = &object.AddComponent<Receiver>();
        object.SetActive(false);
    }
    StepFrames(2);
    EXPECT_EQ(engine::HostPage::KeptCount(), 3u);
    EXPECT_EQ(receiver->got, "");
    receiver->GetSceneObject().SetActive(true);
    StepFrames(1);
    EXPECT_EQ(engine::HostPage::KeptCount(), 0u);
    // Only the last argument is stored, so "second" shows that the order was kept, and that the
    // refused Pong between the two did not hold up the one behind it.
    EXPECT_EQ(receiver->got, "second");
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "no receiver for Pong"), 1);

    // A message sent while one waits goes behind it, and both arrive once one can.
    receiver->GetSceneObject().SetActive(false);
    EXPECT_EQ(engine::HostPage::Send("Manager", "Ping", "third"), Delivery::Kept);
    receiver->GetSceneObject().SetActive(true);
    // No frame is stepped after waking the object, so a message need not wait for the next one.
    EXPECT_EQ(engine::HostPage::Send("Manager", "Ping", "fourth"), Delivery::Delivered);
    EXPECT_EQ(receiver->got, "fourth");
}

TEST_F(EngineTest, KeptMessagesAreBoundedTheOldestGoingFirst) {
    engine::LogCapture log;
    // Two more than fit, so "0" and "1" are dropped with a warning each. That leaves "2" in front
    // and the limit plus 1 at the back.
    for (std::size_t i = 0; i < engine::HostPage::kMaxKeptMessages + 2; ++i)
        engine::HostPage::Send("Manager", "Ping", std::to_string(i));
    EXPECT_EQ(engine::HostPage::KeptCount(), engine::HostPage::kMaxKeptMessages);
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "too many messages"), 2);
    std::vector<std::string> got;
    class Collector final : public engine::Behaviour, public engine::IHostPageReceiver {
    public:
        // Not owned: it points at the test's local vector and is set before the frame that
        // delivers the messages.
        std::vector<std::string>* into = nullptr;
        bool ReceiveHostMessage(std::string_view, std::string_view argument) override {
            into->emplace_back(argument);
            return true;
        }
    };
    {
        engine::BuildScope build;
        ActiveScene().CreateObject("Manager").AddComponent<Collector>().into = &got;
    }
    StepFrames(1);
    ASSERT_EQ(got.size(), engine::HostPage::kMaxKeptMessages);
    EXPECT_EQ(got.front(), "2");
    EXPECT_EQ(got.back(), std::to_string(engine::HostPage::kMaxKeptMessages + 1));
}

}  // namespace
}  // namespace vantry::test
