#pragma once

#include <cstdint>

// A fractional amount (a score, coins, seconds, a multiplier) cut to the whole count the game books or
// shows: the fraction dropped, 0 for anything not above 0 (a number that is no number included), and the
// largest count for anything beyond it.
//   WholeCount(12.9) == 12;  WholeCount(-3) == 0;  WholeCount(1e30) == UINT64_MAX
uint64_t WholeCount(double value);
