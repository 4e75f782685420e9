/*
 * Kills a saving program again and again and checks that the folder it leaves behind loads as one
 * complete round. SaveLoop spawns the program with its standard output on a pipe, and
 * NextSavedRound turns each line into a round number, so the test knows which round must at least
 * have survived. After a kill the test opens the same folder with an engine of its own and
 * compares the stored values with those the round number implies.
 */
#include "savedata/group/SaveDataGroup.h"
#include "savedata/prefs/PlayerPrefsFacadeSaveDataHandler.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

using BraskEngine::SaveData::SaveDataGroup;
using savedata_testing::GroupOnBackend;

namespace {

constexpr int KEYS = 40;  // as the save loop writes

std::string SaveLoopText(int round, int key) {
    // The filler holds separators, a percent sign and a line break, so the stored form has to
    // escape them. It grows by 13 characters at a time: "round 3, key 7: " has 16, and 153 pieces
    // bring it to 2005.
    std::string text = "round " + std::to_string(round) + ", key " + std::to_string(key) + ": ";
    while (text.size() < 2000) text += "a;b:c=d&e|f%\n";
    return text;
}

// The save loop program running on a folder, its output read line by line.
class SaveLoop {
public:
    explicit SaveLoop(const std::filesystem::path& folder) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string program = SAVE_LOOP_PROGRAM;
        const std::string folderText = folder.string();
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folderText.c_str()), nullptr};
        const int spawned = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its copy of the write end, or the pipe would never report its end
        // after the program dies.
        close(fds[1]);
        _out = fds[0];
        if (spawned != 0) throw std::runtime_error("posix_spawn " + program);
    }
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;
    ~SaveLoop() {
        Kill();
        close(_out);
    }

    // The next round the program reports saved, or none when it ended or went silent for a minute.
    std::optional<int> NextSavedRound() {
        std::string line;
        char c = 0;
        while (true) {
            pollfd ready{_out, POLLIN, 0};
            // The minute starts anew with each byte, not with each line.
            if (poll(&ready, 1, 60'000) <= 0) return std::nullopt;
            // Reading single bytes leaves whatever follows the line break in the pipe for the next
            // call.
            if (read(_out, &c, 1) != 1) return std::nullopt;
            if (c == '\n') return std::stoi(line);
            line += c;
        }
    }

    void Kill() {
        // The guard makes a second call harmless, as when the destructor follows an explicit Kill,
        // and keeps -1 from reaching kill(), where it would mean every process the user may
        // signal.
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        int status = 0;
        // Waiting reaps the child, so it can no longer write when the folder is read.
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
};

}  // namespace

// The program is killed at random moments of its save loop, each time after a few saves; every
// restart reads one whole round, never a mix, and never one older than the last it reported saved.
TEST(SaveLoopKillTests, AKillAtAnyMomentOfASaveLosesAtMostTheSaveInFlight) {
    testing_support::TempFolder folder;
    engine::EngineSettings settings;
    settings.persistentDataPath = folder.Path();
    int lastReported = 0;
    for (int kill = 0; kill < 12; ++kill) {
        {
            SaveLoop loop(folder.Path());
            for (int saves = 0; saves < 2 + kill % 3; ++saves) {
                const std::optional<int> round = loop.NextSavedRound();
                ASSERT_TRUE(round.has_value()) << "the save loop stopped";
                EXPECT_GT(*round, lastReported);
                lastReported = *round;
            }
            // The delay grows from 0 to 4367 microseconds in steps of 397, so the kills fall at
            // different points of the next save.
            std::this_thread::sleep_for(std::chrono::microseconds(kill * 397 % 5000));
            loop.Kill();
        }
        engine::LogCapture log;
        engine::Engine restarted(settings);
        GroupOnBackend group("slot0", SaveDataGroup::BackendParams::NonDefaultBackend(
                                          std::make_shared<BraskEngine::PlayerPrefsFacade::SaveDataHandler>(), true));
        const int round = group.GetInt("round", 0);
        // The stored round may be newer than the reported one, since a save can finish before its
        // line is read.
        EXPECT_GE(round, lastReported) << "kill " << kill;
        for (int key = 0; key < KEYS; ++key) {
            const std::string name = std::to_string(key);
            EXPECT_EQ(group.GetString("s" + name, std::nullopt), SaveLoopText(round, key)) << "kill " << kill;
            EXPECT_EQ(group.GetInt("i" + name, -1), round) << "kill " << kill;
            // From round 5 on the product no longer fits 32 bits.
            EXPECT_EQ(group.GetULong("u" + name, 0), static_cast<uint64_t>(round) * 1'000'000'007ull);
            EXPECT_EQ(group.GetDouble("d" + name, -1), round / 3.0);
        }
        // Four typed values for each of the 40 keys, and "round" itself, make 161.
        EXPECT_EQ(group.CountKeys(), 4 * KEYS + 1) << "kill " << kill;
        EXPECT_EQ(log.CountOfType(engine::LogType::Error), 0u) << "kill " << kill;
        EXPECT_FALSE(engine::FileSystem::Exists(folder / "devicestore.kv.damaged"));
        // The next program must go on counting from the round found here, not from the last one
        // reported.
        lastReported = round;
    }
}
