#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Delegate.h"

#include <string>

// The analytics events that the round sends: a level round starts, an event round starts, an objective is
// met. Nobody hears them until the analytics install their receivers at start-up.
//   RoundAnalytics::OnLevelStart(level);
class RoundAnalytics {
public:
    struct Receivers {
        engine::Delegate<void(int level)> levelStart;
        engine::Delegate<void(const std::string& eventID)> eventRoundStart;
        engine::Delegate<void(int level, GameDefines::eLevelObjective objective)> objectiveComplete;
    };

    RoundAnalytics() = delete;

    static void OnLevelStart(int level);
    static void OnEventRoundStart(const std::string& eventID);
    static void OnObjectiveComplete(int level, GameDefines::eLevelObjective objective);

    // Empty receivers hear nothing again.
    static void Install(Receivers receivers);
};
