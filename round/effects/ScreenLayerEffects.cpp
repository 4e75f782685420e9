/*
 * Plays the round's effects on one screen layer. The static Add calls look up the layer instance
 * and hand over to a Spawn step, which maps the positions into the layer, takes an object from the
 * effect's pool and initialises it. Coin, bonus-moves and rocket effects carry a result their
 * caller waits for, so when one cannot play its result is delivered at once; the other effects are
 * simply dropped. Stopping works on the same pools, by walking their active objects.
 */
#include "round/effects/ScreenLayerEffects.h"

#include "round/effects/EffectBlocker.h"
#include "round/effects/EffectBoostRocket.h"
#include "round/effects/EffectBubble.h"
#include "round/effects/EffectCard.h"
#include "round/effects/EffectFireBall.h"
#include "round/effects/EffectFireBallImpact.h"
#include "round/effects/EffectOneShot.h"
#include "round/slots/HandHolder.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace {

// The scale of each one-shot, by ScreenLayerEffects::eOneShot.
constexpr std::array<float, 7> ONE_SHOT_SCALES = {1, 1, 0.7f, 1, 1, 1.7f, 1};

}  // namespace

// Gives the T component of a pooled object, or null when the layer cannot play, the pool yields no
// object or the object has no T. CanPlay is asked first, so a layer that cannot play takes nothing
// from its pools. The object still has to be initialised by the caller, which sets its place and
// state.
template <class T>
T* ScreenLayerEffects::TakeEffect(Pool& pool, const engine::Ref<engine::GameObject>& poolTemplate) {
    if (!CanPlay()) return nullptr;
    engine::GameObject* object = GetObjectFromPool(pool, poolTemplate);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void ScreenLayerEffects::AddCollectableEffect(GameDefines::eCollectableEffect effectType, engine::Vector2 srcPosition,
                                              engine::Vector2 dstPosition, engine::Vector2 velocity,
                                              engine::Vector2 velocityScale, float time, float lerpStartTime,
                                              float startScale, float endScale, uint64_t amount,
                                              EffectCollectable::OnCollectableEnd onEndFunc) {
    // Without a layer the end function runs at once, before this call returns, so the amount still
    // reaches its counter. Callers must therefore be ready for the end function to run inside the
    // call.
    if (ScreenLayerEffects* layer = _pInstance()) {
        layer->SpawnCollectableEffect(effectType, srcPosition, dstPosition, velocity, velocityScale, time,
                                      lerpStartTime, startScale, endScale, amount, std::move(onEndFunc));
    } else if (onEndFunc) {
        onEndFunc(amount);
    }
}

void ScreenLayerEffects::AddBonusMovesEffect(engine::Vector2 srcPosition, engine::Vector2 dstPosition,
                                             engine::Vector2 velocity, engine::Vector2 velocityScale, float time,
                                             float lerpStartTime, float startScale, float endScale, int amount,
                                             EffectBonusMoves::OnBonusMovesEnd onEndFunc) {
    // The same promise as for coins: with no layer to fly on, the moves are handed over
    // immediately.
    if (ScreenLayerEffects* layer = _pInstance()) {
        layer->SpawnBonusMovesEffect(srcPosition, dstPosition, velocity, velocityScale, time, lerpStartTime, startScale,
                                     endScale, amount, std::move(onEndFunc));
    } else if (onEndFunc) {
        onEndFunc(amount);
    }
}

void ScreenLayerEffects::AddRocket(engine::Vector2 srcPos, engine::Vector2 dstPos, HandHolder* handHolder, float time) {
    // The hand holder counts on a hit for its rocket, so without a layer it gets the hit straight
    // away.
    if (ScreenLayerEffects* layer = _pInstance()) {
        layer->SpawnRocket(srcPos, dstPos, handHolder, time);
    } else if (handHolder != nullptr) {
        handHolder->RocketHit();
    }
}

void ScreenLayerEffects::AddBubble(engine::Vector2 position, engine::Vector2 velocity, float gravity, float time,
                                   float scale) {
    // A bubble is only decoration, so without a layer it is left out and nobody is told.
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnBubble(position, velocity, gravity, time, scale);
}

void ScreenLayerEffects::AddFireBallEffect(engine::Vector2 srcPosition, float scale, DisplayCard* displayCard) {
    // The ball itself sets the card's fire on landing, so when no ball is launched this call
    // leaves the card unlit.
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnFireBallEffect(srcPosition, scale, displayCard);
}

void ScreenLayerEffects::AddFireBallImpactEffect(engine::Vector2 srcPosition, float scale) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnFireBallImpactEffect(srcPosition, scale);
}

void ScreenLayerEffects::AddEffectCard(engine::Vector2 srcPos, GameDefines::eValue value, GameDefines::eSuit suit,
                                       DisplayCard* displayCard) {
    // The value and suit are passed beside the card because the debris draws its face from them;
    // from the card it takes pose, throw direction and which side is up.
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnEffectCard(srcPos, value, suit, displayCard);
}

void ScreenLayerEffects::AddBlocker(engine::Vector2 srcPos, DisplayCard* displayCard) {
    if (ScreenLayerEffects* layer = _pInstance()) layer->SpawnBlocker(srcPos, displayCard);
}

