#include "round/cards/Deck.h"

#include "round/cards/CountTree.h"
#include "round/cards/DeckString.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

using GameDefines::eSuit;
using GameDefines::eValue;

namespace {

constexpr int SHUFFLE_PASSES = 3;
constexpr int SHUFFLE_MIN_MOVES = 52;

// Slots for a pass of moves to the bottom: the deck's cards (by their index in the deck) stand in the first
// slots, each moved card takes the next free slot at the end, and a count tree over "slot holds a card"
// finds the slot of the k-th card in constant time for a deck of a round's size, so a pass costs
// O(n + moves) small steps instead of O(n) a move. The cards themselves move once, at the end.
class BottomMoveSlots {
public:
    BottomMoveSlots(size_t cards, size_t moves)
        : _slots(cards + moves, EMPTY), _filled(_slots.size(), cards), _next(cards) {
        for (size_t i = 0; i < cards; ++i) _slots[i] = static_cast<uint32_t>(i);
    }

    // Moves the card at position `index` of the current order to the bottom.
    void MoveToBottom(size_t index) {
        const size_t from = _filled.FindKth(index);
        _filled.Add(from, -1);
        _slots[_next] = _slots[from];
        _slots[from] = EMPTY;
        _filled.Add(_next, +1);
        ++_next;
    }

    // The cards in their new order.
    void TakeInto(Deck::CardList& cards) const {
        Deck::CardList ordered;
        ordered.reserve(cards.size());
        for (const uint32_t slot : _slots) {
            if (slot != EMPTY) ordered.push_back(std::move(cards[slot]));
        }
        cards = std::move(ordered);
    }

private:
    static constexpr uint32_t EMPTY = UINT32_MAX;

    std::vector<uint32_t> _slots;
    CountTree _filled;
    size_t _next;
};

// The positions of a deck's cards grouped by suit and value, in deck order, from one pass over the deck;
// Take removes and answers the k-th position of a group still untaken.
class CardPositions {
public:
    explicit CardPositions(const Deck::CardList& cards) {
        for (size_t i = 0; i < cards.size(); ++i) {
            const Card& card = *cards[i];
            _groups[{static_cast<int>(card._pSuit()), static_cast<int>(card._pValue())}].positions.push_back(i);
        }
        for (auto& [code, group] : _groups) {
            group.left.emplace(group.positions.size(), group.positions.size());
            group.count = group.positions.size();
        }
    }

    // How many cards of this suit and value are untaken.
    size_t Left(int suit, int value) const {
        const auto found = _groups.find({suit, value});
        return found == _groups.end() ? 0 : found->second.count;
    }

    size_t Take(int suit, int value, size_t k) {
        Group& group = _groups.at({suit, value});
        const size_t slot = group.left->FindKth(k);
        group.left->Add(slot, -1);
        --group.count;
        return group.positions[slot];
    }

private:
    struct Group {
        std::vector<size_t> positions;
        std::optional<CountTree> left;
        size_t count = 0;
    };
    std::map<std::pair<int, int>, Group> _groups;
};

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
        const int blockers = CappedCount(numBlockers, "blockers");
        const int jokers = CappedCount(numJokers, "jokers");
        for (int i = 0; i < blockers; ++i) AddCard(eSuit::INVALID, eValue::BLOCKER);
        for (int i = 0; i < jokers; ++i) AddCard(eSuit::INVALID, eValue::JOKER);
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
    for (int pass = 0; pass < SHUFFLE_PASSES; ++pass) ShufflePass(std::max(n, SHUFFLE_MIN_MOVES));
}

void Deck::ShufflePass(int moves) {
    const int n = DeckSize();
    BottomMoveSlots slots(_cards->size(), static_cast<size_t>(moves));
    for (int move = 0; move < moves; ++move) slots.MoveToBottom(static_cast<size_t>(engine::Random::Range(0, n)));
    slots.TakeInto(*_cards);
    // The cut: the top n / 2 cards go to the bottom in their order.
    if (n > 1) std::rotate(_cards->begin(), _cards->begin() + n / 2, _cards->end());
}

int Deck::CappedCount(int count, const char* what) {
    if (count <= MAX_CARDS_OF_A_KIND) return count;
    engine::Log::Warning("[Deck] CreateDeck: " + std::to_string(count) + " " + what + " asked for; capped at " +
                         std::to_string(MAX_CARDS_OF_A_KIND));
    return MAX_CARDS_OF_A_KIND;
}

void Deck::ForceDeckOrder(std::string_view deckString) {
    if (deckString.empty()) return;
    CardList& cards = RequireCards();
    // Each code moves a random one of its cards below the cards moved before to the top. The cards not
    // moved keep their order, so a code's candidates are its untaken cards in deck order: the same draws
    // choose the same cards as moving them one by one, in O(n log n) for the whole string.
    CardPositions positions(cards);
    std::vector<size_t> moved;
    for (const Card::Code code : DeckString::CodesFromLast(deckString)) {
        const int suit = static_cast<int>(code.suit);
        const int value = static_cast<int>(code.value);
        const size_t left = positions.Left(suit, value);
        if (left == 0) continue;
        const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left)));
        moved.push_back(positions.Take(suit, value, k));
    }
    std::vector<bool> isMoved(cards.size(), false);
    for (const size_t position : moved) isMoved[position] = true;
    CardList ordered;
    ordered.reserve(cards.size());
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) ordered.push_back(std::move(cards[*it]));
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!isMoved[i]) ordered.push_back(std::move(cards[i]));
    }
    cards = std::move(ordered);
}

std::shared_ptr<Card> Deck::DealCard() {
    if (DeckSize() == 0) return nullptr;
    std::shared_ptr<Card> card = std::move(_cards->front());
    _cards->erase(_cards->begin());
    if (card->_pValue() == eValue::ACE_LOW) card->_pValue(eValue::ACE);
    return card;
}

void Deck::MoveAllTo(Deck& to) {
    if (DeckSize() == 0) return;
    CardList& target = to.RequireCards();
    target.reserve(target.size() + _cards->size());
    for (std::shared_ptr<Card>& card : *_cards) {
        if (card->_pValue() == eValue::ACE_LOW) card->_pValue(eValue::ACE);
        target.push_back(std::move(card));
    }
    _cards->clear();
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

bool Deck::Matches(const Card& card, int suit, int value) {
    return static_cast<int>(card._pSuit()) == suit && static_cast<int>(card._pValue()) == value;
}
