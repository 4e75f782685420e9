/*
 * Keeps two flags per hazard, one for being switched on by the level and one for having been seen.
 * Configure sets the first and clears the second, Observe then only ever adds sightings, and the
 * two text methods combine both at the end of the round.
 */
#include "tools/levelcheck/HazardWatch.h"

#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/data/Level.h"
#include "round/screens/ScreenGame.h"
#include "round/slots/HandHolder.h"

namespace level_check {

namespace {

// Indexed by eHazard, so the order must follow the enum; a hazard added there without a name here
// would leave a null pointer.
constexpr std::array<const char*, HAZARD_COUNT> HAZARD_NAMES = {"VINES", "UFO",   "BUBBLES",
                                                                "FIRE",  "SWIRL", "AVALANCHE"};

}  // namespace

const char* HazardName(eHazard hazard) { return HAZARD_NAMES[static_cast<size_t>(hazard)]; }

void HazardWatch::Configure(const Level& level) {
    // Also in eHazard order: a non-zero shuffle move count is what switches SWIRL on.
    _configured = {level._pVineMoves() != 0, level._pUfoMoves() != 0,     level._pBubbleMoves() != 0,
                   level._pFireMoves() != 0, level._pShuffleMoves() != 0, level._pAvalancheMoves() != 0};
    _met = {};
}

void HazardWatch::Observe() {
    // Without a play screen nothing is recorded, and earlier sightings stay.
    const ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr) return;
    const auto look = [this](const DisplayCard* card) {
        if (card == nullptr) return;
        if (card->_hasVine) Meet(eHazard::VINES);
        if (card->_ufoZap) Meet(eHazard::UFO);
        if (card->_hasBubble) Meet(eHazard::BUBBLES);
        if (card->_hasFire) Meet(eHazard::FIRE);
    };
    for (const auto& card : screen->_pConveyorCards()) look(card.Get());
    for (int index = 0; index < ControllerRound::MAX_NUMBER_OF_HANDS; ++index) {
        const HandHolder* slot = screen->GetHandHolder(index);
        if (slot == nullptr || slot->_pHandCards() == nullptr) continue;
        for (const auto& entry : *slot->_pHandCards()) look(entry->displayCard.Get());
    }
    // The zap count marks UFO even when no card on the belt or in a slot carries the zap.
    if (ControllerRound::_pUfoZaps() > 0) Meet(eHazard::UFO);
    if (ScreenGame::_pSwirlActive()) Meet(eHazard::SWIRL);
    if (ScreenGame::_pAvalancheActive()) Meet(eHazard::AVALANCHE);
}

std::string HazardWatch::NeverMet() const {
    std::string names;
    for (size_t i = 0; i < HAZARD_COUNT; ++i) {
        // Hazards met without being configured are left out here and in Describe.
        if (!_configured[i] || _met[i]) continue;
        if (!names.empty()) names += ',';
        names += HAZARD_NAMES[i];
    }
    return names;
}

std::string HazardWatch::Describe() const {
    std::string text;
    for (size_t i = 0; i < HAZARD_COUNT; ++i) {
        if (!_configured[i]) continue;
        if (!text.empty()) text += ' ';
        text += HAZARD_NAMES[i];
        text += _met[i] ? '+' : '-';
    }
    // "none" means nothing was configured, whereas NeverMet returns an empty string then.
    return text.empty() ? "none" : text;
}

}  // namespace level_check
