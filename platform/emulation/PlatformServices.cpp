/*
 * Keeps leaderboards, stats and achievements in memory and answers requests about them with Java
 * records built in the emulated machine. Handles and AnswersThroughCallback sort a method name by
 * kind, Perform carries out the two calls that have no answer, and Answer builds the result object
 * for the others. Both paths work on the same maps under one mutex, so a stat sent through Perform
 * shows up in a later aggregate from Answer. Every object created on the way to an answer is also
 * appended to the caller's owned list, parts before the record that holds them.
 */
#include "platform/emulation/PlatformServices.h"

#include "platform/emulation/JavaArguments.h"
#include "platform/emulation/JavaStatusCodes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>

namespace Kavenor::Emulation {

using engine::JavaArgument;
using engine::JavaObject;
using engine::JavaValue;

namespace {

constexpr std::string_view CURSOR_PREFIX = "at:";

// These lists drive the routing: a name missing here is not handled at all, and the list it stands
// in decides which answer function receives it.
constexpr std::array<std::string_view, 5> LEADERBOARD_METHODS{
    "getTopEntries", "getMoreEntries", "getEntriesAroundCurrentPlayer", "getCurrentPlayerEntry", "getLeaderboardInfo"};
constexpr std::array<std::string_view, 3> STATS_METHODS{"submitStat", "submitStatNow", "getAggregatedStat"};
constexpr std::array<std::string_view, 3> ACHIEVEMENT_METHODS{"getAchievements", "unlockAchievement",
                                                              "showAchievementsPanel"};

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& methods, std::string_view method) {
    return std::find(methods.begin(), methods.end(), method) != methods.end();
}

// A cursor is the zero-based index of an entry at the time of the answer, so index 4 becomes
// "at:4". It is not tied to a player: once the board is reordered, the same cursor points at
// whatever entry then has that index.
std::string Cursor(size_t index) { return std::string(CURSOR_PREFIX) + std::to_string(index); }

// Accepts exactly what Cursor produces: the prefix, then digits up to the end. "at:12" gives 12,
// while "at:", "at:1x", "at:-1" and a number too large for size_t give none.
std::optional<size_t> FromCursor(std::string_view cursor) {
    if (!cursor.starts_with(CURSOR_PREFIX)) return std::nullopt;
    cursor.remove_prefix(CURSOR_PREFIX.size());
    size_t index = 0;
    const auto [end, error] = std::from_chars(cursor.data(), cursor.data() + cursor.size(), index);
    if (error != std::errc{} || end != cursor.data() + cursor.size()) return std::nullopt;
    return index;
}

// Registers the record with the machine and notes it in owned, so the caller holds a complete list
// of what one answer created.
JavaObject Record(EmulatedJavaVm& vm, const char* className, JavaRecord::Values fields,
                  std::vector<JavaObject>& owned) {
    JavaObject object = vm.Add(std::make_shared<JavaRecord>(className, std::move(fields)));
    owned.push_back(object);
    return object;
}

JavaObject StatusOnly(EmulatedJavaVm& vm, int32_t status, std::vector<JavaObject>& owned) {
    return Record(vm, "com.kavenor.halvo.api.Result", {{"status", status}}, owned);
}

}  // namespace

bool PlatformServices::Handles(std::string_view method) {
    return OneOf(LEADERBOARD_METHODS, method) || OneOf(STATS_METHODS, method) || OneOf(ACHIEVEMENT_METHODS, method);
}

// submitStat and showAchievementsPanel are handled but send nothing back; they go through Perform
// instead of Answer.
bool PlatformServices::AnswersThroughCallback(std::string_view method) {
    return Handles(method) && method != "submitStat" && method != "showAchievementsPanel";
}

