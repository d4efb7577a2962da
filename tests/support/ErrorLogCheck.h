#pragma once

#include <string>

namespace vantry::test {

// Every test program fails a test that logs an Error line it did not announce: the game logs
// errors only for what should not happen, so one means a fault in the code or in the test's
// set-up. Warnings (bad data with a safe default) are allowed. The check is a listener that
// the test programs' main installs (TestMain.cpp); it sees every line from the start of the
// test (its fixture's constructor) to its end (the fixture's destructor).
//
// A test that provokes an error on purpose says so while it runs:
//
//     ExpectErrorLog damaged("cannot be read");
//     ... load the damaged file ...
//
// Error lines containing the text, logged while the object lives, are expected; when it ends
// without one, the test fails too. Several may live at once.
class ExpectErrorLog {
public:
    explicit ExpectErrorLog(std::string text);
    ~ExpectErrorLog();
    ExpectErrorLog(const ExpectErrorLog&) = delete;
    ExpectErrorLog& operator=(const ExpectErrorLog&) = delete;

private:
    std::string text_;
    std::size_t from_;
};

// Installs the check into GoogleTest's listeners; TestMain calls it once.
void InstallErrorLogCheck();

}  // namespace vantry::test
