#include "round/cards/DeckString.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

std::vector<Card::Code> DeckString::CodesFromLast(std::string_view deckString) {
    std::vector<Card::Code> codes;
    codes.reserve(std::min(deckString.size() / 3 + 1, static_cast<size_t>(MAX_CODES)));
    // One pass over the characters, reading no further than the piece past the bound.
    size_t begin = 0;
    for (size_t end = 0; end <= deckString.size(); ++end) {
        if (end < deckString.size() && deckString[end] != SEPARATOR) continue;
        if (end - begin == 2) {
            if (codes.size() == static_cast<size_t>(MAX_CODES)) {
                engine::Log::Warning("[DeckString] A deck string names more than " + std::to_string(MAX_CODES) +
                                     " cards; the cards after the first " + std::to_string(MAX_CODES) + " are ignored");
                break;
            }
            codes.push_back(Card::StringToCard(deckString.substr(begin, 2)));
        }
        begin = end + 1;
    }
    std::reverse(codes.begin(), codes.end());
    return codes;
}
