#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testing_support {

// A program a test starts; it is stopped (SIGTERM, then SIGKILL) and waited for when the object goes.
class ChildProcess {
public:
    // Starts `arguments[0]` (found on PATH) with the arguments; its standard output goes to a pipe.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _pid > 0; }
    // The next line of its output, waiting at most `timeout`; none when it ended or the time ran out.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Waits for its end; its exit status (-1 when it did not exit normally).
    int Wait();
    void Stop();

    // Runs a program to its end; its exit status.
    static int Run(const std::vector<std::string>& arguments);

private:
    pid_t _pid = -1;
    int _output = -1;
    std::string _buffer;
};

}  // namespace testing_support
