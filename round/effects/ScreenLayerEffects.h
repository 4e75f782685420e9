#pragma once

#include "round/cards/DisplayCard.h"
#include "round/cards/GameDefines.h"
#include "round/effects/EffectBonusMoves.h"
#include "round/effects/EffectCollectable.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

#include <cstdint>

// The pooled effects layer drawn over the play screen and several front-end screens, published as
// _pInstance. Callers anywhere ask for an effect through a static operation that takes screen points;
// without a layer instance nothing happens. This holds the spawning operations the hand slots and the cards
// use; the layer's pools, its point mapping and the effects fill in the rest.
//
// Each static operation hands its request to the layer's virtual spawn step. A layer without its pools (this
// class itself) drops every request; a test stands in for the layer with one of its own.
//   ScreenLayerEffects::AddRocketExplosion(screen->GetHandHolderScreenPoint(index, engine::Vector3::ZERO));
class ScreenLayerEffects : public ScreenBaseProject<ScreenLayerEffects> {
    ENGINE_TYPE(ScreenLayerEffects, ScreenBaseProject<ScreenLayerEffects>)

public:
    static constexpr const char* TYPE_NAME = "ScreenLayerEffects";

    // A coin or gem flight: it drifts from srcPosition by velocity per frame (the velocity scaled by
    // velocityScale each frame), eases from lerpStartTime on into dstPosition and lands after `time`
    // seconds, calling onEndFunc with the amount.
    static void AddCollectableEffect(GameDefines::eCollectableEffect effectType, engine::Vector2 srcPosition,
                                     engine::Vector2 dstPosition, engine::Vector2 velocity,
                                     engine::Vector2 velocityScale, float time, float lerpStartTime, float startScale,
                                     float endScale, uint64_t amount, EffectCollectable::OnCollectableEnd onEndFunc);
    // A bonus-moves flight, as a collectable.
    static void AddBonusMovesEffect(engine::Vector2 srcPosition, engine::Vector2 dstPosition, engine::Vector2 velocity,
                                    engine::Vector2 velocityScale, float time, float lerpStartTime, float startScale,
                                    float endScale, int amount, EffectBonusMoves::OnBonusMovesEnd onEndFunc);
    // A fireball flying to the card, which catches fire when it lands.
    static void AddFireBallEffect(engine::Vector2 srcPosition, float scale, DisplayCard* displayCard);
    static void AddFireBallImpactEffect(engine::Vector2 srcPosition, float scale);
    // Flying debris of a destroyed card and of a destroyed blocker.
    static void AddEffectCard(engine::Vector2 srcPos, GameDefines::eValue value, GameDefines::eSuit suit,
                              DisplayCard* displayCard);
    static void AddBlocker(engine::Vector2 srcPos, DisplayCard* displayCard);
    // One-shots.
    static void AddRocketExplosion(engine::Vector2 srcPos);
    static void AddRocketSelect(engine::Vector2 srcPos);
    static void AddDynamiteExplosion(engine::Vector2 srcPos);
    static void AddBlockerDust(engine::Vector2 srcPos);
    static void AddVineBreak(engine::Vector2 srcPos);
    static void AddCardDestroy(engine::Vector2 srcPos);
    static void AddUfoZap(engine::Vector2 srcPos);
    // Every fireball flying at the card stops without setting fire.
    static void DeactivateFireBalls(DisplayCard* displayCard);
    // One bubble particle rising from the screen point with its velocity, gravity, life time and scale.
    static void AddBubble(engine::Vector2 position, engine::Vector2 velocity, float gravity, float time, float scale);

    ScreenLayerEffects() = default;

protected:
    // What one static operation asks of the layer instance.
    virtual void SpawnCollectableEffect(GameDefines::eCollectableEffect effectType, engine::Vector2 srcPosition,
                                        engine::Vector2 dstPosition, engine::Vector2 velocity,
                                        engine::Vector2 velocityScale, float time, float lerpStartTime,
                                        float startScale, float endScale, uint64_t amount,
                                        EffectCollectable::OnCollectableEnd onEndFunc);
    virtual void SpawnBonusMovesEffect(engine::Vector2 srcPosition, engine::Vector2 dstPosition,
                                       engine::Vector2 velocity, engine::Vector2 velocityScale, float time,
                                       float lerpStartTime, float startScale, float endScale, int amount,
                                       EffectBonusMoves::OnBonusMovesEnd onEndFunc);
    virtual void SpawnFireBallEffect(engine::Vector2 srcPosition, float scale, DisplayCard* displayCard);
    virtual void SpawnFireBallImpactEffect(engine::Vector2 srcPosition, float scale);
    virtual void SpawnEffectCard(engine::Vector2 srcPos, GameDefines::eValue value, GameDefines::eSuit suit,
                                 DisplayCard* displayCard);
    virtual void SpawnBlocker(engine::Vector2 srcPos, DisplayCard* displayCard);
    enum class eOneShot {
        ROCKET_EXPLOSION,
        ROCKET_SELECT,
        DYNAMITE_EXPLOSION,
        BLOCKER_DUST,
        VINE_BREAK,
        CARD_DESTROY,
        UFO_ZAP
    };
    virtual void SpawnOneShot(eOneShot kind, engine::Vector2 srcPos);
    virtual void StopFireBallsAt(DisplayCard* displayCard);
    virtual void SpawnBubble(engine::Vector2 position, engine::Vector2 velocity, float gravity, float time,
                             float scale);
};
