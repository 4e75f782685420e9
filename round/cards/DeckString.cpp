#include "round/cards/DeckString.h"

#include <algorithm>

std::vector<Card::Code> DeckString::CodesFromLast(std::string_view deckString) {
    std::vector<Card::Code> codes;
    size_t begin = 0;
    while (true) {
        const size_t separator = deckString.find(SEPARATOR, begin);
        const std::string_view piece =
            deckString.substr(begin, separator == std::string_view::npos ? std::string_view::npos : separator - begin);
        if (piece.size() == 2) codes.push_back(Card::StringToCard(piece));
        if (separator == std::string_view::npos) break;
        begin = separator + 1;
    }
    std::reverse(codes.begin(), codes.end());
    return codes;
}
