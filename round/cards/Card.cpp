/*
 * Reads two-character card codes into values and suits, writes cards as short text, and names the
 * poker hand in a list of cards. Codes go through two lookup tables built at compile time. A hand
 * takes two calls in order: SortHandForEvaluation brings equal values together, then EvaluateHand
 * counts the cards that are not blockers and has HandRanker compare values by position. In an
 * unsorted list, equal values that are not neighbours would be missed.
 */
#include "round/cards/Card.h"

#include "round/cards/HandEvaluation.h"

#include <array>
#include <cctype>

using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eValue;

namespace {

char LowerCase(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// What each character names in a card code, either case; INVALID for a character outside the alphabet.
template <typename T>
constexpr std::array<T, 256> CharacterTable(std::string_view alphabet, int first) {
    std::array<T, 256> table{};
    // Zero is the suit of 'D', so the zeroed table has to be filled with INVALID before the
    // alphabet is written.
    table.fill(T::INVALID);
    for (size_t i = 0; i < alphabet.size(); ++i) {
        const auto upper = static_cast<unsigned char>(alphabet[i]);
        const T named = static_cast<T>(first + static_cast<int>(i));
        table[upper] = named;
        // Letters also fill their lower-case slot. With `first` 2, 'T' at index 8 becomes 10 under
        // both 'T' and 't'.
        if (upper >= 'A' && upper <= 'Z') table[upper - 'A' + 'a'] = named;
    }
    return table;
}

constexpr std::array<eSuit, 256> SUIT_OF_CHARACTER = CharacterTable<eSuit>(Card::suitsList, 0);
constexpr std::array<eValue, 256> VALUE_OF_CHARACTER = CharacterTable<eValue>(Card::valuesList, 2);

// The poker hand of the first `n` cards of a list sorted by value, with the card mask of its cards.
class HandRanker {
public:
    HandRanker(const std::vector<std::shared_ptr<Card>>& hand, int n) : _hand(hand), _n(n) {}

    // Stronger shapes are tried before weaker ones that would also match: 7 7 7 K K would pass as
    // three of a kind if the full house came later. The masks count positions down from bit 4, so
    // 27 = 16 + 8 + 2 + 1 marks positions 0, 1, 3 and 4.
    eHandType Rank(int& mask) const {
        mask = 0;
        if (_n <= 1) return eHandType::NO_HAND;
        if (_n == 5) {
            const bool flush = AllSuitsEqual();
            const bool royal = IsRoyal();
            if (flush) {
                mask = 31;
                if (royal) return eHandType::ROYAL_FLUSH;
                return IsStraight() ? eHandType::STRAIGHT_FLUSH : eHandType::FLUSH;
            }
            if (IsStraight() || royal) {
                mask = 31;
                return eHandType::STRAIGHT;
            }
        }
        if (_n >= 4) {
            if (Equal(0, 3)) return Found(mask, 30, eHandType::FOUR_OF_A_KIND);
            if (_n == 5 && Equal(1, 4)) return Found(mask, 15, eHandType::FOUR_OF_A_KIND);
        }
        if (_n == 5 && ((Equal(0, 1) && Equal(2, 4)) || (Equal(0, 2) && Equal(3, 4)))) {
            return Found(mask, 31, eHandType::FULL_HOUSE);
        }
        if (_n >= 3) {
            if (Equal(0, 2)) return Found(mask, 28, eHandType::THREE_OF_A_KIND);
            if (_n >= 4 && Equal(1, 3)) return Found(mask, 14, eHandType::THREE_OF_A_KIND);
            if (_n == 5 && Equal(2, 4)) return Found(mask, 7, eHandType::THREE_OF_A_KIND);
        }
        if (_n >= 4) {
            if (Equal(0, 1) && Equal(2, 3)) return Found(mask, 30, eHandType::TWO_PAIR);
            if (_n == 5 && Equal(0, 1) && Equal(3, 4)) return Found(mask, 27, eHandType::TWO_PAIR);
            if (_n == 5 && Equal(1, 2) && Equal(3, 4)) return Found(mask, 15, eHandType::TWO_PAIR);
        }
        if (Equal(0, 1)) return Found(mask, 24, eHandType::PAIR);
        if (_n >= 3 && Equal(1, 2)) return Found(mask, 12, eHandType::PAIR);
        if (_n >= 4 && Equal(2, 3)) return Found(mask, 6, eHandType::PAIR);
        if (_n == 5 && Equal(3, 4)) return Found(mask, 3, eHandType::PAIR);
        return eHandType::NO_HAND;
    }

private:
    static eHandType Found(int& mask, int handMask, eHandType handType) {
        mask = handMask;
        return handType;
    }

    int Value(int position) const { return static_cast<int>(_hand[static_cast<size_t>(position)]->_pValue()); }

    // Whether the values of positions first to last are all equal.
    bool Equal(int first, int last) const {
        for (int p = first + 1; p <= last; ++p) {
            if (Value(p) != Value(first)) return false;
        }
        return true;
    }

    bool AllSuitsEqual() const {
        for (int p = 1; p < _n; ++p) {
            if (_hand[static_cast<size_t>(p)]->_pSuit() != _hand[0]->_pSuit()) return false;
        }
        return true;
    }

    // Values must rise by exactly one and do not wrap: 2 3 Q K A fails at the queen.
    bool IsStraight() const {
        for (int p = 1; p < _n; ++p) {
            if (Value(p) != Value(p - 1) + 1) return false;
        }
        return true;
    }

    bool IsRoyal() const {
        for (int p = 0; p < _n; ++p) {
            if (Value(p) != static_cast<int>(eValue::TEN) + p) return false;
        }
        return true;
    }

    // Held by reference, so the list must outlive the ranker; EvaluateHand uses the ranker within
    // one expression.
    const std::vector<std::shared_ptr<Card>>& _hand;
    int _n;
};

}  // namespace

void Card::SetCard(eSuit suit, eValue value) {
    _suit = suit;
    _value = value;
}

Card::Code Card::StringToCard(std::string_view cardString) {
    Code code;
    if (cardString.size() < 2) return code;
    // The cast keeps the index within 0-255 where char is signed. "BL", the text for a blocker,
    // reads back as BLOCKER with an INVALID suit.
    code.suit = SUIT_OF_CHARACTER[static_cast<unsigned char>(cardString[1])];
    code.value = VALUE_OF_CHARACTER[static_cast<unsigned char>(cardString[0])];
    return code;
}

std::string Card::CardToString() const {
    if (_value == eValue::BLOCKER) return "BL";
    std::string text;
    const eValue shown = _value == eValue::ACE_LOW ? eValue::ACE : _value;
    if (shown >= eValue::TEN && shown <= eValue::ACE) {
        text += engine::EnumName(shown).front();
    } else {
        text += std::to_string(static_cast<int>(shown));
    }
    const std::string_view suitName = engine::EnumName(_suit);
    text += suitName.empty() ? std::to_string(static_cast<int>(_suit)).front() : LowerCase(suitName.front());
    return text;
}

// Blockers lower the count but are not skipped by position, so they must stand last: 9, 9, blocker
// gives n = 2 and a PAIR with mask 24. An empty list gives NO_HAND; a null entry is not allowed.
eHandType Card::EvaluateHand(const std::vector<std::shared_ptr<Card>>* hand, int& mask) {
    mask = 0;
    if (hand == nullptr) return eHandType::INVALID;
    int n = 0;
    for (const auto& card : *hand) {
        if (card->_pValue() != eValue::BLOCKER) ++n;
    }
    return HandRanker(*hand, n).Rank(mask);
}

// The sort reorders pointers, but an ace turned low is the shared Card itself, so every holder of
// it then sees ACE_LOW.
void Card::SortHandForEvaluation(std::span<std::shared_ptr<Card>> hand) {
    const auto cardOf = [](const std::shared_ptr<Card>& card) -> Card& { return *card; };
    HandEvaluation::SortForEvaluation(hand, cardOf);
    HandEvaluation::ApplyAceLowRule(hand, cardOf);
}
