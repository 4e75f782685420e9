#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Tests assert on log texts through LogCapture; the console echo stays off unless PROJECT_LOG_ECHO is set.
int main(int argc, char** argv) {
    engine::Log::SetConsoleEcho(std::getenv("PROJECT_LOG_ECHO") != nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