void ScreenLayerEffects::AddRocketExplosion(engine::Vector2 srcPos) {
    // This and the one-shots below differ only in their kind, which selects pool, template and
    // scale in SpawnOneShot.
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
    // Without a layer there are no balls to stop.
    if (ScreenLayerEffects* layer = _pInstance()) layer->StopFireBallsAt(displayCard);
}

void ScreenLayerEffects::EndAllEffects() {
    if (ScreenLayerEffects* layer = _pInstance()) layer->EndEffects();
}

// The spawn steps.

void ScreenLayerEffects::SpawnCollectableEffect(GameDefines::eCollectableEffect effectType, engine::Vector2 srcPosition,
                                                engine::Vector2 dstPosition, engine::Vector2 velocity,
                                                engine::Vector2 velocityScale, float time, float lerpStartTime,
                                                float startScale, float endScale, uint64_t amount,
                                                EffectCollectable::OnCollectableEnd onEndFunc) {
    // Both ends are mapped before a pool is touched, so a position that cannot be mapped does not
    // take an object out for nothing.
    const std::optional<engine::Vector2> from = MapToLayer(srcPosition);
    const std::optional<engine::Vector2> to = MapToLayer(dstPosition);
    EffectCollectable* effect =
        from && to ? TakeEffect<EffectCollectable>(_poolCollectable, _templateCollectable) : nullptr;
    // Covers every way to fail: an end that did not map, a layer that cannot play, or no usable
    // object. The end function is still whole here, as it is moved only into Initialise below, so
    // it runs once on either path.
    if (effect == nullptr) {
        if (onEndFunc) onEndFunc(amount);
        return;
    }
    effect->Initialise(effectType, *from, *to, velocity, velocityScale, time, lerpStartTime, startScale, endScale,
                       amount, std::move(onEndFunc));
}

void ScreenLayerEffects::SpawnBonusMovesEffect(engine::Vector2 srcPosition, engine::Vector2 dstPosition,
                                               engine::Vector2 velocity, engine::Vector2 velocityScale, float time,
                                               float lerpStartTime, float startScale, float endScale, int amount,
                                               EffectBonusMoves::OnBonusMovesEnd onEndFunc) {
    // Follows the same steps as the collectable flight: map both ends, take an object, and pay out
    // at once if either fails.
    const std::optional<engine::Vector2> from = MapToLayer(srcPosition);
    const std::optional<engine::Vector2> to = MapToLayer(dstPosition);
    EffectBonusMoves* effect =
        from && to ? TakeEffect<EffectBonusMoves>(_poolBonusMoves, _templateBonusMoves) : nullptr;
    if (effect == nullptr) {
        if (onEndFunc) onEndFunc(amount);
        return;
    }
    effect->Initialise(*from, *to, velocity, velocityScale, time, lerpStartTime, startScale, endScale, amount,
                       std::move(onEndFunc));
}

void ScreenLayerEffects::SpawnRocket(engine::Vector2 srcPos, engine::Vector2 dstPos, HandHolder* handHolder,
                                     float time) {
    // The object is taken before the positions are mapped, because a position cannot stop a
    // rocket: MapToLayerOrZero gives a point in any case. Only a missing rocket leads to the
    // immediate hit.
    EffectBoostRocket* rocket = TakeEffect<EffectBoostRocket>(_poolRocket, _templateRocket);
    if (rocket == nullptr) {
        if (handHolder != nullptr) handHolder->RocketHit();
        return;
    }
    rocket->Initialise(MapToLayerOrZero(srcPos), MapToLayerOrZero(dstPos), handHolder, time);
}

void ScreenLayerEffects::SpawnBubble(engine::Vector2 position, engine::Vector2 velocity, float gravity, float time,
                                     float scale) {
    const std::optional<engine::Vector2> at = MapToLayer(position);
    // A bubble whose place does not map is dropped before an object is taken.
    if (!at) return;
    if (EffectBubble* bubble = TakeEffect<EffectBubble>(_poolBubble, _templateBubble)) {
        bubble->Initialise(*at, velocity, gravity, time, scale);
    }
}

void ScreenLayerEffects::SpawnFireBallEffect(engine::Vector2 srcPosition, float scale, DisplayCard* displayCard) {
    // Only the start is mapped here. The ball works out its target itself in every frame, as the
    // card may move during the flight.
    const std::optional<engine::Vector2> at = MapToLayer(srcPosition);
    if (!at) return;
    if (EffectFireBall* fireBall = TakeEffect<EffectFireBall>(_poolFireBall, _templateFireBall)) {
        fireBall->Initialise(*at, scale, displayCard);
    }
}

void ScreenLayerEffects::SpawnFireBallImpactEffect(engine::Vector2 srcPosition, float scale) {
    const std::optional<engine::Vector2> at = MapToLayer(srcPosition);
    // An impact has nothing to report, so an unmapped place just means no picture.
    if (!at) return;
    if (EffectFireBallImpact* impact = TakeEffect<EffectFireBallImpact>(_poolFireBallImpact, _templateFireBallImpact)) {
        impact->Initialise(*at, scale);
    }
}

