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

// Slots for a pass of moves to the bottom: the deck's cards stand in the first slots, each moved card
// takes the next free slot at the end, and a Fenwick tree over "slot holds a card" finds the slot of
// the k-th card in O(log slots), so a pass costs O((n + moves) log(n + moves)) instead of O(n) a move.
class BottomMoveSlots {
public:
    BottomMoveSlots(Deck::CardList& cards, size_t moves) : _slots(cards.size() + moves), _tree(_slots.size() + 1, 0) {
        std::move(cards.begin(), cards.end(), _slots.begin());
        _next = cards.size();
        // Linear build of the tree: the first slots hold a card each.
        for (size_t i = 1; i < _tree.size(); ++i) {
            if (i <= _next) _tree[i] += 1;
            const size_t parent = i + LowestBit(i);
            if (parent < _tree.size()) _tree[parent] += _tree[i];
        }
    }

    // Moves the card at position `index` of the current order to the bottom.
    void MoveToBottom(size_t index) {
        const size_t from = SlotOf(index);
        Add(from, -1);
        _slots[_next] = std::move(_slots[from]);
        Add(_next, +1);
        ++_next;
    }

    // The cards in their new order.
    void TakeInto(Deck::CardList& cards) {
        cards.clear();
        for (std::shared_ptr<Card>& slot : _slots) {
            if (slot) cards.push_back(std::move(slot));
        }
    }

private:
    static size_t LowestBit(size_t i) { return i & (~i + 1); }

    void Add(size_t slot, int delta) {
        for (size_t i = slot + 1; i < _tree.size(); i += LowestBit(i)) _tree[i] += delta;
    }

    // The slot of the card at position `index` (0-based) of the current order.
    size_t SlotOf(size_t index) const {
        size_t position = 0;
        size_t remaining = index + 1;
        size_t step = 1;
        while (step * 2 < _tree.size()) step *= 2;
        for (; step > 0; step /= 2) {
            const size_t next = position + step;
            if (next < _tree.size() && static_cast<size_t>(_tree[next]) < remaining) {
                position = next;
                remaining -= static_cast<size_t>(_tree[next]);
            }
        }
        return position;  // the tree is 1-based: position + 1 is the slot's entry, position the slot
    }

    std::vector<std::shared_ptr<Card>> _slots;
    std::vector<int> _tree;
    size_t _next = 0;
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
    BottomMoveSlots slots(*_cards, static_cast<size_t>(moves));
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

bool Deck::Matches(const Card& card, int suit, int value) {
    return static_cast<int>(card._pSuit()) == suit && static_cast<int>(card._pValue()) == value;
}
