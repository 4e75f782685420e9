#include "round/cards/Deck.h"

#include "round/cards/CountTree.h"
#include "round/cards/DeckString.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/RandomSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

using GameDefines::eSuit;
using GameDefines::eValue;

namespace {

constexpr int SHUFFLE_PASSES = 3;
constexpr int SHUFFLE_MIN_MOVES = 52;

// A pass of moves to the bottom over a deck's order (the cards' indices, top first): the deck stands in the
// first slots and each moved card takes the next free slot at the end. Those slots count as filled from the
// start: they all lie beyond the n cards in play and every position drawn is below n, so the k-th filled
// slot is the k-th card in play. A count tree then finds it in a few steps, so a pass costs O(n + moves)
// small steps instead of O(n) a move.
class BottomMoves {
public:
    BottomMoves(const std::vector<uint32_t>& order, size_t moves)
        : _slots(order.size() + moves), _filled(_slots.size()), _next(order.size()) {
        std::copy(order.begin(), order.end(), _slots.begin());
    }

    // Moves the card at position `index` of the current order to the bottom.
    void MoveToBottom(size_t index) {
        const size_t from = _filled.FindKth(index);
        _filled.Remove(from);
        _slots[_next++] = _slots[from];
    }

    // The new order (once every move is made), cut: its top `cut` cards go to the bottom in their order.
    void TakeInto(std::vector<uint32_t>& order, size_t cut) const {
        const size_t n = order.size();
        size_t position = 0;
        _filled.ForEachItem([&](size_t slot) {
            order[position >= cut ? position - cut : position + n - cut] = _slots[slot];
            ++position;
        });
    }

private:
    std::vector<uint32_t> _slots;
    CountTree _filled;
    size_t _next;
};

// The positions of a deck's cards grouped by suit and value, in deck order, from two passes over the deck;
// Take removes and answers the k-th position of a group still untaken.
class CardPositions {
public:
    explicit CardPositions(const Deck::CardList& cards) {
        for (const std::shared_ptr<Card>& card : cards) ++_groups[GroupOf(*card)].count;
        uint32_t offset = 0;
        for (Group& group : _groups) {
            group.offset = offset;
            offset += static_cast<uint32_t>(group.count);
            group.count = 0;
        }
        _positions.resize(cards.size());
        for (size_t i = 0; i < cards.size(); ++i) {
            Group& group = _groups[GroupOf(*cards[i])];
            _positions[group.offset + group.count++] = static_cast<uint32_t>(i);
        }
        for (Group& group : _groups) group.left = group.count;
    }

    // How many cards of this suit and value are untaken.
    size_t Left(int suit, int value) const { return _groups[GroupOf(suit, value)].left; }

    size_t Take(int suit, int value, size_t k) {
        Group& group = _groups[GroupOf(suit, value)];
        if (!group.untaken) group.untaken.emplace(group.count);
        const size_t slot = group.untaken->FindKth(k);
        group.untaken->Remove(slot);
        --group.left;
        return _positions[group.offset + slot];
    }

private:
    static constexpr int SUITS = static_cast<int>(GameDefines::eSuit::MAX) + 1;  // INVALID too
    static constexpr int VALUES = static_cast<int>(eValue::JOKER) + 2;           // INVALID too
    static constexpr size_t OTHER = static_cast<size_t>(SUITS) * VALUES;         // outside both ranges

    static size_t GroupOf(const Card& card) {
        return GroupOf(static_cast<int>(card._pSuit()), static_cast<int>(card._pValue()));
    }
    static size_t GroupOf(int suit, int value) {
        if (suit < -1 || suit >= SUITS - 1 || value < -1 || value >= VALUES - 1) return OTHER;
        return static_cast<size_t>(suit + 1) * VALUES + static_cast<size_t>(value + 1);
    }

    struct Group {
        uint32_t offset = 0;  // of its positions in _positions
        size_t count = 0;
        size_t left = 0;
        std::optional<CountTree> untaken;  // made at the first take
    };
    std::array<Group, OTHER + 1> _groups{};
    std::vector<uint32_t> _positions;
};

}  // namespace

void Deck::Initialise() { _cards.emplace(); }

