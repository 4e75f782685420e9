#pragma once

#include "round/cards/Card.h"
#include "round/cards/GameDefines.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

// The steps by which a hand slot works out the poker hand it holds, over the slot's ordered entries.
// An entry has a `card` member (std::shared_ptr<Card>), or is a pointer to such an entry; whether its
// display card carries a vine is answered by the slot's `hasVine(entry)`. The evaluation sort puts the evaluable cards first, then the
// vine cards, then the blockers; the display sort puts the hand's cards first.
class HandEvaluation {
public:
    // A slot holds at most this many cards; the card mask has one bit per position.
    static constexpr int MAX_CARDS = 5;

    // The evaluation order: by value, then by suit (DIAMONDS, HEARTS, SPADES, CLUBS).
    static bool IsEvaluatedBefore(const Card& card, const Card& other) {
        if (card._pValue() != other._pValue()) return card._pValue() < other._pValue();
        return card._pSuit() < other._pSuit();
    }

    // Whether position `position` of a list belongs to the hand of `mask`.
    static bool IsInMask(int mask, int position) { return (mask & MaskBit(position)) != 0; }

    // Stable sort in evaluation order; `cardOf(item)` answers the item's card.
    template <class Item, class CardOf>
    static void SortForEvaluation(std::span<Item> items, CardOf cardOf) {
        std::stable_sort(items.begin(), items.end(),
                         [&cardOf](const Item& a, const Item& b) { return IsEvaluatedBefore(cardOf(a), cardOf(b)); });
    }

    // Ace-low rule: five sorted cards 2, 3, 4, 5, ace turn into ace (ACE_LOW), 2, 3, 4, 5.
    template <class Item, class CardOf>
    static void ApplyAceLowRule(std::span<Item> items, CardOf cardOf) {
        using GameDefines::eValue;
        static constexpr eValue ACE_LOW_STRAIGHT[] = {eValue::TWO, eValue::THREE, eValue::FOUR, eValue::FIVE,
                                                      eValue::ACE};
        if (items.size() != std::size(ACE_LOW_STRAIGHT)) return;
        for (size_t i = 0; i < items.size(); ++i) {
            if (cardOf(items[i])._pValue() != ACE_LOW_STRAIGHT[i]) return;
        }
        cardOf(items.back())._pValue(eValue::ACE_LOW);
        std::rotate(items.begin(), items.end() - 1, items.end());
    }

    // Vine cards last, blockers behind them, the evaluable cards sorted in front with the ace-low rule
    // applied; answers the number of evaluable cards.
    template <class Entry, class HasVine>
    static int SortHandCardsForEvaluation(std::vector<Entry>& handCards, HasVine hasVine) {
        size_t front = MoveToEnd(handCards, handCards.size(), [&hasVine](const Entry& e) { return hasVine(e); });
        front = MoveToEnd(handCards, front, [](const Entry& e) { return IsBlocker(EntryCard(e)); });
        const std::span<Entry> evaluable(handCards.data(), front);
        SortForEvaluation(evaluable, EntryCard<Entry>);
        ApplyAceLowRule(evaluable, EntryCard<Entry>);
        return static_cast<int>(front);
    }

    // The cards of the first `count` entries, in list order.
    template <class Entry>
    static std::vector<std::shared_ptr<Card>> CreateEvaluationHand(const std::vector<Entry>& handCards, int count) {
        std::vector<std::shared_ptr<Card>> hand;
        hand.reserve(static_cast<size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) hand.push_back(CardOf(handCards.at(static_cast<size_t>(i))));
        return hand;
    }

    // Stable partition by bubble passes: the cards of `mask` move to the front in their order, the others
    // follow in theirs, and the mask bits move with their cards.
    template <class Entry>
    static void SortHandCardsForDisplay(std::vector<Entry>& handCards, int& mask) {
        RequireAtMostFive(handCards.size());
        const int size = static_cast<int>(handCards.size());
        for (int pass = 0; pass < size - 1; ++pass) {
            for (int k = 0; k < size - 1; ++k) {
                if (IsInMask(mask, k) || !IsInMask(mask, k + 1)) continue;
                std::swap(handCards[static_cast<size_t>(k)], handCards[static_cast<size_t>(k) + 1]);
                mask = (mask | MaskBit(k)) & ~MaskBit(k + 1);
            }
        }
    }

    // Every ACE_LOW of the slot becomes an ACE again.
    template <class Entry>
    static void SetAcesHigh(std::vector<Entry>& handCards) {
        for (Entry& entry : handCards) {
            Card& card = EntryCard(entry);
            if (card._pValue() == GameDefines::eValue::ACE_LOW) card._pValue(GameDefines::eValue::ACE);
        }
    }

    // A dead slot holds five cards of any kind and no hand.
    static bool IsDeadHand(size_t cardCount, GameDefines::eHandType handType) {
        return cardCount == static_cast<size_t>(MAX_CARDS) && handType == GameDefines::eHandType::NO_HAND;
    }

    // The evaluation sort, the evaluation of the evaluable cards, then the display sort.
    template <class Entry, class HasVine>
    static void PrepareAndEvaluate(std::vector<Entry>& handCards, HasVine hasVine, GameDefines::eHandType& handType,
                                   int& mask) {
        const int count = SortHandCardsForEvaluation(handCards, hasVine);
        const std::vector<std::shared_ptr<Card>> hand = CreateEvaluationHand(handCards, count);
        handType = Card::EvaluateHand(&hand, mask);
        SortHandCardsForDisplay(handCards, mask);
    }

private:
    static int MaskBit(int position) { return 1 << (MAX_CARDS - 1 - position); }

    static bool IsBlocker(const Card& card) { return card._pValue() == GameDefines::eValue::BLOCKER; }

    // The card of an entry held by value or through a pointer.
    template <class Entry>
    static const std::shared_ptr<Card>& CardOf(const Entry& entry) {
        if constexpr (requires { entry->card; }) {
            return entry->card;
        } else {
            return entry.card;
        }
    }

    template <class Entry>
    static Card& EntryCard(const Entry& entry) {
        return *CardOf(entry);
    }

    static void RequireAtMostFive(size_t count) {
        if (count > static_cast<size_t>(MAX_CARDS)) {
            throw engine::InvalidOperationError("[HandEvaluation] a hand slot holds at most five cards");
        }
    }

    // Walks positions front - 1 down to 0 and moves each entry that matches to the end of the list, so the
    // moved entries end up behind the rest in reverse order; answers the size of the unmoved front part.
    template <class Entry, class Matches>
    static size_t MoveToEnd(std::vector<Entry>& handCards, size_t front, Matches matches) {
        size_t remaining = front;
        for (size_t i = front; i-- > 0;) {
            if (!matches(handCards[i])) continue;
            Entry moved = std::move(handCards[i]);
            handCards.erase(handCards.begin() + static_cast<std::ptrdiff_t>(i));
            handCards.push_back(std::move(moved));
            --remaining;
        }
        return remaining;
    }
};
