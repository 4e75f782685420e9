#pragma once

#include "round/cards/Card.h"
#include "round/cards/Deck.h"

#include <string_view>
#include <vector>

// A deck string: card codes joined by "-". Pieces that are not exactly two characters are skipped.
class DeckString {
public:
    static constexpr char SEPARATOR = '-';
    // The most codes a deck string names: the 52 standard cards and as many of each special kind
    // (blockers, jokers, gems, bombs, dynamite, face-down cards) as a deck takes.
    static constexpr int MAX_CODES = 52 + 6 * Deck::MAX_CARDS_OF_A_KIND;

    // The codes of the two-character pieces, from the last piece to the first. Of a string with more than
    // MAX_CODES codes only the first MAX_CODES are taken, with a warning.
    static std::vector<Card::Code> CodesFromLast(std::string_view deckString);
};
