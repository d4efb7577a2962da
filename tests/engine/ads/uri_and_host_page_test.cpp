#include <string_view>

#include "engine/ads/HostPage.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Uri.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

TEST(UriUnescape, DecodesPercentEscapesAndLeavesEverythingElse) {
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
    bool ReceiveHostMessage(std::string_view method, std::string_view argument) override {
        if (method != "Ping") return false;
        got = std::string(argument);
        return true;
    }
};

TEST_F(EngineTest, TheHostPageReachesAReceiverByItsObjectsName) {
    Receiver* receiver = nullptr;
    {
        engine::BuildScope build;
        receiver = &ActiveScene().CreateObject("Manager").AddComponent<Receiver>();
    }
    engine::LogCapture log;
    EXPECT_TRUE(engine::HostPage::Send("Manager", "Ping", "x"));
    EXPECT_EQ(receiver->got, "x");
    EXPECT_FALSE(engine::HostPage::Send("Manager", "Pong"));
    EXPECT_FALSE(engine::HostPage::Send("Nobody", "Ping", "y"));
    receiver->GetSceneObject().SetActive(false);
    EXPECT_FALSE(engine::HostPage::Send("Manager", "Ping", "z"));
    EXPECT_EQ(receiver->got, "x");
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "host page"), 3);
}

}  // namespace
}  // namespace vantry::test
