#include "round/services/RoundAnalytics.h"

#include <utility>

namespace {

RoundAnalytics::Receivers& Installed() {
    static RoundAnalytics::Receivers receivers;
    return receivers;
}

}  // namespace

void RoundAnalytics::OnLevelStart(int level) {
    const auto& receiver = Installed().levelStart;
    if (receiver) receiver(level);
}

void RoundAnalytics::OnEventRoundStart(const std::string& eventID) {
    const auto& receiver = Installed().eventRoundStart;
    if (receiver) receiver(eventID);
}

void RoundAnalytics::OnObjectiveComplete(int level, GameDefines::eLevelObjective objective) {
    const auto& receiver = Installed().objectiveComplete;
    if (receiver) receiver(level, objective);
}

void RoundAnalytics::Install(Receivers receivers) { Installed() = std::move(receivers); }
