#pragma once

#include "server/store/GameStore.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gameservice {

// Fills a store from a JSON file, for local play and tests; seeding again updates what is there.
//   {"events": [{"id": 1, "title": "Spring Cup", "type": 0, "end": "2025-01-31T18:00:00Z", "claimable": true},
//               {"id": 2, "title": "Now", "type": 1, "endsIn": 3600}],
//    "users": [{"username": "p1|Ann"}],
//    "boards": [{"name": "event_1", "min": 0, "max": 1000000,
//                "scores": [{"username": "p1|Ann", "score": 120, "add": false}]}],
//    "claims": [{"username": "p1|Ann", "eventID": 1}]}
// "endsIn" is seconds from now (negative: already ended). Every value is checked as a query's would be, and
// a seed with a fault stores nothing.
class Seeding {
public:
    // None when the file was applied; otherwise what is wrong with it.
    static std::optional<std::string> Apply(GameStore& store, const std::filesystem::path& file, int64_t nowMicro);
    static std::optional<std::string> ApplyText(GameStore& store, const std::string& json, int64_t nowMicro);

    // Seconds since 1970 of "YYYY-MM-DDTHH:MM:SSZ".
    static std::optional<int64_t> ParseIsoUtc(const std::string& text);
};

}  // namespace gameservice
