// The window tests' entry: without a display they fail at once, saying so,
// instead of failing one by one or crashing.
#include <gtest/gtest.h>

#include <cstdio>

#include "driver.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests) && !driver::HasDisplay()) {
        std::fprintf(stderr, "%s: the window tests need a display; start them under scripts/with-display\n", argv[0]);
        return 1;
    }
    return RUN_ALL_TESTS();
}