void ScreenLayerEffects::SpawnEffectCard(engine::Vector2 srcPos, GameDefines::eValue value, GameDefines::eSuit suit,
                                         DisplayCard* displayCard) {
    if (EffectCard* debris = TakeEffect<EffectCard>(_poolEffectCard, _templateEffectCard)) {
        // Debris uses the mapping that yields a point in any case, so a failed mapping does not
        // cancel it.
        debris->Initialise(MapToLayerOrZero(srcPos), value, suit, displayCard);
    }
}

void ScreenLayerEffects::SpawnBlocker(engine::Vector2 srcPos, DisplayCard* displayCard) {
    // As with card debris, a missing object means that no pieces fly and nothing else is affected.
    if (EffectBlocker* debris = TakeEffect<EffectBlocker>(_poolBlocker, _templateBlocker)) {
        debris->Initialise(MapToLayerOrZero(srcPos), displayCard);
    }
}

void ScreenLayerEffects::SpawnOneShot(eOneShot kind, engine::Vector2 srcPos) {
    // Pools, templates and ONE_SHOT_SCALES are parallel tables indexed by the kind, so all three
    // must keep the order of eOneShot. Entry 2 is the dynamite explosion at scale 0.7, entry 5 the
    // card destroy at 1.7. A new kind needs an entry in each, and the array sizes raised with it.
    static constexpr std::array<Pool ScreenLayerEffects::*, 7> POOLS = {&ScreenLayerEffects::_poolRocketExplosion,
                                                                        &ScreenLayerEffects::_poolRocketSelect,
                                                                        &ScreenLayerEffects::_poolDynamiteExplosion,
                                                                        &ScreenLayerEffects::_poolBlockerDust,
                                                                        &ScreenLayerEffects::_poolVineBreak,
                                                                        &ScreenLayerEffects::_poolCardDestroy,
                                                                        &ScreenLayerEffects::_poolUfoZap};
    // Pointers to members rather than to objects, so the tables can be constant and are applied to
    // this layer at the call below.
    static constexpr std::array<engine::Ref<engine::GameObject> ScreenLayerEffects::*, 7> TEMPLATES = {
        &ScreenLayerEffects::_templateRocketExplosion,
        &ScreenLayerEffects::_templateRocketSelect,
        &ScreenLayerEffects::_templateDynamiteExplosion,
        &ScreenLayerEffects::_templateBlockerDust,
        &ScreenLayerEffects::_templateVineBreak,
        &ScreenLayerEffects::_templateCardDestroy,
        &ScreenLayerEffects::_templateUfoZap};
    const auto index = static_cast<size_t>(kind);
    // The cast turns a negative kind into a huge index, so this one test covers both ends of the
    // range.
    if (index >= POOLS.size()) return;
    if (EffectOneShot* oneShot = TakeEffect<EffectOneShot>(this->*POOLS[index], this->*TEMPLATES[index])) {
        oneShot->Initialise(MapToLayerOrZero(srcPos), ONE_SHOT_SCALES[index]);
    }
}

void ScreenLayerEffects::StopFireBallsAt(DisplayCard* displayCard) {
    // The pool may not exist yet, in which case there is no ball to stop.
    if (!_poolFireBall) return;
    for (const engine::Ref<engine::GameObject>& entry : *_poolFireBall) {
        engine::GameObject* object = entry.Get();
        // Entries can be empty, and inactive objects are balls that have already landed or been
        // stopped.
        if (object == nullptr || !object->IsActiveSelf()) continue;
        // Each active ball compares the card with its own target, so several balls aimed at one
        // card all stop and the rest fly on.
        if (auto* fireBall = object->GetComponent<EffectFireBall>()) fireBall->Deactivate(displayCard);
    }
}

void ScreenLayerEffects::EndEffects() {
    for (const PoolKind& kind : POOL_KINDS) {
        // The table names each pool by a pointer to member, so a pool has to be listed in
        // POOL_KINDS for its effects to be ended here.
        const Pool& pool = this->*kind.pool;
        if (!pool) continue;
        // By index: an end function may spawn an effect, which can grow the pool.
        for (size_t i = 0; i < pool->size(); ++i) {
            // The entry is read anew in each round and the loop keeps no reference into the pool
            // across Land, which may make it grow. An active effect spawned into a later slot of
            // this pool is reached and ended as well.
            engine::GameObject* object = (*pool)[i].Get();
            // Effects that have already finished are inactive and are passed over.
            if (object == nullptr || !object->IsActiveSelf()) continue;
            if (auto* coin = object->GetComponent<EffectCollectable>()) {
                // Landing instead of just switching off pays out the amount. Land clears the end
                // function before calling it, so even if that function ends all effects again, the
                // amount is paid only once.
                coin->Land();
            } else if (auto* moves = object->GetComponent<EffectBonusMoves>()) {
                moves->Land();
            } else {
                // The remaining kinds are switched off where they are; a fireball stopped this way
                // skips its landing step and so sets no fire.
                object->SetActive(false);
            }
        }
    }
}
