#pragma once

#include "platform/emulation/EmulatedJavaVm.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kavenor::Emulation {

// The emulated phone's leaderboard, stats and achievement services of the platform, kept in memory for
// the run. Boards and achievements exist once tests script them; a stat exists once submitted, and its
// aggregate is the sum of every player's latest value. The answers are the Java SDK's answer objects:
// leaderboard pages are read with opaque cursors ("at:<index>"), positions count from 1 and equal scores
// share a rank. Calls come from any thread.
class PlatformServices {
public:
    struct Player {
        std::string playerId;
        std::string handle;
    };

    // The Java SDK methods of these services, and those of them that answer through a callback (the last
    // argument).
    static bool Handles(std::string_view method);
    static bool AnswersThroughCallback(std::string_view method);

    // Scripts.
    void AddLeaderboardEntry(const std::string& leaderboardName, const Player& player, int64_t score);
    void DefineAchievement(const std::string& achievementName);
    int _pPanelShows() const;

    // A call without an answer (submitStat, showAchievementsPanel).
    void Perform(std::string_view method, std::span<const engine::JavaArgument> arguments,
                 const std::optional<Player>& player);
    // The answer object of a request made for `player` (none: nobody logged in); `injected` replaces the
    // status. Objects made for it are added to `owned`, for the caller to release once answered.
    engine::JavaObject Answer(EmulatedJavaVm& vm, std::string_view method,
                              std::span<const engine::JavaArgument> arguments, const std::optional<Player>& player,
                              std::optional<int32_t> injected, std::vector<engine::JavaObject>& owned);

private:
    struct Entry {
        Player player;
        int64_t score = 0;
    };
    using Board = std::vector<Entry>;  // best score first

    engine::JavaObject LeaderboardAnswer(EmulatedJavaVm& vm, std::string_view method,
                                         std::span<const engine::JavaArgument> arguments, const Player& player,
                                         std::vector<engine::JavaObject>& owned);
    engine::JavaObject Page(EmulatedJavaVm& vm, const Board& board, size_t begin, size_t end,
                            std::vector<engine::JavaObject>& owned) const;
    JavaRecord::Values EntryFields(const Board& board, size_t index) const;
    engine::JavaObject StatsAnswer(EmulatedJavaVm& vm, std::string_view method,
                                   std::span<const engine::JavaArgument> arguments, const Player& player,
                                   std::optional<int32_t> injected, std::vector<engine::JavaObject>& owned);
    engine::JavaObject AchievementsAnswer(EmulatedJavaVm& vm, std::string_view method,
                                          std::span<const engine::JavaArgument> arguments, const Player& player,
                                          std::vector<engine::JavaObject>& owned);
    std::optional<int64_t> Aggregate(const std::string& statName) const;

    mutable std::mutex _mutex;
    std::map<std::string, Board, std::less<>> _boards;
    std::map<std::string, std::map<std::string, int64_t>, std::less<>> _stats;  // stat -> player id -> value
    std::vector<std::string> _achievements;
    std::map<std::string, std::set<std::string>, std::less<>> _unlocked;  // player id -> achievements
    int _panelShows = 0;
};

}  // namespace Kavenor::Emulation
