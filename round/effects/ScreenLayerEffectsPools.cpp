/*
 * Builds and serves the pools of effect objects, and maps screen points into the layer's
 * rectangle. The first OnEnable runs CreatePools, which walks POOL_KINDS and fills each pool
 * through CreatePoolObject. From then on GetObjectFromPool hands out an object whose own active
 * flag is off, or has CreatePoolObject add one. That flag is the only record of what is in use, so
 * a caller takes an object by activating it and gives it back by deactivating it.
 */
#include "round/effects/ScreenLayerEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <string>

ENGINE_REGISTER_TYPE(ScreenLayerEffects)

// In the order the pools are made at the first activation.
const std::array<ScreenLayerEffects::PoolKind, 15> ScreenLayerEffects::POOL_KINDS = {{
    {&ScreenLayerEffects::_templateCollectable, &ScreenLayerEffects::_poolSizeCollectable,
     &ScreenLayerEffects::_poolCollectable},
    {&ScreenLayerEffects::_templateBonusMoves, &ScreenLayerEffects::_poolSizeBonusMoves,
     &ScreenLayerEffects::_poolBonusMoves},
    {&ScreenLayerEffects::_templateCardDestroy, &ScreenLayerEffects::_poolSizeCardDestroy,
     &ScreenLayerEffects::_poolCardDestroy},
    {&ScreenLayerEffects::_templateEffectCard, &ScreenLayerEffects::_poolSizeEffectCard,
     &ScreenLayerEffects::_poolEffectCard},
    {&ScreenLayerEffects::_templateBlocker, &ScreenLayerEffects::_poolSizeBlocker, &ScreenLayerEffects::_poolBlocker},
    {&ScreenLayerEffects::_templateRocket, &ScreenLayerEffects::_poolSizeRocket, &ScreenLayerEffects::_poolRocket},
    {&ScreenLayerEffects::_templateRocketExplosion, &ScreenLayerEffects::_poolSizeRocketExplosion,
     &ScreenLayerEffects::_poolRocketExplosion},
    {&ScreenLayerEffects::_templateRocketSelect, &ScreenLayerEffects::_poolSizeRocketSelect,
     &ScreenLayerEffects::_poolRocketSelect},
    {&ScreenLayerEffects::_templateDynamiteExplosion, &ScreenLayerEffects::_poolSizeDynamiteExplosion,
     &ScreenLayerEffects::_poolDynamiteExplosion},
    {&ScreenLayerEffects::_templateBlockerDust, &ScreenLayerEffects::_poolSizeBlockerDust,
     &ScreenLayerEffects::_poolBlockerDust},
    {&ScreenLayerEffects::_templateVineBreak, &ScreenLayerEffects::_poolSizeVineBreak,
     &ScreenLayerEffects::_poolVineBreak},
    {&ScreenLayerEffects::_templateUfoZap, &ScreenLayerEffects::_poolSizeUfoZap, &ScreenLayerEffects::_poolUfoZap},
    {&ScreenLayerEffects::_templateBubble, &ScreenLayerEffects::_poolSizeBubble, &ScreenLayerEffects::_poolBubble},
    {&ScreenLayerEffects::_templateFireBall, &ScreenLayerEffects::_poolSizeFireBall,
     &ScreenLayerEffects::_poolFireBall},
    {&ScreenLayerEffects::_templateFireBallImpact, &ScreenLayerEffects::_poolSizeFireBallImpact,
     &ScreenLayerEffects::_poolFireBallImpact},
}};

// A new effect kind needs its template and size listed here and a row in POOL_KINDS. Without the
// row its pool stays missing and GetObjectFromPool returns null for it. The pools themselves are
// not listed, as CreatePools fills them at run time.
void ScreenLayerEffects::Describe(engine::TypeBuilder<ScreenLayerEffects>& type) {
    ENGINE_FIELD(type, _rectTrans);
    ENGINE_FIELD(type, _templateCollectable);
    ENGINE_FIELD(type, _poolSizeCollectable);
    ENGINE_FIELD(type, _templateBonusMoves);
    ENGINE_FIELD(type, _poolSizeBonusMoves);
    ENGINE_FIELD(type, _templateCardDestroy);
    ENGINE_FIELD(type, _poolSizeCardDestroy);
    ENGINE_FIELD(type, _templateEffectCard);
    ENGINE_FIELD(type, _poolSizeEffectCard);
    ENGINE_FIELD(type, _templateBlocker);
    ENGINE_FIELD(type, _poolSizeBlocker);
    ENGINE_FIELD(type, _templateRocket);
    ENGINE_FIELD(type, _poolSizeRocket);
    ENGINE_FIELD(type, _templateRocketExplosion);
    ENGINE_FIELD(type, _poolSizeRocketExplosion);
    ENGINE_FIELD(type, _templateRocketSelect);
    ENGINE_FIELD(type, _poolSizeRocketSelect);
    ENGINE_FIELD(type, _templateDynamiteExplosion);
    ENGINE_FIELD(type, _poolSizeDynamiteExplosion);
    ENGINE_FIELD(type, _templateBlockerDust);
    ENGINE_FIELD(type, _poolSizeBlockerDust);
    ENGINE_FIELD(type, _templateVineBreak);
    ENGINE_FIELD(type, _poolSizeVineBreak);
    ENGINE_FIELD(type, _templateUfoZap);
    ENGINE_FIELD(type, _poolSizeUfoZap);
    ENGINE_FIELD(type, _templateBubble);
    ENGINE_FIELD(type, _poolSizeBubble);
    ENGINE_FIELD(type, _templateFireBall);
    ENGINE_FIELD(type, _poolSizeFireBall);
    ENGINE_FIELD(type, _templateFireBallImpact);
    ENGINE_FIELD(type, _poolSizeFireBallImpact);
}

