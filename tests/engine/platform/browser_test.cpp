/*
 * Checks which addresses Browser::Open accepts and how it hands them on. The fixture replaces the
 * opener with a recorder, so the filter tests start no real program and compare the recorded list
 * with the input. The other two tests put the built-in opener back and point it at a chosen
 * program, a script or a missing file. Opener and program are settings that live outside the
 * fixture, so it resets them after each test.
 */
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "support/ErrorLogCheck.h"
#include "support/TestFiles.h"

namespace vantry::test {
namespace {

namespace Browser = engine::Browser;
using engine::Log::Level;

class BrowserTest : public ::testing::Test {
protected:
    BrowserTest() {
        Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerAccepts;
        });
    }
    ~BrowserTest() override {
        // The installed opener holds this fixture's address, so it has to go before the fixture
        // does.
        Browser::ResetOpener();
        Browser::SetSystemOpenerProgram({});
    }

    std::vector<std::string> opened;
    bool openerAccepts = true;
};

TEST_F(BrowserTest, OnlyWebAddressesAreOpened) {
    // Besides foreign schemes the list holds near misses: a leading space, an empty host, a single
    // slash, a newline and the DEL character.
    const char* refused[] = {
        "",
        "ftp://example.org/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "market://details?id=org.vantry.game",
        "xdg-open",
        "--help",
        " https://example.org",
        "http://",
        "https:/example.org",
        "https://example.org/\nsecond line",
        "https://example.org/\x7f",
    };
    for (const char* url : refused) {
        engine::LogCapture log;
        EXPECT_FALSE(Browser::Open(url)) << url;
        EXPECT_EQ(log.Count(Level::Warning, "not opening"), 1) << url;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(BrowserTest, WebAddressesReachTheOpenerUnchanged) {
    const std::vector<std::string> accepted = {
        "https://example.org/store/apps/details?id=org.vantry.game",
        "HTTP://EXAMPLE.ORG",
        // Share addresses carry their values unescaped, spaces and all.
        "https://vk.example/share.php?url=https://store.example/?id=x&title=Pig Hero&description="
        "Смотри!",
    };
    for (const std::string& url : accepted)
        EXPECT_TRUE(Browser::Open(url)) << url;
    EXPECT_EQ(opened, accepted);

    openerAccepts = false;
    EXPECT_FALSE(Browser::Open("https://example.org"));
}

TEST_F(BrowserTest, TheSystemOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    TempDir dir;
    // Stands in for xdg-open: records how many arguments it got and the first one.
    const std::string script = dir / "fake-xdg-open";
    // Writing to args.tmp and then renaming it makes args appear complete; the wait below could
    // otherwise read a half-written file.
    WriteFile(script, "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" + (dir / "args.tmp") +
                          "' && mv '" + (dir / "args.tmp") + "' '" + (dir / "args") + "'\n");
    ::chmod(script.c_str(), 0755);
    Browser::ResetOpener();
    Browser::SetSystemOpenerProgram(script);

    // A shell would split this at the space and run touch through the semicolon or the $(...); the
    // quotes and backticks would also break simple quoting.
    const std::string url = "https://example.org/a b;touch " + (dir / "shell-ran") + "&x=$(touch " +
                            (dir / "shell-ran") + ")'\"`id`";
    ASSERT_TRUE(Browser::Open(url));

    // The script runs on its own; give it ample time (this bounds the wait, it measures nothing).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(dir / "args") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ReadFile(dir / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "shell-ran"));
}

TEST_F(BrowserTest, AMissingOpenerProgramIsLogged) {
    TempDir dir;
    Browser::ResetOpener();
    Browser::SetSystemOpenerProgram(dir / "no-such-program");
    vantry::test::ExpectErrorLog logged("no-such-program");
    engine::LogCapture log;
    // The failed start has to reach the caller as false, not just the log.
    EXPECT_FALSE(Browser::Open("https://example.org"));
    EXPECT_EQ(log.Count(Level::Error, "no-such-program"), 1);
}

}  // namespace
}  // namespace vantry::test
