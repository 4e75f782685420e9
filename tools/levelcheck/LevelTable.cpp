/*
 * Turns round results into report text: a header, one row of columns per round, and the names that
 * no round won. TableLine joins the plain fields with the cells its helpers build, so its columns
 * must stay in the order TableHeader names them. No state is kept between calls.
 */
#include "tools/levelcheck/LevelTable.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace level_check {

namespace {

// Scores 100, 200 and 300 with 2 stars earned give "100/200/300 (2)"; without scores a dash stands
// in, as in "- (2)".
std::string Stars(const RoundResult& result) {
    std::string text;
    for (const uint64_t score : result.starScores) {
        if (!text.empty()) text += '/';
        text += std::to_string(score);
    }
    return (text.empty() ? std::string("-") : text) + " (" + std::to_string(result.stars) + ")";
}

// A move limit takes precedence over a time limit; with neither above zero, only the seconds used
// are shown, rounded to whole ones.
std::string Budget(const RoundResult& result) {
    char text[64];
    if (result.movesLimit > 0) {
        std::snprintf(text, sizeof text, "%d/%d moves", result.movesUsed, result.movesLimit);
    } else if (result.secondsLimit > 0) {
        std::snprintf(text, sizeof text, "%.0f/%.0f s", result.secondsUsed, result.secondsLimit);
    } else {
        std::snprintf(text, sizeof text, "%.0f s", result.secondsUsed);
    }
    return text;
}

std::string Outcome(const RoundResult& result) {
    // Tested first, so an unfinished round is never reported as won or lost.
    if (!result.ended) return "NOT ENDED";
    return result.won ? "won" : "lost";
}

std::string LogSummary(const RoundResult& result) {
    std::string text =
        std::to_string(result.errors.size()) + " errors, " + std::to_string(result.warnings.size()) + " warnings";
    if (!result.errors.empty()) text += "; first error: " + result.errors.front();
    if (!result.warnings.empty()) text += "; first warning: " + result.warnings.front();
    return text;
}

}  // namespace

std::string TableHeader() {
    return "round | boosts | outcome | used | score | stars | hazards | claims/drops/boosts | log";
}

std::string TableLine(const RoundResult& result) {
    return result.name + " | " + (result.boostsStocked ? "stocked" : "none") + " | " + Outcome(result) + " | " +
           Budget(result) + " | " + std::to_string(result.score) + " | " + Stars(result) + " | " + result.hazards +
           " | " + std::to_string(result.claims) + "/" + std::to_string(result.drops) + "/" +
           std::to_string(result.boostsUsed) + " | " + LogSummary(result);
}

std::vector<std::string> LevelsNeverWon(const std::vector<RoundResult>& results) {
    std::map<std::string, bool> wonByName;
    // A name's first lookup inserts false, and the or keeps an earlier win: lost then won, or won
    // then lost, both end as true.
    for (const RoundResult& result : results) wonByName[result.name] = wonByName[result.name] || result.won;
    std::vector<std::string> names;
    // The map yields each name once, in alphabetical order, whatever the order of the rounds.
    for (const auto& [name, won] : wonByName) {
        if (!won) names.push_back(name);
    }
    return names;
}

}  // namespace level_check
