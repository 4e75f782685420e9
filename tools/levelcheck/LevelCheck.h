#pragma once

#include "engine/runtime/Engine.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace level_check {

// One round to play: a level of the design data, or a timed-event kind; with or without every boost
// stocked.
struct RoundPlan {
    bool isEvent = false;
    int index = 0;  // the level, or the timed event's index in the design data
    bool boostsStocked = false;
};

// What a round came to.
struct RoundResult {
    std::string name;  // "L07", or "E1 EVENT_MARATHON_NAME"
    bool boostsStocked = false;
    bool ended = false;  // the round reached LEVEL_COMPLETE or GAME_OVER within its limit plus the grace time
    bool won = false;
    int movesUsed = 0;
    int movesLimit = 0;         // 0: none
    double secondsUsed = 0;     // game time from the deal to the end of the round
    double secondsLimit = 0;    // the level's time limit; 0: none
    double secondsAllowed = 0;  // the game time the round was given before it counted as not ending
    uint64_t score = 0;
    std::vector<uint64_t> starScores;
    int stars = 0;
    std::string hazards;          // configured hazards, "+" seen / "-" never seen
    std::string hazardsNeverMet;  // configured hazards that never showed
    int claims = 0;
    int drops = 0;
    int boostsUsed = 0;
    std::vector<std::string> errors;    // log errors, assertions and exceptions raised during the round
    std::vector<std::string> warnings;  // log warnings raised during the round
};

// The shipped game, booted once, in which rounds are played one after another from the main menu, without
// the tutorial's scripts.
class LevelCheck {
public:
    // Game time a round may run beyond its limit before it counts as not ending; the player plays up to
    // the limit and then leaves the round to end by itself.
    static constexpr double GRACE_SECONDS = 60;
    // The limit of a round without a time limit (moves-limited levels and events).
    static constexpr double UNTIMED_ROUND_SECONDS = 600;
    // The stock of every boost when a round is played with boosts.
    static constexpr int BOOST_STOCK = 9;
    // The frame the rounds are played at, in seconds of game time: the game's rules run on the frame's
    // time, and at 30 frames a second they give the rounds the results they give at 120 (drags land, the saw
    // takes cards, timers run) in a quarter of the frames.
    static constexpr double FRAME = 1.0 / 30.0;

    LevelCheck(const std::filesystem::path& assets, const std::filesystem::path& persistentData, double frame = FRAME);
    ~LevelCheck();
    LevelCheck(const LevelCheck&) = delete;
    LevelCheck& operator=(const LevelCheck&) = delete;

    // Whether the game reached its main menu.
    bool IsReady() const { return _ready; }
    // The levels of the design data (their indices run from 0) and the timed-event kinds.
    static int LevelCount();
    static int EventKindCount();

    RoundResult Play(const RoundPlan& plan);

private:
    void BackToMainMenu();
    void PrepareCollections(const RoundPlan& plan);
    void StartRound(const RoundPlan& plan);
    void WaitForTheIntro();

    engine::Engine _game;
    double _frame;
    bool _ready = false;
};

}  // namespace level_check
