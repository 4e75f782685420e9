#include "round/cards/DeckString.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

std::vector<Card::Code> DeckString::CodesFromLast(std::string_view deckString) {
    std::vector<Card::Code> codes;
    codes.reserve(std::min(deckString.size() / 3 + 1, static_cast<size_t>(MAX_CODES)));
    // Piece by piece, reading no further than the piece past the bound: a two-character piece is seen from
    // its own characters and the one after it, any other piece is searched to its end.
    const char* const text = deckString.data();
    const size_t size = deckString.size();
    size_t begin = 0;
    while (begin <= size) {
        size_t end = begin + 2;
        const bool twoCharacters = end <= size && (end == size || text[end] == SEPARATOR) && text[begin] != SEPARATOR &&
                                   text[begin + 1] != SEPARATOR;
        if (!twoCharacters) {
            const void* const separator = std::memchr(text + begin, SEPARATOR, size - begin);
            end = separator == nullptr ? size : static_cast<size_t>(static_cast<const char*>(separator) - text);
        }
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
