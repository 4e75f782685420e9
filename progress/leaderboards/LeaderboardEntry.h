#pragma once

#include <cstdint>
#include <string>

// One row of a board's top list: its user ("<profile id>|<user name>"), place and score.
struct LeaderboardEntry {
    std::string _name;
    int32_t _position = 0;
    uint64_t _score = 0;
};
