/*
 * Runs the cycle of cards between a draw deck and a used pile: DealCard takes from the first,
 * ReturnUsedCard fills the second, and an emptied draw deck takes the pile back. Both exist only
 * after CreateDeck, which OnCreate calls once the instance is claimed.
 */
#include "round/cards/ControllerDeck.h"

#include "engine/core/Objects.h"
#include "framework/startup/SingleInstance.h"

using BraskEngine::ClaimSingleInstance;
using BraskEngine::ReleaseSingleInstance;
using BraskEngine::SingleInstancePolicy;

ENGINE_REGISTER_TYPE(ControllerDeck)

void ControllerDeck::OnCreate() {
    if (!ClaimSingleInstance(_instance, *this, SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX))) return;
    engine::DontDestroyOnLoad(&GetGameObject());
    CreateDeck("", "", 0, 0);
}

void ControllerDeck::OnRemove() { ReleaseSingleInstance(_instance, *this); }

void ControllerDeck::CreateDeck(std::string_view fullDeckString, std::string_view cannedDeckString, int numBlockers,
                                int numJokers) {
    _deck.emplace();
    _deck->Initialise();
    _deck->CreateDeck(fullDeckString, numBlockers, numJokers);
    // Shuffling comes first, as it would otherwise scatter the canned cards.
    _deck->Shuffle();
    _deck->ForceDeckOrder(cannedDeckString);
    _usedDeck.emplace();
    _usedDeck->Initialise();
}

std::shared_ptr<Card> ControllerDeck::DealCard(int& dealIndex) {
    if (!_deck || !_usedDeck) return nullptr;
    ++dealIndex;
    std::shared_ptr<Card> card = _deck->DealCard();
    // The refill follows the last card at once, not the next call. The card just dealt is not in
    // the used pile, so it stays out of the new pass.
    if (_deck->DeckSize() == 0) {
        _usedDeck->MoveAllTo(*_deck);
        _deck->Shuffle();
        dealIndex = 0;
    }
    return card;
}

std::shared_ptr<Card> ControllerDeck::GetCard(int value, int suit) {
    return _deck ? _deck->GetCard(value, suit) : nullptr;
}

int ControllerDeck::GetDeckSize() const { return _deck ? _deck->DeckSize() : 0; }

void ControllerDeck::ReturnUsedCard(const std::shared_ptr<Card>& card, bool wasJoker) {
    if (!card) return;
    if (wasJoker) card->_pValue(GameDefines::eValue::JOKER);
    if (card->_pInDeck() && _usedDeck) _usedDeck->ReturnCard(card);
}
