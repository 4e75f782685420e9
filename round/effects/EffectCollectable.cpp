/*
 * Starts a coin or gem flight: the path, scale and end function go to the EffectFlight base, while
 * this code picks the picture and decides whether the amount is written.
 */
#include "round/effects/EffectCollectable.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <utility>

using GameDefines::eCollectableEffect;

ENGINE_REGISTER_TYPE(EffectCollectable)

void EffectCollectable::Describe(engine::TypeBuilder<EffectCollectable>& type) {
    ENGINE_FIELD(type, _image);
    ENGINE_FIELD(type, _sprCoin);
    ENGINE_FIELD(type, _sprGem);
    ENGINE_FIELD(type, _txtAmount);
}

void EffectCollectable::Initialise(eCollectableEffect effectType, engine::Vector2 srcPosition,
                                   engine::Vector2 dstPosition, engine::Vector2 velocity, engine::Vector2 velocityScale,
                                   float time, float lerpStartTime, float startScale, float endScale, uint64_t amount,
                                   OnCollectableEnd onEndFunc) {
    _effectType = effectType;
    InitialiseFlight(srcPosition, dstPosition, velocity, velocityScale, time, lerpStartTime, startScale, endScale,
                     amount, std::move(onEndFunc));
    // A coin flight of 250 shows "250"; a coin flight of 0 and a gem flight of 5 show no text.
    const bool showAmount = effectType == eCollectableEffect::COIN && amount != 0;
    if (engine::Text* text = _txtAmount.Get()) {
        // Set both ways, since an object that has flown before may still have its text on or off
        // from then.
        text->GetGameObject().SetActive(showAmount);
        if (showAmount) text->SetText(std::to_string(amount));
    }
    // GEM takes the gem sprite; every other effect type falls back to the coin.
    if (engine::Image* image = _image.Get())
        image->SetSprite(effectType == eCollectableEffect::GEM ? _sprGem : _sprCoin);
}
