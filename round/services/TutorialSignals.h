#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Delegate.h"

// What the round tells the tutorial about the player's taps: that a tap happened (the tutorial overlay's
// potential-tap flag, which closes an open message) and which hand the slot tapped last held (the
// tutorial controller's potential claimed hand). Nothing listens until the tutorial installs its
// receivers at start-up; each receiver does nothing while its tutorial object does not exist.
//   TutorialSignals::ReportPotentialTap();
class TutorialSignals {
public:
    using DPotentialTap = engine::Delegate<void()>;
    using DPotentialClaimedHand = engine::Delegate<void(GameDefines::eHandType)>;

    TutorialSignals() = delete;

    static void ReportPotentialTap();
    static void ReportPotentialClaimedHand(GameDefines::eHandType handType);

    // Empty receivers hear nothing again.
    static void InstallPotentialTap(DPotentialTap receiver);
    static void InstallPotentialClaimedHand(DPotentialClaimedHand receiver);
};
