#pragma once

#include "round/cards/GameDefines.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A playing card. Cards are shared by reference between the deck, the hand slots and the display cards;
// two references denote the same card only when they point to the same object. Users change a card's
// value in place (ace high and low, joker to blocker and back), so nothing keeps copies.
class Card {
public:
    // Value characters of a card code, from TWO upwards (B is the blocker); suit characters in eSuit order.
    static constexpr std::string_view valuesList = "23456789TJQKAB";
    static constexpr std::string_view suitsList = "DHSC";

    struct Code {
        GameDefines::eValue value = GameDefines::eValue::INVALID;
        GameDefines::eSuit suit = GameDefines::eSuit::INVALID;
    };

    Card() = default;
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    GameDefines::eSuit _pSuit() const { return _suit; }
    void _pSuit(GameDefines::eSuit suit) { _suit = suit; }
    GameDefines::eValue _pValue() const { return _value; }
    void _pValue(GameDefines::eValue value) { _value = value; }
    bool _pInDeck() const { return _inDeck; }
    void _pInDeck(bool inDeck) { _inDeck = inDeck; }

    void SetCard(GameDefines::eSuit suit, GameDefines::eValue value);

    // Reads a two-character card code, value then suit, ignoring case; characters after the second are
    // not read. A character outside its alphabet leaves that part INVALID.
    static Code StringToCard(std::string_view cardString);

    // Short text for debug displays: "As", "Th", "BL" for any blocker, "16i" for a joker without suit.
    std::string CardToString() const;

    // The poker hand of a list sorted by value (SortHandForEvaluation order); blockers at its end are not
    // examined. `mask` gets bit 4 - p for each position p that belongs to the hand. No list: INVALID.
    static GameDefines::eHandType EvaluateHand(const std::vector<std::shared_ptr<Card>>* hand, int& mask);

    // Sorts by value, then suit, and turns the ace of exactly 2, 3, 4, 5, ace into a leading ACE_LOW.
    static void SortHandForEvaluation(std::span<std::shared_ptr<Card>> hand);

private:
    GameDefines::eSuit _suit = GameDefines::eSuit::DIAMONDS;
    GameDefines::eValue _value = GameDefines::eValue::NO_VALUE;
    bool _inDeck = false;
};
