#pragma once

#include "framework/pooling/PrefabPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

#include <string>

namespace BraskEngine {

// A pool of copies of one template, made on first use as a scene object of its own that survives scene
// loads (one per concrete pool type T1), handing out the T2 components of its instances. It starts with
// INIT_POOL_SIZE instances and doubles when more are needed at once; a pool whose template is missing
// stays uninitialised (an allocation then logs the pool's "Not initialized" error and gives nothing).
//   DebugFloatingText* text = OnDemandPrefabPool<DebugFloatingTextPool, DebugFloatingText>::_pInstance()
//                                 ->InstantiateTyped();
template <class T1, class T2>
class OnDemandPrefabPool : public PrefabPool {
    ENGINE_TYPE_INLINE(OnDemandPrefabPool, PrefabPool, "OnDemandPrefabPool")
public:
    static constexpr int INIT_POOL_SIZE = 16;

    // The pool, made when there is none (without a running engine: null).
    static T1* _pInstance() {
        if (!_sInstance) {
            if (engine::Engine::TryCurrent() == nullptr) return nullptr;
            engine::GameObject& object = engine::GameObject::Create(T1::TYPE_NAME);
            engine::DontDestroyOnLoad(&object);
            _sInstance = object.AddComponent<T1>();
        }
        return _sInstance.Get();
    }

    // An instance's T2 component, or null when the pool gives none.
    T2* InstantiateTyped() {
        engine::GameObject* instance = AllocateFromPool();
        return instance != nullptr ? instance->GetComponent<T2>() : nullptr;
    }
    // Returns the instance's object to the pool.
    void Destroy(T2* instance) {
        if (instance != nullptr) ReturnToPool(&instance->GetGameObject());
    }

    // The template of the instances.
    virtual engine::GameObject* _pPrefab() { return nullptr; }

protected:
    void OnCreate() override { InitialiseBase(); }

    // A manual pool of INIT_POOL_SIZE copies of the template named "<template> (Clone)", unshuffled,
    // made now, growing by doubling.
    void InitialiseBase() {
        engine::GameObject* prefab = _pPrefab();
        if (prefab == nullptr) return;
        _initType = EInitializeType::MANUAL;
        PrefabInfo info;
        info._prefab = prefab;
        info._count = INIT_POOL_SIZE;
        _prefabs = {info};
        _instanceName = prefab->GetName() + " (Clone)";
        _isShuffleInstances = false;
        _isCreateOffline = false;
        _onInstantiateFailed = EInstantiateFailedPolicy::GROW_DOUBLE;
        _isGrowOk = true;
        Initialize();
    }

    inline static engine::Ref<T1> _sInstance;
};

}  // namespace BraskEngine
