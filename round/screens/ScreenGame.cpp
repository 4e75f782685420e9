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
