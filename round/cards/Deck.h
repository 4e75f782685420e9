#pragma once

#include "round/cards/Card.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// An ordered list of shared cards; index 0 is the top, the next card dealt. A deck has no list until
// Initialise gives it one.
class Deck {
public:
    using CardList = std::vector<std::shared_ptr<Card>>;

    // The most cards of one kind that a deck takes: blockers, jokers, and the gem, bomb, dynamite and
    // face-down cards that a level asks for per deck. A level needs a few dozen at most; the bound keeps
    // a mistyped count in the configuration from hanging the round's start or exhausting memory.
    static constexpr int MAX_CARDS_OF_A_KIND = 1000;

    // The card list, or null before Initialise.
    const CardList* _pCards() const { return _cards ? &*_cards : nullptr; }

    void Initialise();

    // Appends the standard 52 cards (2D, 2H, 2S, 2C, 3D ... AC) and the blockers and jokers, or, for a
    // non-empty deck string, the string's cards in reverse order. Every card made here is in the deck.
    // More than MAX_CARDS_OF_A_KIND blockers or jokers are capped with a warning.
    void CreateDeck(std::string_view deckString, int numBlockers, int numJokers);

    // Three passes of max(n, 52) moves of a random card to the bottom, each followed by a cut of n / 2,
    // in O(n log n): the same random draws give the same order as moving the cards one by one.
    void Shuffle();

    // Moves the cards that the deck string names to the top, its first card on top: for each code from the
    // last, a random one of its cards not moved yet. Linear in the deck and the string, up to a log factor.
    void ForceDeckOrder(std::string_view deckString);

    // Removes and returns the top card, a low ace raised to ACE; null for an empty deck.
    std::shared_ptr<Card> DealCard();

    // Deals every card, top first, onto the bottom of `to` (low aces raised to ACE, as DealCard does), in
    // one pass.
    void MoveAllTo(Deck& to);

    // Appends a card at the bottom; a null card is ignored.
    void ReturnCard(std::shared_ptr<Card> card);

    // Removes and returns the card that FindCardIndex finds, or null.
    std::shared_ptr<Card> GetCard(int value, int suit);

    // Index of the last card with exactly this suit and value, searching from the bottom up; -1 if none.
    int FindCardIndex(int suit, int value) const;

    // Every index from startIndex to the bottom, increasing, whose card has exactly this suit and value.
    std::vector<int> FindCardIndices(int suit, int value, int startIndex) const;

    int DeckSize() const;

    // Whether the card at the index is neither a blocker nor a joker.
    bool IsCardReal(int index) const;

private:
    CardList& RequireCards();
    // Appends a card in the deck for each code, all made in one allocation that they share.
    void AddCards(std::span<const Card::Code> codes);
    static int CappedCount(int count, const char* what);
    static bool Matches(const Card& card, int suit, int value);

    std::optional<CardList> _cards;
};
