/*
 * Hands the round's requests on to the receivers installed last, within the same call and without
 * storing any amount or score here.
 */
#include "round/services/RoundCollections.h"

#include <utility>

namespace {

RoundCollections::Receivers& Installed() {
    static RoundCollections::Receivers receivers;
    return receivers;
}

}  // namespace

int RoundCollections::LevelToZone(int level) {
    const auto& receiver = Installed().levelToZone;
    return receiver ? receiver(level) : 0;
}

void RoundCollections::SetHighScore(int level, uint64_t score, bool forceSet) {
    const auto& receiver = Installed().setHighScore;
    if (receiver) receiver(level, score, forceSet);
}

void RoundCollections::AddCoins(uint64_t amount) {
    const auto& receiver = Installed().addCoins;
    if (receiver) receiver(amount);
}

void RoundCollections::AddGems(uint64_t amount) {
    const auto& receiver = Installed().addGems;
    if (receiver) receiver(amount);
}

// Replaces all four receivers together: one left empty in the argument is cleared, not kept from
// an earlier install.
void RoundCollections::Install(Receivers receivers) { Installed() = std::move(receivers); }
