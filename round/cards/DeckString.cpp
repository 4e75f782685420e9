#include "round/cards/DeckString.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

std::vector<Card::Code> DeckString::CodesFromLast(std::string_view deckString) {
    std::vector<Card::Code> codes;
    size_t begin = 0;
    while (true) {
        const size_t separator = deckString.find(SEPARATOR, begin);
        const std::string_view piece =
            deckString.substr(begin, separator == std::string_view::npos ? std::string_view::npos : separator - begin);
        if (piece.size() == 2) {
            if (codes.size() == static_cast<size_t>(MAX_CODES)) {
                engine::Log::Warning("[DeckString] A deck string names more than " + std::to_string(MAX_CODES) +
                                     " cards; the cards after the first " + std::to_string(MAX_CODES) + " are ignored");
                break;
            }
            codes.push_back(Card::StringToCard(piece));
        }
        if (separator == std::string_view::npos) break;
        begin = separator + 1;
    }
    std::reverse(codes.begin(), codes.end());
    return codes;
}
