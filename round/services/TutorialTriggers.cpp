/*
 * Forwards the two tutorial requests to receivers held together in one static, created on first
 * use.
 */
#include "round/services/TutorialTriggers.h"

#include <utility>

namespace {

struct Receivers {
    TutorialTriggers::DCheckActivate checkActivate;
    TutorialTriggers::DEndCurrent endCurrent;
};

Receivers& Installed() {
    static Receivers receivers;
    return receivers;
}

}  // namespace

void TutorialTriggers::CheckActivate(int level, GameDefines::eFtueStage activateStage) {
    const DCheckActivate& receiver = Installed().checkActivate;
    if (receiver) receiver(level, activateStage);
}

void TutorialTriggers::EndCurrent(bool instantEndFlow) {
    const DEndCurrent& receiver = Installed().endCurrent;
    if (receiver) receiver(instantEndFlow);
}

// Both receivers are replaced in one assignment, so a caller that wants to change one must pass
// the other again or it is cleared.
void TutorialTriggers::InstallReceivers(DCheckActivate checkActivate, DEndCurrent endCurrent) {
    Installed() = {std::move(checkActivate), std::move(endCurrent)};
}
