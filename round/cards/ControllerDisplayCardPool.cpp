/*
 * Keeps a list of card objects that are reused instead of destroyed. OnStart fills it,
 * GetObjectFromPool lends an object and ReturnObjectToPool takes it back. The active flag alone
 * marks an object as in use, and the static calls reach the pool through the single claimed
 * instance.
 */
#include "round/cards/ControllerDisplayCardPool.h"

#include "framework/startup/SingleInstance.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"

#include <string>

using BraskEngine::ClaimSingleInstance;
using BraskEngine::ReleaseSingleInstance;
using BraskEngine::SingleInstancePolicy;

ENGINE_REGISTER_TYPE(ControllerDisplayCardPool)

void ControllerDisplayCardPool::Describe(engine::TypeBuilder<ControllerDisplayCardPool>& type) {
    ENGINE_FIELD(type, _cardTemplate);
    ENGINE_FIELD(type, _poolSize);
}

void ControllerDisplayCardPool::OnCreate() {
    if (!ClaimSingleInstance(_instance, *this, SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX))) return;
    engine::DontDestroyOnLoad(&GetGameObject());
}

void ControllerDisplayCardPool::OnStart() {
    // The list is made even without a template, so a later request finds a pool but gets null from
    // CreatePoolObject.
    _pool.emplace();
    if (!_cardTemplate) return;
    int size = _poolSize;
    if (size > MAX_POOL_SIZE) {
        engine::Log::Warning(std::string(DEBUG_LOG_PREFIX) + "Pool size " + std::to_string(size) + " is more than " +
                             std::to_string(MAX_POOL_SIZE) + ", using " + std::to_string(MAX_POOL_SIZE));
        size = MAX_POOL_SIZE;
    }
    for (int i = 0; i < size; ++i) CreatePoolObject();
}

void ControllerDisplayCardPool::OnRemove() { ReleaseSingleInstance(_instance, *this); }

engine::GameObject* ControllerDisplayCardPool::CreatePoolObject() {
    if (!_cardTemplate) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*_cardTemplate, &GetGameObject());
    copy.SetActive(false);
    if (!_pool) _pool.emplace();
    _pool->emplace_back(&copy);
    return &copy;
}

engine::GameObject* ControllerDisplayCardPool::GetObjectFromPool() {
    ControllerDisplayCardPool* pool = _instance.Get();
    if (pool == nullptr || !pool->_pool) return nullptr;
    for (const engine::Ref<engine::GameObject>& entry : *pool->_pool) {
        engine::GameObject* object = entry.Get();
        // Nothing is reserved here: the caller must activate the object before the next request,
        // or the same one is handed out again.
        if (object != nullptr && !object->IsActiveSelf()) return object;
    }
    return pool->CreatePoolObject();
}

// The list kept its entry while the object was lent, so deactivating is enough to make it free;
// adding it again would list it twice.
void ControllerDisplayCardPool::ReturnObjectToPool(engine::GameObject& object) {
    ControllerDisplayCardPool* pool = _instance.Get();
    if (pool == nullptr) return;
    object.SetParent(&pool->GetGameObject());
    object.SetActive(false);
}
