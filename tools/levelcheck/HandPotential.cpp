#include "tools/levelcheck/HandPotential.h"

#include "round/cards/Card.h"

#include <algorithm>
#include <memory>
#include <vector>

using GameDefines::eHandType;
using GameDefines::eValue;

namespace level_check {

namespace {

constexpr int HAND_WEIGHT = 100;
constexpr int FLUSH_DRAW_WEIGHT = 12;
constexpr int STRAIGHT_DRAW_WEIGHT = 8;
// Per card of the draw, for a player who aims high: more than a pair is worth.
constexpr int HIGH_AIM_DRAW_WEIGHT = 60;
constexpr int STRAIGHT_SPAN = 4;

std::vector<CardFace> PlayableCards(std::span<const CardFace> cards) {
    std::vector<CardFace> playable;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(playable), IsPlayable);
    return playable;
}

bool AllOneSuit(const std::vector<CardFace>& cards) {
    return std::all_of(cards.begin(), cards.end(),
                       [&cards](const CardFace& c) { return c.suit == cards.front().suit; });
}

// Distinct values within a straight's span, counting the ace as high or low.
bool OnAStraightDraw(const std::vector<CardFace>& cards) {
    std::vector<int> values(cards.size());
    std::transform(cards.begin(), cards.end(), values.begin(),
                   [](const CardFace& card) { return static_cast<int>(card.value); });
    std::sort(values.begin(), values.end());
    if (std::adjacent_find(values.begin(), values.end()) != values.end()) return false;
    if (values.back() - values.front() <= STRAIGHT_SPAN) return true;
    if (values.back() != static_cast<int>(eValue::ACE)) return false;
    values.back() = static_cast<int>(eValue::ACE_LOW);
    std::sort(values.begin(), values.end());
    return values.back() - values.front() <= STRAIGHT_SPAN;
}

}  // namespace

bool IsPlayable(const CardFace& card) { return card.value >= eValue::TWO && card.value <= eValue::ACE; }

eHandType HandTypeOf(std::span<const CardFace> cards) {
    // The player weighs every belt card against every slot each frame: the cards it evaluates are kept
    // from one call to the next rather than made anew.
    thread_local std::vector<std::shared_ptr<Card>> pool;
    thread_local std::vector<std::shared_ptr<Card>> hand;
    hand.clear();
    for (const CardFace& face : cards) {
        if (!IsPlayable(face)) continue;
        if (hand.size() == pool.size()) pool.push_back(std::make_shared<Card>());
        pool[hand.size()]->SetCard(face.suit, face.value);
        hand.push_back(pool[hand.size()]);
    }
    if (hand.empty()) return eHandType::NO_HAND;
    Card::SortHandForEvaluation(hand);
    int mask = 0;
    return Card::EvaluateHand(&hand, mask);
}

int HandPotential(std::span<const CardFace> cards, bool aimsHigh) {
    const std::vector<CardFace> playable = PlayableCards(cards);
    int potential = HAND_WEIGHT * std::max(0, static_cast<int>(HandTypeOf(cards)));
    if (playable.size() < 2) return potential;
    const int count = static_cast<int>(playable.size());
    if (AllOneSuit(playable)) potential += (aimsHigh ? HIGH_AIM_DRAW_WEIGHT : FLUSH_DRAW_WEIGHT) * count;
    if (OnAStraightDraw(playable)) potential += (aimsHigh ? HIGH_AIM_DRAW_WEIGHT : STRAIGHT_DRAW_WEIGHT) * count;
    return potential;
}

}  // namespace level_check
