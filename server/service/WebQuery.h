#pragma once

#include "server/store/GameStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gameservice {

// One command of the game's web API, checked: every query is outside input.
struct WebCommand {
    enum class eKind { GET_EVENTS, GET_PRIZES, CLAIM_PRIZE, GET_PLAYER_ROW, GET_TOP, SAVE_SCORE, UPDATE_USER };

    eKind kind = eKind::GET_EVENTS;
    std::string name;  // the command's name as sent ("getLeaderboard" for both reads)
    User user;
    std::string board;
    int64_t eventId = 0;
    int64_t score = 0;
    int64_t start = 0;
    bool add = false;
};

// Why a query was refused (no part of the query itself, so that it can be logged).
struct QueryRefusal {
    std::string reason;
};

struct ScramblerSettings {
    std::string key;
    int64_t addend = 0;
};

class WebQuery {
public:
    // The longest scrambled query accepted, in bytes.
    static constexpr size_t MAX_SCRAMBLED = 8192;
    static constexpr size_t MAX_PROFILE = 128;
    static constexpr size_t MAX_NAME = 128;
    static constexpr int64_t MAX_START = 1000000;

    // The plain query of the scrambled text, or why it is none: too long, not made by the scrambler with
    // the shared key and addend, or not UTF-8-safe.
    static std::variant<std::string, QueryRefusal> Unscramble(std::string_view scrambled,
                                                              const ScramblerSettings& scrambler);
    // The command of a plain query "command=<name>&<p1>=<v1>&...", its parameters exactly the command's in
    // their order, each value well formed: a user "<profile>|<name>", a board "level_<n>", "event_<n>" or
    // "badges_1", whole decimal numbers without sign, "add" 0 or 1.
    static std::variant<WebCommand, QueryRefusal> Parse(std::string_view plain);

    // "<profile>|<name>": both parts present, within their lengths, without control characters or "|".
    static std::optional<User> ParseUser(std::string_view text);
    static bool IsBoard(std::string_view board);
};

}  // namespace gameservice
