/*
 * Fails a GoogleTest test that logged an Error line nobody announced. The listener starts a fresh
 * log capture with each test and judges its lines when the test ends. In between, an
 * ExpectErrorLog marks matching lines as expected from its destructor, so it has to end before the
 * test does for its marks to count. Both sides share one TestLog, held by Current() only while a
 * test runs.
 */
#include "support/ErrorLogCheck.h"

#include <memory>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace vantry::test {
namespace {

// The lines of the running test, and which of its error lines were announced.
struct TestLog {
    engine::LogCapture capture;
    std::set<std::size_t> expected;  // indexes into the capture's lines
};

std::unique_ptr<TestLog>& Current() {
    static std::unique_ptr<TestLog> log;
    return log;
}

class ErrorLogListener final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { Current() = std::make_unique<TestLog>(); }

    // Runs before the result is printed, so the failure is the test's own.
    void OnTestEnd(const testing::TestInfo&) override {
        std::unique_ptr<TestLog> log = std::move(Current());
        if (!log) return;
        const std::vector<engine::LogLine> lines = log->capture.Lines();
        std::ostringstream unexpected;
        int count = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].level != engine::Log::Level::Error || log->expected.count(i)) continue;
            if (++count <= 10) unexpected << "\n  " << lines[i].text;
        }
        if (count == 0) return;
        // With 13 unexpected lines the report quotes the first ten and adds "... and 3 more".
        if (count > 10) unexpected << "\n  ... and " << (count - 10) << " more";
        ADD_FAILURE() << count << " unexpected error log line" << (count == 1 ? "" : "s")
                      << " (a test that provokes one says so with ExpectErrorLog):"
                      << unexpected.str();
    }
};

}  // namespace

ExpectErrorLog::ExpectErrorLog(std::string text) : text_(std::move(text)) {
    TestLog* log = Current().get();
    // Lines already logged at this point stay unexpected, even if they contain the text.
    from_ = log ? log->capture.Lines().size() : 0;
}

ExpectErrorLog::~ExpectErrorLog() {
    TestLog* log = Current().get();
    if (!log) return;
    const std::vector<engine::LogLine> lines = log->capture.Lines();
    bool seen = false;
    for (std::size_t i = from_; i < lines.size(); ++i) {
        if (lines[i].level == engine::Log::Level::Error &&
            lines[i].text.find(text_) != std::string::npos) {
            // Indexes go into a set, so objects with overlapping texts may claim the same line.
            log->expected.insert(i);
            seen = true;
        }
    }
    if (!seen) ADD_FAILURE() << "no error log line containing \"" << text_ << "\" came";
}

void InstallErrorLogCheck() {
    // GoogleTest owns an appended listener and sends end events in reverse order, which puts this
    // one ahead of the default printer.
    testing::UnitTest::GetInstance()->listeners().Append(new ErrorLogListener);
}

}  // namespace vantry::test
