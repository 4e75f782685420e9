#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

// Runs `work` in a child process (a fork of the test) and kills it with SIGKILL after `delay`, as a phone
// kills an application; answers once the child is gone. The child runs nothing but `work` (which should
// loop until it is killed) and leaves with _exit, so it never reaches the test's own clean-up.
void RunAndKill(const std::function<void()>& work, std::chrono::microseconds delay);

}  // namespace testing_support
