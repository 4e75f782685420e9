#include "round/screens/ScreenGame.h"

#include <utility>

ENGINE_REGISTER_TYPE(ScreenGame)

DisplayCard* ScreenGame::_pDraggedCard() {
    const ScreenGame* screen = _pInstance();
    return screen != nullptr ? screen->_draggedCard.Get() : nullptr;
}

void ScreenGame::_pDraggedCard(DisplayCard* card) {
    if (ScreenGame* screen = _pInstance()) screen->_draggedCard = card;
}

std::shared_ptr<HandHolder::HandCard> ScreenGame::_pLastDroppedCard() {
    const ScreenGame* screen = _pInstance();
    return screen != nullptr ? screen->_lastDroppedCard : nullptr;
}

void ScreenGame::_pLastDroppedCard(std::shared_ptr<HandHolder::HandCard> entry) {
    if (ScreenGame* screen = _pInstance()) screen->_lastDroppedCard = std::move(entry);
}

bool ScreenGame::_pSwirlActive() {
    const ScreenGame* screen = _pInstance();
    return screen != nullptr && screen->_swirlActive;
}

float ScreenGame::_pSwirlTime() {
    const ScreenGame* screen = _pInstance();
    return screen != nullptr ? screen->_swirlTime : 0.0f;
}

bool ScreenGame::GetBoostActive(int boost) const {
    return boost >= 0 && boost < BOOST_COUNT && _boostActive[static_cast<size_t>(boost)];
}

void ScreenGame::PopulateHandHolders(const std::string& /*handString*/) {}
std::vector<DisplayCard*> ScreenGame::GetAllPotentialVineableCards() { return {}; }
std::vector<DisplayCard*> ScreenGame::GetAllPotentialBubbleCards() { return {}; }
std::vector<DisplayCard*> ScreenGame::GetAllPotentialUfoZappableCards() { return {}; }
void ScreenGame::UFONewPosition() {}
DisplayCard* ScreenGame::UFOGetSelectedCard() { return nullptr; }
void ScreenGame::UFOSetSelectedCard(DisplayCard* /*card*/) {}
void ScreenGame::UFOSetFiring() {}
void ScreenGame::VolcanoErupt() {}
void ScreenGame::FairyNewPosition(int /*index*/) {}
void ScreenGame::FairyShowPrecastVFX(bool /*show*/) {}
void ScreenGame::FairyMagicBlastVFX() {}
void ScreenGame::AvalancheStartStage1() {}
void ScreenGame::AvalancheStartStage2() {}
void ScreenGame::StartMultiplierPulse(float /*timer*/) {}
