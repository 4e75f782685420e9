/*
 * Holds one score between the end of an event round and the popup that shows it.
 */
#include "round/services/RoundEndPopups.h"

#include "framework/startup/RunStatics.h"

namespace {

struct Handed {
    uint64_t eventRoundEndScore = 0;
};

Handed& Values() {
    static Handed values;
    return values;
}

void ResetValues() { Values() = {}; }

// Registers ResetValues during static initialisation; the comma expression gives the constant its
// value.
[[maybe_unused]] const bool RESET_REGISTERED = (BraskEngine::RunStatics::Register(&ResetValues), true);

}  // namespace

void RoundEndPopups::SetEventRoundEnd(uint64_t score) { Values().eventRoundEndScore = score; }

uint64_t RoundEndPopups::_pEventRoundEndScore() { return Values().eventRoundEndScore; }
