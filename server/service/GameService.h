#pragma once

#include "server/service/QueryLog.h"
#include "server/service/Switches.h"
#include "server/service/WebQuery.h"
#include "server/store/GameStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gameservice {

// The game's web API behind one scrambled query: unscrambles and checks the query, applies the test
// switches, runs the command on the store and writes the JSON reply, every value a JSON string. A query
// that is refused gets 400 and changes nothing; a store failure gets 500. Holds no state between requests
// beyond the store, so any number of threads and processes may serve at once.
class GameService {
public:
    static constexpr int TOP_ROWS = 10;
    // Events stay listed this long after their end.
    static constexpr int64_t LISTED_AFTER_END_SECONDS = int64_t{3} * 24 * 3600;
    static constexpr const char* RUNNING = "1";
    static constexpr const char* ENDED = "8";
    static constexpr const char* ENDED_CLAIMABLE = "9";
    static constexpr const char* WAITING = "9";
    static constexpr const char* TAKEN = "0";

    struct Reply {
        int status = 200;
        std::string body;
    };
    // Microseconds since 1970-01-01 UTC.
    using Clock = std::function<int64_t()>;
    static int64_t SystemMicroseconds();

    GameService(GameStore& store, ScramblerSettings scrambler, Switches& switches, QueryLog& log,
                Clock clock = &SystemMicroseconds);

    Reply Handle(std::string_view scrambled);
    Reply Run(const WebCommand& command);

    // The invariant round-trip form in UTC ("2025-01-31T18:00:00.0000000Z", ISO 8601) of seconds since 1970.
    static std::string IsoUtc(int64_t seconds);

private:
    GameStore& _store;
    ScramblerSettings _scrambler;
    Switches& _switches;
    QueryLog& _log;
    Clock _clock;
};

}  // namespace gameservice
