/*
 * Launches a flying move amount and gives it its label and its scale curve, while the path and the
 * end call belong to the shared flight code.
 */
#include "round/effects/EffectBonusMoves.h"

#include "engine/ui/widgets/Text.h"

#include <cmath>
#include <string>
#include <utility>

ENGINE_REGISTER_TYPE(EffectBonusMoves)

void EffectBonusMoves::Describe(engine::TypeBuilder<EffectBonusMoves>& type) { ENGINE_FIELD(type, _txtAmount); }

void EffectBonusMoves::Initialise(engine::Vector2 srcPosition, engine::Vector2 dstPosition, engine::Vector2 velocity,
                                  engine::Vector2 velocityScale, float time, float lerpStartTime, float startScale,
                                  float endScale, int amount, OnBonusMovesEnd onEndFunc) {
    InitialiseFlight(srcPosition, dstPosition, velocity, velocityScale, time, lerpStartTime, startScale, endScale,
                     amount, std::move(onEndFunc));
    if (engine::Text* text = _txtAmount.Get()) {
        // Negative numbers bring their own minus sign, so only the plus is added. The colour is
        // set in both cases, so a reused object does not keep the negative colour.
        text->SetText(amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount));
        text->SetColor(amount > 0 ? engine::Color::WHITE : _colourNegativeBonusMoves);
    }
}

// With scales 1 to 0.5, the result is 2 at t = 0, 2.75 at t = 0.5 and 1.5 at t = 1.
float EffectBonusMoves::ScaleAt(float t) const {
    return engine::Mathf::Lerp(_startScale, _endScale, t) + 1 + std::sin(t * engine::Mathf::PI);
}
