/*
 * Passes each report on to its receiver within the same call. The two receivers live in separate
 * statics, so either can be installed or replaced without touching the other.
 */
#include "round/services/TutorialSignals.h"

#include <utility>

namespace {

TutorialSignals::DPotentialTap& InstalledTap() {
    static TutorialSignals::DPotentialTap receiver;
    return receiver;
}

TutorialSignals::DPotentialClaimedHand& InstalledClaimedHand() {
    static TutorialSignals::DPotentialClaimedHand receiver;
    return receiver;
}

}  // namespace

void TutorialSignals::ReportPotentialTap() {
    // Without a receiver the report is dropped, not queued for a later install.
    const DPotentialTap& receiver = InstalledTap();
    if (receiver) receiver();
}

void TutorialSignals::ReportPotentialClaimedHand(GameDefines::eHandType handType) {
    const DPotentialClaimedHand& receiver = InstalledClaimedHand();
    if (receiver) receiver(handType);
}

void TutorialSignals::InstallPotentialTap(DPotentialTap receiver) { InstalledTap() = std::move(receiver); }

void TutorialSignals::InstallPotentialClaimedHand(DPotentialClaimedHand receiver) {
    InstalledClaimedHand() = std::move(receiver);
}
