#include "round/effects/ScreenLayerEffects.h"

#include <utility>

ENGINE_REGISTER_TYPE(ScreenLayerEffects)

void ScreenLayerEffects::AddCollectableEffect(GameDefines::eCollectableEffect effectType, engine::Vector2 srcPosition,
                                              engine::Vector2 dstPosition, engine::Vector2 velocity,
                                              engine::Vector2 velocityScale, float time, float lerpStartTime,
                                              float startScale, float endScale, uint64_t amount,
                                              EffectCollectable::OnCollectableEnd onEndFunc) {
    if (ScreenLayerEffects* layer = _pInstance()) {
        layer->SpawnCollectableEffect(effectType, srcPosition, dstPosition, velocity, velocityScale, time,
                                      lerpStartTime, startScale, endScale, amount, std::move(onEndFunc));
    }
}

void ScreenLayerEffects::AddBonusMovesEffect(engine::Vector2 srcPosition, engine::Vector2 dstPosition,
                                             engine::Vector2 velocity, engine::Vector2 velocityScale, float time,
                                             float lerpStartTime, float startScale, float endScale, int amount,
                                             EffectBonusMoves::OnBonusMovesEnd onEndFunc) {
    if (ScreenLayerEffects* layer = _pInstance()) {
        layer->SpawnBonusMovesEffect(srcPosition, dstPosition, velocity, velocityScale, time, lerpStartTime, startScale,
                                     endScale, amount, std::move(onEndFunc));
    }
}

void ScreenLayerEffects::AddFireBallEffect(engine::Vector2 srcPosition, float scale, DisplayCard* displayCard) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnFireBallEffect(srcPosition, scale, displayCard);
}

void ScreenLayerEffects::AddFireBallImpactEffect(engine::Vector2 srcPosition, float scale) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnFireBallImpactEffect(srcPosition, scale);
}

void ScreenLayerEffects::AddEffectCard(engine::Vector2 srcPos, GameDefines::eValue value, GameDefines::eSuit suit,
                                       DisplayCard* displayCard) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnEffectCard(srcPos, value, suit, displayCard);
}

void ScreenLayerEffects::AddBlocker(engine::Vector2 srcPos, DisplayCard* displayCard) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnBlocker(srcPos, displayCard);
}

void ScreenLayerEffects::AddRocketExplosion(engine::Vector2 srcPos) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnOneShot(eOneShot::ROCKET_EXPLOSION, srcPos);
}

void ScreenLayerEffects::AddRocketSelect(engine::Vector2 srcPos) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnOneShot(eOneShot::ROCKET_SELECT, srcPos);
}

void ScreenLayerEffects::AddDynamiteExplosion(engine::Vector2 srcPos) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnOneShot(eOneShot::DYNAMITE_EXPLOSION, srcPos);
}

void ScreenLayerEffects::AddBlockerDust(engine::Vector2 srcPos) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnOneShot(eOneShot::BLOCKER_DUST, srcPos);
}

void ScreenLayerEffects::AddVineBreak(engine::Vector2 srcPos) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnOneShot(eOneShot::VINE_BREAK, srcPos);
}

void ScreenLayerEffects::AddCardDestroy(engine::Vector2 srcPos) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnOneShot(eOneShot::CARD_DESTROY, srcPos);
}

void ScreenLayerEffects::AddUfoZap(engine::Vector2 srcPos) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnOneShot(eOneShot::UFO_ZAP, srcPos);
}

void ScreenLayerEffects::DeactivateFireBalls(DisplayCard* displayCard) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->StopFireBallsAt(displayCard);
}

void ScreenLayerEffects::AddBubble(engine::Vector2 position, engine::Vector2 velocity, float gravity, float time,
                                   float scale) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnBubble(position, velocity, gravity, time, scale);
}

// Without pools the layer shows nothing.
void ScreenLayerEffects::SpawnCollectableEffect(
    GameDefines::eCollectableEffect /*effectType*/, engine::Vector2 /*srcPosition*/, engine::Vector2 /*dstPosition*/,
    engine::Vector2 /*velocity*/, engine::Vector2 /*velocityScale*/, float /*time*/, float /*lerpStartTime*/,
    float /*startScale*/, float /*endScale*/, uint64_t /*amount*/,
    // NOLINTNEXTLINE(performance-unnecessary-value-param): a layer with pools keeps the callback
    EffectCollectable::OnCollectableEnd /*onEndFunc*/) {}
void ScreenLayerEffects::SpawnBonusMovesEffect(
    engine::Vector2 /*srcPosition*/, engine::Vector2 /*dstPosition*/, engine::Vector2 /*velocity*/,
    engine::Vector2 /*velocityScale*/, float /*time*/, float /*lerpStartTime*/, float /*startScale*/,
    float /*endScale*/, int /*amount*/,
    // NOLINTNEXTLINE(performance-unnecessary-value-param): a layer with pools keeps the callback
    EffectBonusMoves::OnBonusMovesEnd /*onEndFunc*/) {}
void ScreenLayerEffects::SpawnFireBallEffect(engine::Vector2 /*srcPosition*/, float /*scale*/,
                                             DisplayCard* /*displayCard*/) {}
void ScreenLayerEffects::SpawnFireBallImpactEffect(engine::Vector2 /*srcPosition*/, float /*scale*/) {}
void ScreenLayerEffects::SpawnEffectCard(engine::Vector2 /*srcPos*/, GameDefines::eValue /*value*/,
                                         GameDefines::eSuit /*suit*/, DisplayCard* /*displayCard*/) {}
void ScreenLayerEffects::SpawnBlocker(engine::Vector2 /*srcPos*/, DisplayCard* /*displayCard*/) {}
void ScreenLayerEffects::SpawnOneShot(eOneShot /*kind*/, engine::Vector2 /*srcPos*/) {}
void ScreenLayerEffects::StopFireBallsAt(DisplayCard* /*displayCard*/) {}
void ScreenLayerEffects::SpawnBubble(engine::Vector2 /*position*/, engine::Vector2 /*velocity*/, float /*gravity*/,
                                     float /*time*/, float /*scale*/) {}
