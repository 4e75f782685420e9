#pragma once

#include "round/cards/DisplayCard.h"
#include "round/cards/GameDefines.h"
#include "round/effects/EffectBonusMoves.h"
#include "round/effects/EffectCollectable.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class HandHolder;

// The pooled effects layer drawn over the play screen and several front-end screens, published as
// _pInstance. Callers anywhere ask for an effect through a static operation that takes screen points; the
// layer maps them into its own rectangle through its UI camera and plays the effect on an object of the
// kind's pool (ScreenLayerEffectsPools.cpp: the pools, filled to their layout sizes at the layer's first
// activation, each growing by one object whenever all of its objects are busy).
//
// What a flight carries is never lost: a coin, gem or bonus-moves flight that cannot play (no layer, no
// rectangle, a point that cannot be mapped, no pooled object, or a layer that is not active and would never
// move it) calls its end function with its amount at once, and a rocket that cannot fly hits its slot at
// once. EndAllEffects lands every flight still in the air (the round's end calls it before the round pays).
//
// Each static operation hands its request to the layer's virtual spawn step, so that a test can stand in
// for the layer with one of its own.
//   ScreenLayerEffects::AddRocketExplosion(screen->GetHandHolderScreenPoint(index, engine::Vector3::ZERO));
class ScreenLayerEffects : public ScreenBaseProject<ScreenLayerEffects> {
    ENGINE_TYPE(ScreenLayerEffects, ScreenBaseProject<ScreenLayerEffects>)

public:
    static constexpr const char* TYPE_NAME = "ScreenLayerEffects";
    // A pool size from the layout above this is capped, with a warning.
    static constexpr int MAX_POOL_SIZE = 256;

    using Pool = std::optional<std::vector<engine::Ref<engine::GameObject>>>;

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
    // The boost rocket flying to the slot, which it hits after `time` seconds.
    static void AddRocket(engine::Vector2 srcPos, engine::Vector2 dstPos, HandHolder* handHolder, float time);
    // One bubble rising from a card.
    static void AddBubble(engine::Vector2 position, engine::Vector2 velocity, float gravity, float time, float scale);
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
    // Every coin, gem and bonus-moves flight in the air lands at once (its end function is called) and every
    // other effect stops: the round has ended.
    static void EndAllEffects();

    ScreenLayerEffects() = default;
    static void Describe(engine::TypeBuilder<ScreenLayerEffects>& type);

    engine::RectTransform* _pRectTrans() const { return _rectTrans.Get(); }

    // The first free object of the pool in list order, else a new one; null without the pool or the template.
    static engine::GameObject* GetObjectFromPool(Pool& pool, const engine::Ref<engine::GameObject>& poolTemplate);
    // A copy of the template under the layer's rectangle at local position zero, inactive, added to the pool;
    // null without the template or the layer's rectangle.
    static engine::GameObject* CreatePoolObject(Pool& pool, const engine::Ref<engine::GameObject>& poolTemplate);
    static void CreateInitialPool(Pool& pool, const engine::Ref<engine::GameObject>& poolTemplate, int count);

    // Layout: the layer's rectangle, and per effect kind a template and a pool size.
    engine::Ref<engine::RectTransform> _rectTrans;
    engine::Ref<engine::GameObject> _templateCollectable;
    engine::Ref<engine::GameObject> _templateBonusMoves;
    engine::Ref<engine::GameObject> _templateCardDestroy;
    engine::Ref<engine::GameObject> _templateEffectCard;
    engine::Ref<engine::GameObject> _templateBlocker;
    engine::Ref<engine::GameObject> _templateRocket;
    engine::Ref<engine::GameObject> _templateRocketExplosion;
    engine::Ref<engine::GameObject> _templateRocketSelect;
    engine::Ref<engine::GameObject> _templateDynamiteExplosion;
    engine::Ref<engine::GameObject> _templateBlockerDust;
    engine::Ref<engine::GameObject> _templateVineBreak;
    engine::Ref<engine::GameObject> _templateUfoZap;
    engine::Ref<engine::GameObject> _templateBubble;
    engine::Ref<engine::GameObject> _templateFireBall;
    engine::Ref<engine::GameObject> _templateFireBallImpact;
    int _poolSizeCollectable = 0;
    int _poolSizeBonusMoves = 0;
    int _poolSizeCardDestroy = 0;
    int _poolSizeEffectCard = 0;
    int _poolSizeBlocker = 0;
    int _poolSizeRocket = 0;
    int _poolSizeRocketExplosion = 0;
    int _poolSizeRocketSelect = 0;
    int _poolSizeDynamiteExplosion = 0;
    int _poolSizeBlockerDust = 0;
    int _poolSizeVineBreak = 0;
    int _poolSizeUfoZap = 0;
    int _poolSizeBubble = 0;
    int _poolSizeFireBall = 0;
    int _poolSizeFireBallImpact = 0;

    // The pools, in creation order; missing until the layer's first activation.
    Pool _poolCollectable;
    Pool _poolBonusMoves;
    Pool _poolCardDestroy;
    Pool _poolEffectCard;
    Pool _poolBlocker;
    Pool _poolRocket;
    Pool _poolRocketExplosion;
    Pool _poolRocketSelect;
    Pool _poolDynamiteExplosion;
    Pool _poolBlockerDust;
    Pool _poolVineBreak;
    Pool _poolUfoZap;
    Pool _poolBubble;
    Pool _poolFireBall;
    Pool _poolFireBallImpact;

protected:
    void OnEnable() override;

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
    virtual void SpawnRocket(engine::Vector2 srcPos, engine::Vector2 dstPos, HandHolder* handHolder, float time);
    virtual void SpawnBubble(engine::Vector2 position, engine::Vector2 velocity, float gravity, float time,
                             float scale);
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
    virtual void EndEffects();

private:
    struct PoolKind {
        engine::Ref<engine::GameObject> ScreenLayerEffects::*poolTemplate;
        int ScreenLayerEffects::*size;
        Pool ScreenLayerEffects::*pool;
    };
    static const std::array<PoolKind, 15> POOL_KINDS;

    // The layer can play effects: it has its rectangle and is active (an inactive layer moves nothing).
    bool CanPlay() const;
    // The screen point in the layer rectangle's local space; nothing when the mapping fails.
    std::optional<engine::Vector2> MapToLayer(engine::Vector2 screenPoint) const;
    engine::Vector2 MapToLayerOrZero(engine::Vector2 screenPoint) const;
    // The component of a free object of the pool; null when there is none (the object, if taken, stays free).
    template <class T>
    T* TakeEffect(Pool& pool, const engine::Ref<engine::GameObject>& poolTemplate);
    void CreatePools();

    bool _poolsCreated = false;
};
