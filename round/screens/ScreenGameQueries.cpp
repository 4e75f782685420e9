/*
 * Switches what the player may drag, drop and claim, and answers questions about the belt, the
 * hand holders and the screen's anchors. Belt cards are picked by value and suit or by position,
 * holders by index. When a holder lookup gives null, the setters do nothing and the queries return
 * a fallback value. Screen points come from ScreenPointOf, except a holder's, which is projected
 * here so that an offset can be added.
 */
#include "round/screens/ScreenGame.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"

// The switches and queries walk the belt in list order, newest card first.

void ScreenGame::DealDraggable(bool draggable) {
    // The loop reaches only cards already on the belt, so the flag is also stored. Unlike the two
    // setters below, this one leaves _handHolderMask alone and includes cards that have no _card.
    _dealDraggable = draggable;
    for (const engine::Ref<DisplayCard>& card : _conveyorCards) {
        if (card) card->_draggable = draggable;
    }
}

// The loop does not stop at the first match: if the belt holds two cards of the same value and
// suit, both change. The mask is written even when draggable is false.
void ScreenGame::SetDraggable(int value, int suit, int mask, bool draggable) {
    for (const engine::Ref<DisplayCard>& card : _conveyorCards) {
        if (!card || !card->_card) continue;
        if (static_cast<int>(card->_card->_pValue()) != value || static_cast<int>(card->_card->_pSuit()) != suit) {
            continue;
        }
        card->_draggable = draggable;
        card->_handHolderMask = mask;
    }
}

// Leaves _dealDraggable as it was, so only the cards on the belt at this moment are affected.
void ScreenGame::SetAllConveyorDraggable(int mask, bool draggable) {
    for (const engine::Ref<DisplayCard>& card : _conveyorCards) {
        if (!card || !card->_card) continue;
        card->_draggable = draggable;
        card->_handHolderMask = mask;
    }
}

// Counts list entries, including any empty reference that the loops above would skip.
int ScreenGame::NumberOfCardsOnConveyor() const { return static_cast<int>(_conveyorCards.size()); }

// With duplicates on the belt the newest one gives the point, as the first match returns. A card
// that is not there gives ZERO.
engine::Vector2 ScreenGame::GetConveyorCardScreenPoint(int value, int suit) const {
    for (const engine::Ref<DisplayCard>& card : _conveyorCards) {
        if (!card || !card->_card) continue;
        if (static_cast<int>(card->_card->_pValue()) == value && static_cast<int>(card->_card->_pSuit()) == suit) {
            return ScreenPointOf(&card->GetTransform());
        }
    }
    return engine::Vector2::ZERO;
}

engine::Vector2 ScreenGame::GetConveyorCardScreenPoint(int index) const {
    // An index of -1 means the last entry, the oldest card: with 5 cards it becomes 4. On an empty
    // belt it works out as 0 - 1 and reaches At still as -1.
    if (index == -1) index = static_cast<int>(_conveyorCards.size()) - 1;
    const DisplayCard* card = At(_conveyorCards, index);
    return card != nullptr ? ScreenPointOf(&card->GetTransform()) : engine::Vector2::ZERO;
}

int ScreenGame::GetNumHandHolders() const { return static_cast<int>(_handHolders.size()); }

HandHolder* ScreenGame::GetHandHolder(int index) const { return At(_handHolders, index); }

// A missing holder reads as NO_HAND here but as INVALID in GetHandHolderPlayedHandType, so a
// caller must test for the right one.
int ScreenGame::GetHandHolderHandType(int index) const {
    const HandHolder* slot = GetHandHolder(index);
    return slot != nullptr ? static_cast<int>(slot->_pHandType()) : static_cast<int>(GameDefines::eHandType::NO_HAND);
}

int ScreenGame::GetHandHolderPlayedHandType(int index) const {
    const HandHolder* slot = GetHandHolder(index);
    return slot != nullptr ? static_cast<int>(slot->_pPlayedHandType())
                           : static_cast<int>(GameDefines::eHandType::INVALID);
}

// Takes the same int form that GetHandHolderPlayedHandType returns, so a value read there can be
// written back unchanged.
void ScreenGame::SetHandHolderPlayedHandType(int index, int handType) {
    if (HandHolder* slot = GetHandHolder(index)) slot->_pPlayedHandType(static_cast<GameDefines::eHandType>(handType));
}

int ScreenGame::GetHandHolderCardCount(int index) const {
    const HandHolder* slot = GetHandHolder(index);
    return slot != nullptr ? slot->_pCardCount() : 0;
}

void ScreenGame::SetHandHolderClaimEnabled(int index, bool enabled) {
    if (HandHolder* slot = GetHandHolder(index)) slot->_pClaimHandEnabled(enabled);
}

void ScreenGame::SetAllHandHoldersClaimEnabled(bool enabled) {
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (slot) slot->_pClaimHandEnabled(enabled);
    }
}

void ScreenGame::SetHandHolderDroppableEnabled(int index, bool enabled) {
    if (HandHolder* slot = GetHandHolder(index)) slot->_pDroppableEnabled(enabled);
}

void ScreenGame::SetAllHandHoldersDropEnabled(bool enabled) {
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (slot) slot->_pDroppableEnabled(enabled);
    }
}

// The offset is added to the holder's centre in world space, before the projection, so it is not
// in pixels. Without a holder or a UI camera the answer is ZERO.
engine::Vector2 ScreenGame::GetHandHolderScreenPoint(int index, const engine::Vector3& offset) const {
    const HandHolder* slot = GetHandHolder(index);
    if (slot == nullptr || _pUiCamera() == nullptr) return engine::Vector2::ZERO;
    return engine::RectTransformUtility::WorldToScreenPoint(_pUiCamera(), slot->GetCentrePosition() + offset);
}

// This getter and those below pass their anchor on untested, which leaves a null one to
// ScreenPointOf.
engine::Vector2 ScreenGame::GetDeathScreenPoint() const { return ScreenPointOf(_anchorDeath.Get()); }
engine::Vector2 ScreenGame::GetBoostScreenPoint(int index) const { return ScreenPointOf(At(_anchorBoosts, index)); }
engine::Vector2 ScreenGame::GetNukeScreenPoint(int index) const { return ScreenPointOf(At(_anchorNukes, index)); }
engine::Vector2 ScreenGame::GetMultiplierScreenPoint() const { return ScreenPointOf(_anchorMultiplier.Get()); }
engine::Vector2 ScreenGame::GetConveyorButtonScreenPoint() const { return ScreenPointOf(_anchorSpeedUpConveyor.Get()); }
engine::Vector2 ScreenGame::GetTimerScreenPoint() const { return ScreenPointOf(_anchorTimer.Get()); }
engine::Vector2 ScreenGame::GetInfoScreenPoint() const { return ScreenPointOf(_anchorObjectiveInfo.Get()); }
engine::Vector2 ScreenGame::GetCoinScreenPoint() const { return ScreenPointOf(_anchorCoins.Get()); }
engine::Vector2 ScreenGame::GetGemScreenPoint() const { return ScreenPointOf(_anchorGems.Get()); }
