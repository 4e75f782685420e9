#pragma once

#include "round/cards/GameDefines.h"

#include <span>

namespace level_check {

// The face of a card as the player sees it.
struct CardFace {
    GameDefines::eValue value = GameDefines::eValue::NO_VALUE;
    GameDefines::eSuit suit = GameDefines::eSuit::DIAMONDS;
};

// Whether a card takes part in poker hands (two to ace); blockers, jokers and faceless cards do not.
bool IsPlayable(const CardFace& card);

// The poker hand that the playable cards of a slot make, as the round evaluates it.
GameDefines::eHandType HandTypeOf(std::span<const CardFace> cards);

// How promising a slot's cards are for a player who keeps adding cards: the hand they make now counts
// most, then how close they stand to a flush and to a straight. A player who aims at a straight, a flush or
// better (`aimsHigh`) values those draws above a pair. Higher is better.
int HandPotential(std::span<const CardFace> cards, bool aimsHigh = false);

}  // namespace level_check
