#pragma once

#include "tools/levelcheck/LevelCheck.h"

#include <string>
#include <vector>

namespace level_check {

// The check's table: a header, then one line per round played.
std::string TableHeader();
std::string TableLine(const RoundResult& result);

// Levels that the player never won, even with every boost stocked; the rounds of `results` are matched
// by name.
std::vector<std::string> LevelsNeverWon(const std::vector<RoundResult>& results);

}  // namespace level_check
