#include "tests/savedata/CloudSaveLoop.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include <sys/wait.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

namespace {

// The cloud save loop running in a child process of its own (forked, so that a restart costs no program
// start), its output read line by line, killed with SIGKILL at the end.
class CloudSaveLoopProcess {
public:
    explicit CloudSaveLoopProcess(const std::filesystem::path& folder) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        std::fflush(nullptr);  // nothing buffered is written twice
        _pid = fork();
        if (_pid < 0) throw std::runtime_error("fork");
        if (_pid == 0) {
            close(fds[0]);
            _exit(savedata_testing::RunCloudSaveLoop(folder, fds[1]));
        }
        close(fds[1]);
        _out = fds[0];
    }
    CloudSaveLoopProcess(const CloudSaveLoopProcess&) = delete;
    CloudSaveLoopProcess& operator=(const CloudSaveLoopProcess&) = delete;
    ~CloudSaveLoopProcess() {
        Kill();
        close(_out);
    }

    // The next line, or none when the process ended (and its output is read) or went silent for a minute.
    std::optional<std::string> NextLine() {
        std::string line;
        char c = 0;
        while (true) {
            pollfd ready{_out, POLLIN, 0};
            if (poll(&ready, 1, 60'000) <= 0) return std::nullopt;
            if (read(_out, &c, 1) != 1) return std::nullopt;
            if (c == '\n') return line;
            line += c;
        }
    }

    void Kill() {
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
};

// A fresh folder for the runs, in memory where the system has such a folder: a kill of the process is what
// is tested, not the disk, whose flushes would take most of the test's time.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = "/dev/shm/cloud_save_kill_XXXXXX";
        if (std::filesystem::is_directory("/dev/shm") && mkdtemp(pattern.data()) != nullptr) _inMemory = pattern;
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder() {
        std::error_code ignored;
        if (!_inMemory.empty()) std::filesystem::remove_all(_inMemory, ignored);
    }

    std::filesystem::path Path() const { return _inMemory.empty() ? _onDisk.Path() : _inMemory; }

private:
    testing_support::TempFolder _onDisk;
    std::filesystem::path _inMemory;
};

}  // namespace

// The loop saves a profile's progress through the save-data facade, to the device store and to the
// cloud save's files, and is killed at random moments, each time after a few saves. Every restart finds
// each group holding one whole round, never a mix and never nothing: the last round it reported saved, or
// the one it was saving when it died.
TEST(CloudSaveKillTests, EveryGroupReadsAWholeRoundAfterAKillAtAnyMoment) {
    constexpr int KILLS = 200;
    const RunFolder folder;
    std::mt19937 random(33);
    int lastSaved = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        CloudSaveLoopProcess loop(folder.Path());
        const std::optional<std::string> check = loop.NextLine();
        ASSERT_TRUE(check.has_value()) << "kill " << kill;
        std::istringstream words(*check);
        std::string word;
        std::string verdict;
        int global = -1;
        int named = -1;
        int slot = -1;
        words >> word >> global >> named >> slot >> verdict;
        ASSERT_EQ(verdict, "ok") << *check << " after kill " << kill;
        for (const int round : {global, named, slot}) {
            EXPECT_GE(round, lastSaved) << *check << " after kill " << kill;
            EXPECT_LE(round, lastSaved + 1) << *check << " after kill " << kill;
        }
        const int saves = 1 + static_cast<int>(random() % 3);
        for (int save = 0; save < saves; ++save) {
            const std::optional<std::string> saved = loop.NextLine();
            ASSERT_TRUE(saved.has_value() && saved->starts_with("saved ")) << "kill " << kill;
            lastSaved = std::stoi(saved->substr(6));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        loop.Kill();
        // The rounds it reported saved before it died.
        while (const std::optional<std::string> saved = loop.NextLine()) lastSaved = std::stoi(saved->substr(6));
    }
}
