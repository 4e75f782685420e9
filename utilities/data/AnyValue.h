#pragma once

#include "utilities/data/AnyValueBase.h"

namespace BraskEngine {

// The ready-made node of the variant value tree.
class AnyValue final : public AnyValueBase<AnyValue> {
public:
    AnyValue() = default;
};

}  // namespace BraskEngine
