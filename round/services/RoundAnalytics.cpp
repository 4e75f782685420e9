/*
 * Hands each round event to its own receiver in one shared set; an event whose receiver is empty
 * is dropped, not kept for later.
 */
#include "round/services/RoundAnalytics.h"

#include "round/services/InstalledMember.h"

#include <utility>

namespace {

RoundAnalytics::Receivers& Installed() {
    static RoundAnalytics::Receivers receivers;
    return receivers;
}

}  // namespace

void RoundAnalytics::OnLevelStart(int level) { CallIfInstalled(Installed().levelStart, level); }

void RoundAnalytics::OnEventRoundStart(const std::string& eventID) {
    CallIfInstalled(Installed().eventRoundStart, eventID);
}

void RoundAnalytics::OnObjectiveComplete(int level, GameDefines::eLevelObjective objective) {
    CallIfInstalled(Installed().objectiveComplete, level, objective);
}

void RoundAnalytics::OnLevelEnd(int level, bool passed) { CallIfInstalled(Installed().levelEnd, level, passed); }

void RoundAnalytics::OnEnterHint() { CallIfInstalled(Installed().enterHint); }

// Swaps the whole set, so a receiver left empty here stops that event even if the earlier set had
// one.
void RoundAnalytics::Install(Receivers receivers) { Installed() = std::move(receivers); }