void ScreenLayerEffects::OnEnable() {
    ScreenBaseProject::OnEnable();
    // Later activations keep the existing pools, including the objects they have grown by.
    if (!_poolsCreated) CreatePools();
}

// CreatePoolObject finds the layer through _pInstance(), so this layer must be published before
// this runs. Otherwise the pools stay empty, and the flag set here prevents a second filling.
void ScreenLayerEffects::CreatePools() {
    _poolsCreated = true;
    for (const PoolKind& kind : POOL_KINDS) {
        Pool& pool = this->*kind.pool;
        // An empty list still counts as a pool: a kind of size 0 starts with no objects and grows
        // on demand, while a missing pool yields null.
        pool.emplace();
        int size = this->*kind.size;
        // Only the local copy is capped: a layout size of 300 logs the warning and makes 256
        // objects, and the field keeps 300. Later growth is not capped.
        if (size > MAX_POOL_SIZE) {
            engine::Log::Warning("[ScreenLayerEffects] Pool size " + std::to_string(size) + " is more than " +
                                 std::to_string(MAX_POOL_SIZE) + ", using " + std::to_string(MAX_POOL_SIZE));
            size = MAX_POOL_SIZE;
        }
        for (int i = 0; i < size; ++i) CreatePoolObject(pool, this->*kind.poolTemplate);
    }
}

engine::GameObject* ScreenLayerEffects::GetObjectFromPool(Pool& pool,
                                                          const engine::Ref<engine::GameObject>& poolTemplate) {
    if (!pool || !poolTemplate) return nullptr;
    for (const engine::Ref<engine::GameObject>& entry : *pool) {
        engine::GameObject* object = entry.Get();
        // The object's own flag is tested, not its state in the hierarchy, so an effect in use
        // does not look free while the layer is inactive. Two calls with no activation in between
        // return the same object.
        if (object != nullptr && !object->IsActiveSelf()) return object;
    }
    return CreatePoolObject(pool, poolTemplate);
}

engine::GameObject* ScreenLayerEffects::CreatePoolObject(Pool& pool,
                                                         const engine::Ref<engine::GameObject>& poolTemplate) {
    const ScreenLayerEffects* layer = _pInstance();
    engine::RectTransform* rect = layer != nullptr ? layer->_rectTrans.Get() : nullptr;
    if (!poolTemplate || rect == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*poolTemplate, &rect->GetGameObject());
    // Set after parenting, so that zero is relative to the layer's rectangle.
    copy.GetTransform().SetLocalPosition(engine::Vector3::ZERO);
    // Marks the copy as free; left active, it would never be handed out.
    copy.SetActive(false);
    if (!pool) pool.emplace();
    pool->emplace_back(&copy);
    return &copy;
}

// The limit applies to the objects added by one call, without a warning, and not to the pool's
// total.
void ScreenLayerEffects::CreateInitialPool(Pool& pool, const engine::Ref<engine::GameObject>& poolTemplate, int count) {
    for (int i = 0; i < count && i < MAX_POOL_SIZE; ++i) CreatePoolObject(pool, poolTemplate);
}

// The hierarchy test also fails when a parent of the layer is inactive.
bool ScreenLayerEffects::CanPlay() const { return _rectTrans && GetGameObject().IsActiveInHierarchy(); }

std::optional<engine::Vector2> ScreenLayerEffects::MapToLayer(engine::Vector2 screenPoint) const {
    if (!_rectTrans) return std::nullopt;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_rectTrans, screenPoint, _pUiCamera());
}

// For callers that can go on without a valid point: a failed mapping gives the same result as a
// point at the local origin. Where the difference matters, use MapToLayer.
engine::Vector2 ScreenLayerEffects::MapToLayerOrZero(engine::Vector2 screenPoint) const {
    return MapToLayer(screenPoint).value_or(engine::Vector2::ZERO);
}
