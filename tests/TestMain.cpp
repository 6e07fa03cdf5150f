#include "Runtime/Core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; the console stays quiet.
    rt::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
