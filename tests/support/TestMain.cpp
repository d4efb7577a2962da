// The main of every test program: GoogleTest with the error-log check.
#include <gtest/gtest.h>

#include "support/ErrorLogCheck.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vantry::test::InstallErrorLogCheck();
    return RUN_ALL_TESTS();
}
