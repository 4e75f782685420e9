#include "round/cards/Deck.h"

#include "round/cards/DeckString.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <algorithm>

using GameDefines::eSuit;
using GameDefines::eValue;

namespace {

constexpr int SHUFFLE_PASSES = 3;
constexpr int SHUFFLE_MIN_MOVES = 52;

}  // namespace

void Deck::Initialise() { _cards.emplace(); }

void Deck::CreateDeck(std::string_view deckString, int numBlockers, int numJokers) {
    RequireCards();
    if (deckString.empty()) {
        for (int value = static_cast<int>(eValue::TWO); value <= static_cast<int>(eValue::ACE); ++value) {
            for (int suit = static_cast<int>(eSuit::DIAMONDS); suit <= static_cast<int>(eSuit::CLUBS); ++suit) {
                AddCard(static_cast<eSuit>(suit), static_cast<eValue>(value));
            }
        }
        for (int i = 0; i < numBlockers; ++i) AddCard(eSuit::INVALID, eValue::BLOCKER);
        for (int i = 0; i < numJokers; ++i) AddCard(eSuit::INVALID, eValue::JOKER);
        return;
    }
    for (Card::Code code : DeckString::CodesFromLast(deckString)) {
        if (code.value == eValue::BLOCKER) code.suit = eSuit::DIAMONDS;
        if (code.value == eValue::INVALID || code.suit == eSuit::INVALID) continue;
        AddCard(code.suit, code.value);
    }
}

void Deck::Shuffle() {
    if (!_cards) {
        engine::Log::Warning("Attempting to shuffle a null deck");
        return;
    }
    const int n = DeckSize();
    if (n == 1) engine::Log::Warning("Attempting to shuffle a deck with one card");
    if (n == 0) return;
    for (int pass = 0; pass < SHUFFLE_PASSES; ++pass) {
        for (int move = 0; move < std::max(n, SHUFFLE_MIN_MOVES); ++move) {
            MoveToBottom(static_cast<size_t>(engine::Random::Range(0, n)));
        }
        if (n > 1) {
            for (int cut = 0; cut < n / 2; ++cut) MoveToBottom(0);
        }
    }
}

void Deck::ForceDeckOrder(std::string_view deckString) {
    if (deckString.empty()) return;
    CardList& cards = RequireCards();
    int startIndex = 0;
    for (const Card::Code code : DeckString::CodesFromLast(deckString)) {
        const std::vector<int> candidates =
            FindCardIndices(static_cast<int>(code.suit), static_cast<int>(code.value), startIndex);
        if (candidates.empty()) continue;
        const int chosen =
            candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        const auto from = cards.begin() + chosen;
        std::rotate(cards.begin(), from, from + 1);
        ++startIndex;
    }
}

std::shared_ptr<Card> Deck::DealCard() {
    if (DeckSize() == 0) return nullptr;
    std::shared_ptr<Card> card = std::move(_cards->front());
    _cards->erase(_cards->begin());
    if (card->_pValue() == eValue::ACE_LOW) card->_pValue(eValue::ACE);
    return card;
}

void Deck::ReturnCard(std::shared_ptr<Card> card) {
    if (!card) return;
    RequireCards().push_back(std::move(card));
}

std::shared_ptr<Card> Deck::GetCard(int value, int suit) {
    const int index = FindCardIndex(suit, value);
    if (index < 0) return nullptr;
    std::shared_ptr<Card> card = std::move((*_cards)[static_cast<size_t>(index)]);
    _cards->erase(_cards->begin() + index);
    return card;
}

int Deck::FindCardIndex(int suit, int value) const {
    for (int i = DeckSize() - 1; i >= 0; --i) {
        if (Matches(*(*_cards)[static_cast<size_t>(i)], suit, value)) return i;
    }
    return -1;
}

std::vector<int> Deck::FindCardIndices(int suit, int value, int startIndex) const {
    std::vector<int> indices;
    for (int i = std::max(startIndex, 0); i < DeckSize(); ++i) {
        if (Matches(*(*_cards)[static_cast<size_t>(i)], suit, value)) indices.push_back(i);
    }
    return indices;
}

int Deck::DeckSize() const { return _cards ? static_cast<int>(_cards->size()) : 0; }

bool Deck::IsCardReal(int index) const {
    if (index < 0 || index >= DeckSize()) {
        throw engine::ArgumentOutOfRangeError("[Deck] IsCardReal: no card at index " + std::to_string(index));
    }
    const eValue value = (*_cards)[static_cast<size_t>(index)]->_pValue();
    return value != eValue::BLOCKER && value != eValue::JOKER;
}

Deck::CardList& Deck::RequireCards() {
    if (!_cards) throw engine::InvalidOperationError("[Deck] the deck has no card list; call Initialise first");
    return *_cards;
}

void Deck::AddCard(eSuit suit, eValue value) {
    auto card = std::make_shared<Card>();
    card->SetCard(suit, value);
    card->_pInDeck(true);
    _cards->push_back(std::move(card));
}

void Deck::MoveToBottom(size_t index) {
    const auto from = _cards->begin() + static_cast<std::ptrdiff_t>(index);
    std::rotate(from, from + 1, _cards->end());
}

bool Deck::Matches(const Card& card, int suit, int value) {
    return static_cast<int>(card._pSuit()) == suit && static_cast<int>(card._pValue()) == value;
}
