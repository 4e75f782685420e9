#pragma once

#include "engine/core/Delegate.h"

// Bonus moves flying to the move counter. Its caller learns of the arrival through the end function,
// called once with the flight's amount (0 or negative takes moves).
class EffectBonusMoves {
public:
    using OnBonusMovesEnd = engine::Delegate<void(int)>;
};