void PlatformServices::AddLeaderboardEntry(const std::string& leaderboardName, const Player& player, int64_t score) {
    const std::scoped_lock lock(_mutex);
    Board& board = _boards[leaderboardName];
    // A player has at most one entry per board, so the old one goes first, even when its score was
    // higher.
    std::erase_if(board, [&](const Entry& entry) { return entry.player.playerId == player.playerId; });
    board.push_back({player, score});
    // Ranks and pages rely on the board staying sorted from highest to lowest score. The sort is
    // stable, so a new entry lands behind those with an equal score: adding A again with 50 next
    // to B with 50 puts A after B.
    std::stable_sort(board.begin(), board.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
}

void PlatformServices::DefineAchievement(const std::string& achievementName) {
    const std::scoped_lock lock(_mutex);
    if (std::find(_achievements.begin(), _achievements.end(), achievementName) == _achievements.end()) {
        _achievements.push_back(achievementName);
    }
}

int PlatformServices::_pPanelShows() const {
    const std::scoped_lock lock(_mutex);
    return _panelShows;
}

void PlatformServices::Perform(std::string_view method, std::span<const JavaArgument> arguments,
                               const std::optional<Player>& player) {
    const std::scoped_lock lock(_mutex);
    if (method == "showAchievementsPanel") {
        ++_panelShows;
    } else if (method == "submitStat" && player) {
        // The value replaces the player's earlier one instead of adding to it. With nobody logged
        // in the submission is dropped.
        _stats[Arg<std::string>(arguments, 0, method)][player->playerId] = Arg<int64_t>(arguments, 1, method);
    }
}

JavaObject PlatformServices::Answer(EmulatedJavaVm& vm, std::string_view method,
                                    std::span<const JavaArgument> arguments, const std::optional<Player>& player,
                                    std::optional<int32_t> injected, std::vector<JavaObject>& owned) {
    // Being logged out is turned into an injected status, unless a test has already set one, which
    // wins. Past the injected check below, player therefore has a value and can be dereferenced.
    if (!injected && !player) injected = ERROR_USER_PROFILE_NOT_SELECTED;
    // Stats go first for two reasons: their answers carry the stat's fields even on an error, and
    // StatsAnswer takes the mutex itself, so it must be called before the lock below.
    if (OneOf(STATS_METHODS, method))
        return StatsAnswer(vm, method, arguments, player.value_or(Player{}), injected, owned);
    if (injected) return StatusOnly(vm, *injected, owned);
    const std::scoped_lock lock(_mutex);
    if (OneOf(LEADERBOARD_METHODS, method)) return LeaderboardAnswer(vm, method, arguments, *player, owned);
    return AchievementsAnswer(vm, method, arguments, *player, owned);
}

// ---- Leaderboards ---------------------------------------------------------------------------------------

JavaRecord::Values PlatformServices::EntryFields(const Board& board, size_t index) const {
    // Entries with equal scores share the rank of the first of them, while positions keep
    // counting. For scores 90, 80, 80, 70 the third entry has position 3 and rank 2, and the
    // fourth has position 4 and rank 4.
    size_t first = index;
    while (first > 0 && board[first - 1].score == board[index].score) --first;
    const Entry& entry = board[index];
    return {{"position", static_cast<int32_t>(index + 1)},
            {"rank", static_cast<int32_t>(first + 1)},
            {"score", entry.score},
            {"playerId", entry.player.playerId},
            {"handle", entry.player.handle}};
}

// Builds the page for the half-open range from begin up to, but not including, end. The caller
// keeps end within the board.
JavaObject PlatformServices::Page(EmulatedJavaVm& vm, const Board& board, size_t begin, size_t end,
                                  std::vector<JavaObject>& owned) const {
    std::vector<JavaValue> entries;
    for (size_t i = begin; i < end; ++i) {
        entries.emplace_back(
            Record(vm, "com.kavenor.halvo.api.leaderboards.LeaderboardEntry", EntryFields(board, i), owned));
    }
    const JavaObject list = vm.Add(std::make_shared<JavaList>(std::move(entries)));
    owned.push_back(list);
    // An empty page has no first or last entry, so both cursors are empty objects; this also keeps
    // end - 1 from wrapping when end is 0.
    const bool empty = begin >= end;
    return Record(vm, "com.kavenor.halvo.api.leaderboards.LeaderboardEntriesResult",
                  {{"status", OK},
                   {"startCursor", empty ? JavaValue{JavaObject{}} : JavaValue{Cursor(begin)}},
                   {"endCursor", empty ? JavaValue{JavaObject{}} : JavaValue{Cursor(end - 1)}},
                   {"hasMoreBeforeStart", begin > 0},
                   {"hasMoreAfterEnd", end < board.size()},
                   {"entries", list}},
                  owned);
}

JavaObject PlatformServices::LeaderboardAnswer(EmulatedJavaVm& vm, std::string_view method,
                                               std::span<const JavaArgument> arguments, const Player& player,
                                               std::vector<JavaObject>& owned) {
    const auto found = _boards.find(Arg<std::string>(arguments, 0, method));
    if (found == _boards.end()) return StatusOnly(vm, ERROR_NOT_FOUND, owned);
    const Board& board = found->second;
    const auto mine = std::find_if(board.begin(), board.end(),
                                   [&](const Entry& entry) { return entry.player.playerId == player.playerId; });
    // Equals the board's size when the player has no entry, so mine has to be checked before this
    // is used as an index.
    const auto myIndex = static_cast<size_t>(mine - board.begin());

    if (method == "getLeaderboardInfo") {
        return Record(vm, "com.kavenor.halvo.api.leaderboards.LeaderboardInfo",
                      {{"status", OK}, {"count", static_cast<int32_t>(board.size())}, {"name", found->first}}, owned);
    }
    if (method == "getCurrentPlayerEntry") {
        if (mine == board.end()) return StatusOnly(vm, ERROR_CUSTOM_START, owned);
        JavaRecord::Values fields = EntryFields(board, myIndex);
        // The entry record doubles as the result here, so the status is added to the entry's own
        // fields.
        fields["status"] = OK;
        return Record(vm, "com.kavenor.halvo.api.leaderboards.LeaderboardEntry", std::move(fields), owned);
    }
    // getMoreEntries has the cursor as its second argument, which moves the count one place on.
    const int32_t count = Arg<int32_t>(arguments, method == "getMoreEntries" ? 2 : 1, method);
    // Must come before the cast to size_t, where a negative count would turn into a huge one.
    if (count <= 0) return StatusOnly(vm, ERROR_VALIDATION, owned);
    const auto wanted = static_cast<size_t>(count);
    if (method == "getTopEntries") return Page(vm, board, 0, std::min(board.size(), wanted), owned);
    if (method == "getEntriesAroundCurrentPlayer") {
        if (mine == board.end()) return StatusOnly(vm, ERROR_CUSTOM_START, owned);
        // Starts half a page above the player, cut off at the top, and ends a full page later, cut
        // off at the bottom. The start is then counted back from the end, so near the bottom the
        // page shifts up instead of shrinking. With 10 entries and a count of 4, index 5 gives 3
        // to 6, and index 9 gives an end of 10 and entries 6 to 9.
        const size_t end = std::min(board.size(), myIndex - std::min(myIndex, wanted / 2) + wanted);
        return Page(vm, board, end - std::min(end, wanted), end, owned);
    }
    // getMoreEntries: the page next to the cursor's entry.
    const std::optional<size_t> at = FromCursor(Arg<std::string>(arguments, 1, method));
    if (!at || *at >= board.size()) return StatusOnly(vm, ERROR_VALIDATION, owned);
    // Zero asks for the entries before the cursor, any other value for those after it; the
    // cursor's own entry is left out either way. From "at:5" with a count of 3 these are 2 to 4 or
    // 6 to 8. At either edge of the board the page comes out empty with status OK.
    if (Arg<int32_t>(arguments, 3, method) == 0) return Page(vm, board, *at - std::min(*at, wanted), *at, owned);
    return Page(vm, board, *at + 1, std::min(board.size(), *at + 1 + wanted), owned);
}

// ---- Stats ------------------------------------------------------------------------------------------------

std::optional<int64_t> PlatformServices::Aggregate(const std::string& statName) const {
    // Sums the latest value of each player, so 5 and 7 give 12. None means that nobody has
    // submitted the stat, which differs from a sum of 0.
    const auto found = _stats.find(statName);
    if (found == _stats.end()) return std::nullopt;
    return std::accumulate(found->second.begin(), found->second.end(), int64_t{0},
                           [](int64_t sum, const auto& value) { return sum + value.second; });
}

JavaObject PlatformServices::StatsAnswer(EmulatedJavaVm& vm, std::string_view method,
                                         std::span<const JavaArgument> arguments, const Player& player,
                                         std::optional<int32_t> injected, std::vector<JavaObject>& owned) {
    const std::string statName = Arg<std::string>(arguments, 0, method);
    const int64_t submitted = method == "submitStatNow" ? Arg<int64_t>(arguments, 1, method) : 0;
    const std::scoped_lock lock(_mutex);
    int32_t status = injected.value_or(OK);
    // Stored before the sum is taken, so the answer already includes this submission. An injected
    // status leaves the stored stats unchanged, which also keeps the empty player used when logged
    // out from getting an entry.
    if (!injected && method == "submitStatNow") _stats[statName][player.playerId] = submitted;
    const std::optional<int64_t> aggregate = Aggregate(statName);
    // Only getAggregatedStat can get here without a sum, since a submission has just created one.
    if (!injected && !aggregate) status = ERROR_CUSTOM_START;
    return Record(vm, "com.kavenor.halvo.api.stats.StatResult",
                  {{"status", status},
                   {"statName", statName},
                   {"submittedStatValue", submitted},
                   {"aggregatedStatValue", status == OK ? aggregate.value_or(0) : int64_t{0}}},
                  owned);
}

// ---- Achievements -----------------------------------------------------------------------------------------

JavaObject PlatformServices::AchievementsAnswer(EmulatedJavaVm& vm, std::string_view method,
                                                std::span<const JavaArgument> arguments, const Player& player,
                                                std::vector<JavaObject>& owned) {
    std::set<std::string>& unlocked = _unlocked[player.playerId];
    // Reads the unlocked set at the time of the call, so the record built after an unlock already
    // shows the achievement as not locked.
    auto achievement = [&](const std::string& name) {
        return Record(vm, "com.kavenor.halvo.api.achievements.Achievement",
                      {{"name", name}, {"isLocked", !unlocked.contains(name)}}, owned);
    };
    if (method == "unlockAchievement") {
        const std::string name = Arg<std::string>(arguments, 0, method);
        // Only defined achievements can be unlocked; another name answers an error with an empty
        // achievement and leaves the player's set as it was.
        if (std::find(_achievements.begin(), _achievements.end(), name) == _achievements.end()) {
            return Record(vm, "com.kavenor.halvo.api.achievements.UnlockAchievementResult",
                          {{"status", ERROR_CUSTOM_START}, {"achievement", JavaObject{}}}, owned);
        }
        // Unlocking twice changes nothing and answers OK again.
        unlocked.insert(name);
        return Record(vm, "com.kavenor.halvo.api.achievements.UnlockAchievementResult",
                      {{"status", OK}, {"achievement", achievement(name)}}, owned);
    }
    std::vector<JavaValue> items;
    // Lists all defined achievements in the order of their definition, locked ones included, with
    // the lock state of this player.
    for (const std::string& name : _achievements) items.emplace_back(achievement(name));
    const JavaObject list = vm.Add(std::make_shared<JavaList>(std::move(items)));
    owned.push_back(list);
    return Record(vm, "com.kavenor.halvo.api.achievements.AchievementsResult", {{"status", OK}, {"achievements", list}},
                  owned);
}

}  // namespace Kavenor::Emulation
