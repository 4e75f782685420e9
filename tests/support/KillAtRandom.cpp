/*
 * Forks the test, lets the child work for the delay, then kills and reaps it in the parent.
 */
#include "tests/support/KillAtRandom.h"

#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

namespace testing_support {

void RunAndKill(const std::function<void()>& work, std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        work();
        _exit(0);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child keeps it from staying behind as a zombie.
    waitpid(child, &status, 0);
}

}  // namespace testing_support