void Deck::CreateDeck(std::string_view deckString, int numBlockers, int numJokers) {
    RequireCards();
    std::vector<Card::Code> codes;
    if (deckString.empty()) {
        const int blockers = CappedCount(numBlockers, "blockers");
        const int jokers = CappedCount(numJokers, "jokers");
        codes.reserve(size_t{52} + static_cast<size_t>(std::max(blockers, 0)) +
                      static_cast<size_t>(std::max(jokers, 0)));
        for (int value = static_cast<int>(eValue::TWO); value <= static_cast<int>(eValue::ACE); ++value) {
            for (int suit = static_cast<int>(eSuit::DIAMONDS); suit <= static_cast<int>(eSuit::CLUBS); ++suit) {
                codes.push_back({static_cast<eValue>(value), static_cast<eSuit>(suit)});
            }
        }
        for (int i = 0; i < blockers; ++i) codes.push_back({eValue::BLOCKER, eSuit::INVALID});
        for (int i = 0; i < jokers; ++i) codes.push_back({eValue::JOKER, eSuit::INVALID});
    } else {
        codes = DeckString::CodesFromLast(deckString);
        for (Card::Code& code : codes) {
            if (code.value == eValue::BLOCKER) code.suit = eSuit::DIAMONDS;
        }
        std::erase_if(
            codes, [](const Card::Code& code) { return code.value == eValue::INVALID || code.suit == eSuit::INVALID; });
    }
    AddCards(codes);
}

void Deck::Shuffle() {
    if (!_cards) {
        engine::Log::Warning("Attempting to shuffle a null deck");
        return;
    }
    const int n = DeckSize();
    if (n == 1) engine::Log::Warning("Attempting to shuffle a deck with one card");
    if (n == 0) return;
    // The passes move the cards' indices; the cards themselves move once, at the end.
    std::vector<uint32_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), uint32_t{0});
    engine::RandomSource& random = engine::Random::Shared();
    const int moves = std::max(n, SHUFFLE_MIN_MOVES);
    for (int pass = 0; pass < SHUFFLE_PASSES; ++pass) {
        BottomMoves moving(order, static_cast<size_t>(moves));
        for (int move = 0; move < moves; ++move) moving.MoveToBottom(static_cast<size_t>(random.Range(0, n)));
        // The cut: the top n / 2 cards go to the bottom in their order.
        moving.TakeInto(order, static_cast<size_t>(n / 2));
    }
    CardList shuffled;
    shuffled.reserve(order.size());
    for (const uint32_t index : order) shuffled.push_back(std::move((*_cards)[index]));
    *_cards = std::move(shuffled);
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
    engine::RandomSource& random = engine::Random::Shared();
    std::vector<uint32_t> moved;
    for (const Card::Code code : DeckString::CodesFromLast(deckString)) {
        const int suit = static_cast<int>(code.suit);
        const int value = static_cast<int>(code.value);
        const size_t left = positions.Left(suit, value);
        if (left == 0) continue;
        const auto k = static_cast<size_t>(random.Range(0, static_cast<int>(left)));
        moved.push_back(positions.Take(suit, value, k));
    }
    std::vector<uint8_t> isMoved(cards.size(), 0);
    for (const uint32_t position : moved) isMoved[position] = 1;
    CardList ordered;
    ordered.reserve(cards.size());
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) ordered.push_back(std::move(cards[*it]));
    for (size_t i = 0; i < cards.size(); ++i) {
        if (isMoved[i] == 0) ordered.push_back(std::move(cards[i]));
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

void Deck::AddCards(std::span<const Card::Code> codes) {
    if (codes.empty()) return;
    // One allocation for all of them: each card's reference shares the block's ownership.
    const std::shared_ptr<Card[]> block = std::make_unique<Card[]>(codes.size());
    _cards->reserve(_cards->size() + codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        Card& card = block[static_cast<std::ptrdiff_t>(i)];
        card.SetCard(codes[i].suit, codes[i].value);
        card._pInDeck(true);
        _cards->push_back(std::shared_ptr<Card>(block, &card));
    }
}

bool Deck::Matches(const Card& card, int suit, int value) {
    return static_cast<int>(card._pSuit()) == suit && static_cast<int>(card._pValue()) == value;
}
