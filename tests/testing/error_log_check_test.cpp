// The check every test program runs after each test: an error log line fails the test that
// logged it, unless the test announced it.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "support/ErrorLogCheck.h"

namespace vantry::test {
namespace {

// The cases, run in a child process of this program: they exist only when it is asked for them.
constexpr const char* kCasesVariable = "VANTRY_ERROR_LOG_CHECK_CASES";

// A gtest test whose body is a stored callable, so that a case can be registered at run time from
// a lambda instead of through the TEST macro.
class Case : public testing::Test {
public:
    explicit Case(std::function<void()> body) : body_(std::move(body)) {}
    void TestBody() override { body_(); }

private:
    std::function<void()> body_;
};

// The factory makes a new Case from its own copy of the body, and gtest deletes the object after
// the run.
void RegisterCase(const char* name, std::function<void()> body) {
    testing::RegisterTest("ErrorLogCheckCases", name, nullptr, nullptr, __FILE__, __LINE__,
                          [body]() -> testing::Test* { return new Case(body); });
}

// This runs during static initialization, because gtest needs its tests registered before
// RUN_ALL_TESTS. The value tells the two processes apart: true in the child, false in the parent.
const bool kCasesRegistered = [] {
    if (!std::getenv(kCasesVariable)) return false;
    RegisterCase("AnUnannouncedError", [] { engine::Log::Error("the disk caught fire"); });
    RegisterCase("AWarning", [] { engine::Log::Warning("the disk is warm"); });
    RegisterCase("AnAnnouncedErrorAndAnotherOne", [] {
        ExpectErrorLog expected("caught fire");
        engine::Log::Error("the disk caught fire");
        // This line does not contain the announced text, so it alone must fail the case.
        engine::Log::Error("the fan stopped");
    });
    return true;
}();

struct ChildRun {
    // It stays -1 when the pipe cannot be opened, which reads as a failed run with no output.
    int status = -1;
    std::string output;
};

ChildRun RunCase(const std::string& name) {
    // The link is resolved here because inside the command /proc/self would mean the shell.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(kCasesVariable) + "=1 '" + self +
                                "' --gtest_filter=ErrorLogCheckCases." + name + " 2>&1";
    ChildRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe))
        run.output += chunk.data();
    run.status = ::pclose(pipe);
    return run;
}

TEST(ErrorLogCheckTest, AnErrorLineFailsTheTestUnlessItWasAnnounced) {
    ASSERT_FALSE(kCasesRegistered);
    const struct {
        const char* test;
        bool fails;
        const char* says;
    } cases[] = {
        {"AnUnannouncedError", true, "the disk caught fire"},
        {"AWarning", false, "1 test"},
        {"AnAnnouncedErrorAndAnotherOne", true, "the fan stopped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test);
        const ChildRun run = RunCase(c.test);
        EXPECT_EQ(run.status != 0, c.fails) << run.output;
        // For AWarning, "1 test" proves that the filter matched; a child that ran nothing would
        // also exit with 0.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("unexpected error log line") != std::string::npos, c.fails)
            << run.output;
    }
}

TEST(ErrorLogCheckTest, AnAnnouncedErrorThatNeverCameFails) {
    EXPECT_NONFATAL_FAILURE({ ExpectErrorLog expected("caught fire"); },
                            "no error log line containing \"caught fire\" came");
    // The line must come while the announcement lives.
    ExpectErrorLog early("too early");
    // The line contains "caught fire" too, but it comes before the next announcement, which must
    // therefore still fail.
    engine::Log::Error("too early: caught fire");
    EXPECT_NONFATAL_FAILURE({ ExpectErrorLog expected("caught fire"); }, "caught fire");
}

}  // namespace
}  // namespace vantry::test
