/*
 * Compares DeckString::CodesFromLast with SplitCodes, a plain splitting loop kept here as the
 * reference, over a table of short strings. Both results pass through Described, so that a
 * mismatch is reported as readable numbers beside the quoted input.
 */
#include "round/cards/DeckString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The codes as a plain split reads them: the pieces between separators, the two-character ones kept, last
// first.
std::vector<Card::Code> SplitCodes(std::string_view text) {
    std::vector<Card::Code> codes;
    size_t begin = 0;
    while (true) {
        // Without a further separator find gives npos, which min turns into the text's length. The
        // last piece is thus handled like the others, and the same value ends the loop. For "AS-"
        // the final piece is empty and is dropped.
        const size_t end = std::min(text.find(DeckString::SEPARATOR, begin), text.size());
        // Inserting at the front reverses the order: "AS-KD" gives KD, then AS. A piece of another
        // length is dropped whole, so "ASK-KD" leaves KD alone.
        if (end - begin == 2) codes.insert(codes.begin(), Card::StringToCard(text.substr(begin, 2)));
        if (end == text.size()) return codes;
        begin = end + 1;
    }
}

std::string Described(const std::vector<Card::Code>& codes) {
    std::string text;
    // Value and suit are written as numbers, so a piece that names no real card, such as "XY", can
    // be compared as well.
    for (const Card::Code& code : codes)
        text += std::to_string(static_cast<int>(code.value)) + "/" + std::to_string(static_cast<int>(code.suit)) + " ";
    return text;
}

// Separators at the ends, doubled and next to one-, two- and three-character pieces.
TEST(DeckStringTests, CodesAreTheTwoCharacterPiecesBetweenSeparatorsLastFirst) {
    for (const std::string_view text : {"",
                                        "-",
                                        "--",
                                        "A",
                                        "AS",
                                        "ASX",
                                        "-AS",
                                        "AS-",
                                        "--AS--",
                                        "A-S",
                                        "A--S",
                                        "AS-KD",
                                        "AS--KD",
                                        "AS-K-KD",
                                        "ASK-KD",
                                        "AS-KDX",
                                        "AS-KD-",
                                        "-AS-KD",
                                        "A-SK-D",
                                        "XY-2H-ZZZZ-3H-4",
                                        "7H-7H-7H-7H-7H"}) {
        EXPECT_EQ(Described(DeckString::CodesFromLast(text)), Described(SplitCodes(text))) << '"' << text << '"';
    }
}

}  // namespace
