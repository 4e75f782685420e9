/*
 * Starts a program with posix_spawnp, reads its output through a pipe and ends it by signal. The
 * constructor leaves the pipe's read end in _output, ReadLine gathers chunks in _buffer and cuts
 * lines from it, and Wait or Stop reaps the child. A _pid of -1 means there is no child to wait
 * for or signal, which makes Stop after Wait do nothing.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <cstring>

#include <sys/wait.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read reports the end of output once the child's side is
    // closed too.
    close(pipeEnds[1]);
    _output = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    Stop();
    if (_output >= 0) close(_output);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered text comes first: if one read brought two whole lines, the second call returns
        // without touching the pipe.
        const size_t end = _buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || _output < 0) return std::nullopt;
        pollfd ready{_output, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the deadline decides.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[512];
        const ssize_t got = read(_output, chunk, sizeof(chunk));
        if (got <= 0) return std::nullopt;
        _buffer.append(chunk, static_cast<size_t>(got));
    }
}

int ChildProcess::Wait() {
    if (_pid <= 0) return -1;
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    // Up to 100 checks 20 ms apart give the child about two seconds to end before SIGKILL.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            return;
        }
        usleep(20000);
    }
    kill(_pid, SIGKILL);
    Wait();
}

int ChildProcess::Run(const std::vector<std::string>& arguments) {
    ChildProcess child(arguments);
    return child.Wait();
}

}  // namespace testing_support
