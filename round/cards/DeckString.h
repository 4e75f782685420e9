#pragma once

#include "round/cards/Card.h"

#include <string_view>
#include <vector>

// A deck string: card codes joined by "-". Pieces that are not exactly two characters are skipped.
class DeckString {
public:
    static constexpr char SEPARATOR = '-';

    // The codes of the two-character pieces, from the last piece to the first.
    static std::vector<Card::Code> CodesFromLast(std::string_view deckString);
};
