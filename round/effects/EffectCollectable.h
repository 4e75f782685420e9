#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>

// A coin or gem flying to its counter. Its caller learns of the arrival through the end function,
// called once with the flight's amount.
class EffectCollectable {
public:
    using OnCollectableEnd = engine::Delegate<void(uint64_t)>;
};
