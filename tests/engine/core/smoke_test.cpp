/*
 * Passes once the test program compiles, links and starts.
 */
#include "support/EngineFixture.h"

TEST(Smoke, Builds) { SUCCEED(); }
