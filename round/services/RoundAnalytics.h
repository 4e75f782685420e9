#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Delegate.h"

#include <string>

// The analytics events of a round: a level round starts, an event round starts, an objective is met (sent
// by the round), a level round ends passed or failed (sent by the game flow; the receiver reads the round's
// counters itself), the player opens the pause popup for a hint (sent by the play screen). Nobody hears them until the analytics install their receivers at start-up.
//   RoundAnalytics::OnLevelStart(level);
//   RoundAnalytics::OnLevelEnd(level, false);
class RoundAnalytics {
public:
    struct Receivers {
        engine::Delegate<void(int level)> levelStart{};
        engine::Delegate<void(const std::string& eventID)> eventRoundStart{};
        engine::Delegate<void(int level, GameDefines::eLevelObjective objective)> objectiveComplete{};
        engine::Delegate<void(int level, bool passed)> levelEnd{};
        engine::Delegate<void()> enterHint{};
    };

    RoundAnalytics() = delete;

    static void OnLevelStart(int level);
    static void OnEventRoundStart(const std::string& eventID);
    static void OnObjectiveComplete(int level, GameDefines::eLevelObjective objective);
    static void OnLevelEnd(int level, bool passed);
    static void OnEnterHint();

    // Empty receivers hear nothing again.
    static void Install(Receivers receivers);
};
