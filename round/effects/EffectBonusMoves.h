#pragma once

#include "round/effects/EffectFlight.h"

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}  // namespace engine

// Bonus moves flying to the move counter (see EffectFlight for its path); it swells by 1 + sin(t × π) on
// its way. The text reads "+2" in white, or "-2" (any amount of 0 or less, as it stands) in the negative
// colour. Its caller learns of the arrival through the end function, called once with the flight's amount
// (0 or negative takes moves).
class EffectBonusMoves final : public EffectFlight<EffectBonusMoves, int> {
    ENGINE_TYPE(EffectBonusMoves, engine::Component)

public:
    using OnBonusMovesEnd = engine::Delegate<void(int)>;

    static constexpr engine::Color _colourNegativeBonusMoves{1.0f, 0.35f, 0.35f, 1.0f};

    EffectBonusMoves() = default;
    static void Describe(engine::TypeBuilder<EffectBonusMoves>& type);

    void Initialise(engine::Vector2 srcPosition, engine::Vector2 dstPosition, engine::Vector2 velocity,
                    engine::Vector2 velocityScale, float time, float lerpStartTime, float startScale, float endScale,
                    int amount, OnBonusMovesEnd onEndFunc);
    int _pAmount() const { return _amount; }

    float ScaleAt(float t) const;

    // Layout parts.
    engine::Ref<engine::Text> _txtAmount;
};
