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

// Passes of moves to the bottom over a deck's order (the cards' indices, top first): the deck stands in the
// first slots and each moved card takes the next free slot at the end. Those slots count as filled from the
// start: they all lie beyond the n cards in play and every position drawn is below n, so the k-th filled
// slot is the k-th card in play. A count tree then finds it in a few steps, so a pass costs O(n + moves)
// small steps instead of O(n) a move. The slots are kept from pass to pass.
class BottomMoves {
public:
    BottomMoves(size_t cards, size_t moves) : _slots(cards + moves), _from(moves) {}

    // Moves the card at each position of the order to the bottom in turn, then cuts: the top `cut` cards
    // go to the bottom in their order.
    void Pass(std::vector<uint32_t>& order, std::span<const uint32_t> positions, size_t cut) {
        const size_t n = order.size();
        std::copy(order.begin(), order.end(), _slots.begin());
        CountTree filled(_slots.size());
        filled.TakeEach(positions, _from);
        // A card moved before lies in a slot filled earlier in this loop.
        size_t next = n;
        for (const uint32_t slot : _from) _slots[next++] = _slots[slot];
        size_t position = 0;
        filled.ForEachItem([&](size_t slot) {
            order[position >= cut ? position - cut : position + n - cut] = _slots[slot];
            ++position;
        });
    }

private:
    std::vector<uint32_t> _slots;
    std::vector<uint32_t> _from;  // per move: the slot of the card moved
};

// Puts the cards in a new order, order[i] being the index of the card that goes to place i, in place: each
// cycle of the order is followed once, marking the places done in the order itself.
void MoveIntoOrder(Deck::CardList& cards, std::vector<uint32_t>& order) {
    constexpr uint32_t DONE = UINT32_MAX;
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == DONE) continue;
        std::shared_ptr<Card> first = std::move(cards[start]);
        size_t place = start;
        while (order[place] != start) {
            const uint32_t from = order[place];
            cards[place] = std::move(cards[from]);
            order[place] = DONE;
            place = from;
        }
        cards[place] = std::move(first);
        order[place] = DONE;
    }
}

// The positions of a deck's cards grouped by suit and value, in deck order, from two passes over the deck.
// Positions are asked for by their rank among their group's positions not asked for yet, and taken all at
// once: each group's in one pass of a count tree.
class CardPositions {
public:
    // With room for `asks` asks.
    CardPositions(const Deck::CardList& cards, size_t asks) {
        _asked.reserve(std::min(asks, cards.size()));
        for (const std::shared_ptr<Card>& card : cards) ++_groups[GroupOf(*card)].count;
        uint32_t offset = 0;
        for (Group& group : _groups) {
            group.offset = offset;
            offset += group.count;
            group.count = 0;
        }
        _positions.resize(cards.size());
        for (size_t i = 0; i < cards.size(); ++i) {
            Group& group = _groups[GroupOf(*cards[i])];
            _positions[group.offset + group.count++] = static_cast<uint32_t>(i);
        }
        for (Group& group : _groups) group.left = group.count;
    }

    // The group of cards of this suit and value.
    static size_t GroupOf(int suit, int value) {
        if (suit < -1 || suit >= SUITS - 1 || value < -1 || value >= VALUES - 1) return OTHER;
        return static_cast<size_t>(suit + 1) * VALUES + static_cast<size_t>(value + 1);
    }

    // How many of the group's positions are not asked for yet.
    uint32_t Left(size_t group) const { return _groups[group].left; }

    // Asks for the group's k-th position (k below Left) among those not asked for yet.
    void Ask(size_t group, uint32_t k) {
        --_groups[group].left;
        _asked.push_back({static_cast<uint32_t>(group), k});
    }

    // The positions asked for, in the order asked.
    std::vector<uint32_t> TakeAsked() const {
        // The ranks grouped by group (each group's in the order asked), taken group by group, then read
        // back in the order asked.
        std::array<uint32_t, OTHER + 1> start{};
        uint32_t offset = 0;
        for (size_t group = 0; group < _groups.size(); ++group) {
            start[group] = offset;
            offset += _groups[group].count - _groups[group].left;
        }
        std::vector<uint32_t> ranks(_asked.size());
        std::array<uint32_t, OTHER + 1> next = start;
        for (const Asked& asked : _asked) ranks[next[asked.group]++] = asked.rank;
        std::vector<uint32_t> slots(_asked.size());
        for (size_t group = 0; group < _groups.size(); ++group) {
            const uint32_t count = next[group] - start[group];
            if (count == 0) continue;
            CountTree untaken(_groups[group].count);
            untaken.TakeEach(std::span(ranks).subspan(start[group], count),
                             std::span(slots).subspan(start[group], count));
        }
        std::vector<uint32_t> taken;
        taken.reserve(_asked.size());
        next = start;
        for (const Asked& asked : _asked)
            taken.push_back(_positions[_groups[asked.group].offset + slots[next[asked.group]++]]);
        return taken;
    }

private:
    static constexpr int SUITS = static_cast<int>(GameDefines::eSuit::MAX) + 1;  // INVALID too
    static constexpr int VALUES = static_cast<int>(eValue::JOKER) + 2;           // INVALID too
    static constexpr size_t OTHER = static_cast<size_t>(SUITS) * VALUES;         // outside both ranges

    static size_t GroupOf(const Card& card) {
        return GroupOf(static_cast<int>(card._pSuit()), static_cast<int>(card._pValue()));
    }

    struct Group {
        uint32_t offset = 0;  // of its positions in _positions
        uint32_t count = 0;
        uint32_t left = 0;
    };
    struct Asked {
        uint32_t group;
        uint32_t rank;
    };
    std::array<Group, OTHER + 1> _groups{};
    std::vector<uint32_t> _positions;
    std::vector<Asked> _asked;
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
    // A draw depends only on n, never on the cards, so each pass draws all its positions first.
    std::vector<uint32_t> positions(static_cast<size_t>(std::max(n, SHUFFLE_MIN_MOVES)));
    BottomMoves moves(order.size(), positions.size());
    for (int pass = 0; pass < SHUFFLE_PASSES; ++pass) {
        for (uint32_t& position : positions) position = static_cast<uint32_t>(random.Range(0, n));
        // The cut: the top n / 2 cards go to the bottom in their order.
        moves.Pass(order, positions, static_cast<size_t>(n / 2));
    }
    MoveIntoOrder(*_cards, order);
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
    const std::vector<Card::Code> codes = DeckString::CodesFromLast(deckString);
    CardPositions positions(cards, codes.size());
    engine::RandomSource& random = engine::Random::Shared();
    for (const Card::Code code : codes) {
        const size_t group = CardPositions::GroupOf(static_cast<int>(code.suit), static_cast<int>(code.value));
        const uint32_t left = positions.Left(group);
        if (left == 0) continue;
        positions.Ask(group, static_cast<uint32_t>(random.Range(0, static_cast<int>(left))));
    }
    const std::vector<uint32_t> moved = positions.TakeAsked();
    // The cards moved, the last moved on top, then the others in their order.
    std::vector<uint32_t> order;
    order.reserve(cards.size());
    order.assign(moved.rbegin(), moved.rend());
    std::vector<uint8_t> isMoved(cards.size(), 0);
    for (const uint32_t position : moved) isMoved[position] = 1;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (isMoved[i] == 0) order.push_back(static_cast<uint32_t>(i));
    }
    MoveIntoOrder(cards, order);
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
