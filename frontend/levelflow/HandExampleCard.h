#pragma once

#include "engine/math/Color.h"

// A small card widget of the hand-info popup's example hands: its face, its draw order and its tint. The
// tutorial's card widget implements it.
class HandExampleCard {
public:
    virtual ~HandExampleCard() = default;
    virtual void SetCardFace(int value, int suit) = 0;
    virtual void SetCardSortOrder(int order) = 0;
    virtual void SetCardColour(const engine::Color& colour) = 0;
};
