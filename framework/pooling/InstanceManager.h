#pragma once

#include "framework/pooling/EInitializeType.h"
#include "framework/pooling/IObjectDestroyer.h"
#include "framework/pooling/PrefabPool.h"
#include "framework/startup/InitialisationProxy.h"
#include "framework/startup/InitialisationState.h"
#include "framework/startup/SingleInstance.h"
#include "utilities/collections/LinkedList.h"

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace BraskEngine {

// InstanceManager<InstanceT>: the base of a manager that hands out components of one type from an object
// template pool, keeps the handed-out ones in a list (whose nodes the instances carry) and lets them give
// themselves back. InstanceManager<SingletonT, InstanceT> adds one program-wide instance of the concrete
// manager. A manager initialises itself at creation (AWAKE, the default), before its first frame (START),
// when told (MANUAL) or as a start-up step (INIT_FACADE); the pool's allocated and free events drive the
// instances' states through the manager's hooks.
//   class Bullet : public engine::Component, public InstanceManager<Bullet>::IInstance { ... };
//   class Bullets final : public InstanceManager<Bullets, Bullet> { ... };
//   Bullet* bullet = CreateInstance();   ...   bullet's destroyer->DestroyObject(*bullet);
template <class T1, class T2 = void>
class InstanceManager;

template <class InstanceT>
class InstanceManager<InstanceT, void>
    : public engine::Component, public IObjectDestroyer<InstanceT>, public InitialisationProxy::ITarget {
    ENGINE_TYPE_INLINE(InstanceManager, engine::Component, "InstanceManager")
public:
    // Implemented by the instance type.
    class IInstance {
    public:
        virtual ~IInstance() = default;
        // The instance's own list node, holding the instance, made once by the instance.
        virtual LinkedListNode<InstanceT*>& _pInstanceListNode() = 0;
        // The manager on hand-out, null on take-back.
        virtual void _pInstanceDestroyer(IObjectDestroyer<InstanceT>* destroyer) = 0;
        virtual void OnInstanceCreated() = 0;
        virtual void OnDestroyInstance() = 0;
    };

    InstanceManager() = default;
    InstanceManager(const InstanceManager&) = delete;
    InstanceManager& operator=(const InstanceManager&) = delete;
    // Instances still out (a manager that never started) no longer name it as their destroyer.
    ~InstanceManager() override {
        for (LinkedListNode<InstanceT*>* node = _activeList.First(); node != nullptr; node = node->Next()) {
            if (InstanceT* inst = node->Value()) AsInstance(*inst)._pInstanceDestroyer(nullptr);
        }
    }

    static void Describe(engine::TypeBuilder<InstanceManager>& type) {
        ENGINE_FIELD(type, _initType);
        ENGINE_FIELD(type, _prefabPool);
    }

    // Editor values.
    EInitializeType _initType = EInitializeType::AWAKE;
    engine::Ref<PrefabPool> _prefabPool;

    // The start for a manager whose init type is MANUAL; any other logs an error and does nothing.
    void Initialize() {
        if (_initType != EInitializeType::MANUAL) {
            engine::Log::Error("[InstanceManager] Initialize: Unexpected init type: " +
                               std::string(engine::EnumName(_initType)));
            return;
        }
        InitializeManager();
    }

    // A new pool stops the manager listening to the one before.
    void SetPrefabPool(PrefabPool* newPrefabPool) {
        if (_prefabPool == newPrefabPool) return;
        _prefabPool = newPrefabPool;
        if (_isInitialized) {
            engine::Log::Warning("[InstanceManager] SetPrefabPool: Reinitializing prefab pool");
            HookUpPool();
        }
    }

    // The handed-out instances, in hand-out order.
    std::vector<InstanceT*> _pInstances() const {
        std::vector<InstanceT*> instances;
        instances.reserve(_activeList.Count());
        for (const LinkedListNode<InstanceT*>* node = _activeList.First(); node != nullptr; node = node->Next()) {
            instances.push_back(node->Value());
        }
        return instances;
    }
    bool _pIsInitialized() const { return _isInitialized; }

    // IObjectDestroyer.
    void DestroyObject(InstanceT& inst) override { DestroyInstance(inst); }

    // InitialisationProxy::ITarget: the start-up graph never waits on a manager.
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override {
        if (_initType == EInitializeType::INIT_FACADE) {
            _initState = InitialisationState::INITIALISING;
            InitializeManager();
        }
        _initState = InitialisationState::FINISHED;
    }
    InitialisationState OnUpdateInitialising() override { return _initState; }

protected:
    const LinkedList<InstanceT*>& _pInstanceList() const { return _activeList; }

    void OnCreate() override {
        if (_initType == EInitializeType::AWAKE) InitializeManager();
    }
    void OnStart() override {
        if (_initType == EInitializeType::START) InitializeManager();
    }
    // A manager that goes while instances are out takes them all back to their pool.
    void OnRemove() override { DestroyAllInstances(); }

    virtual void OnInitializeManager() {}
    virtual void OnManagerInitialized() {}
    virtual void OnInstanceCreated(InstanceT& inst) { (void)inst; }
    virtual void OnDestroyInstance(InstanceT& inst) { (void)inst; }
    virtual void OnSetInstanceStateAllocated(InstanceT& inst) { inst.GetGameObject().SetActive(true); }
    virtual void OnSetInstanceStateFree(InstanceT& inst) { inst.GetGameObject().SetActive(false); }

    // An instance from the pool at the end of the list, or null (no pool, nothing to allocate, or an object
    // without an InstanceT).
    InstanceT* CreateInstance() {
        PrefabPool* pool = _prefabPool.Get();
        engine::GameObject* object = pool != nullptr ? pool->AllocateFromPool() : nullptr;
        InstanceT* inst = object != nullptr ? object->GetComponent<InstanceT>() : nullptr;
        if (inst == nullptr) return nullptr;
        LinkedListNode<InstanceT*>& node = AsInstance(*inst)._pInstanceListNode();
        if (node.List() == &_activeList) {
            _activeList.Remove(node);  // a pool that reuses instances handed it out again: it moves to the end
        } else if (node.List() != nullptr) {
            engine::Log::Error("[InstanceManager] CreateInstance: Instance held by another manager: " +
                               object->GetName());
            return nullptr;
        }
        _activeList.AddLast(node);
        AsInstance(*inst)._pInstanceDestroyer(this);
        OnInstanceCreated(*inst);
        AsInstance(*inst).OnInstanceCreated();
        return inst;
    }

    // Takes back a handed-out instance; one the manager does not hold is refused with an error.
    void DestroyInstance(InstanceT& inst) {
        LinkedListNode<InstanceT*>& node = AsInstance(inst)._pInstanceListNode();
        if (node.List() != &_activeList) {
            engine::Log::Error("[InstanceManager] DestroyInstance: Instance not held by this manager: " +
                               inst.GetGameObject().GetName());
            return;
        }
        AsInstance(inst).OnDestroyInstance();
        OnDestroyInstance(inst);
        if (node.List() == &_activeList) _activeList.Remove(node);
        AsInstance(inst)._pInstanceDestroyer(nullptr);
        if (PrefabPool* pool = _prefabPool.Get()) pool->ReturnToPool(&inst.GetGameObject());
    }

    // Takes back every handed-out instance, first to last.
    void DestroyAllInstances() {
        for (LinkedListNode<InstanceT*>* node = _activeList.First(); node != nullptr;) {
            LinkedListNode<InstanceT*>* const next = node->Next();
            if (InstanceT* inst = node->Value()) DestroyInstance(*inst);
            node = next;
        }
    }

private:
    static IInstance& AsInstance(InstanceT& inst) { return inst; }

    void InitializeManager() {
        if (_isInitialized) engine::Log::Warning("[InstanceManager] _Initialize: Reinitializing");
        OnInitializeManager();
        HookUpPool();
        _isInitialized = true;
        OnManagerInitialized();
    }

    // Listens to the pool's state events instead of the pool listened to before.
    void HookUpPool() {
        if (PrefabPool* old = _hookedPool.Get()) {
            old->OnSetInstanceStateAllocated().Unsubscribe({this, &InstanceManager::OnPoolInstanceAllocated});
            old->OnSetInstanceStateFree().Unsubscribe({this, &InstanceManager::OnPoolInstanceFree});
        }
        _hookedPool = _prefabPool;
        PrefabPool* pool = _prefabPool.Get();
        if (pool == nullptr) return;
        pool->OnSetInstanceStateAllocated().Subscribe({this, &InstanceManager::OnPoolInstanceAllocated});
        pool->OnSetInstanceStateFree().Subscribe({this, &InstanceManager::OnPoolInstanceFree});
        pool->SafeInitialize();
    }

    void OnPoolInstanceAllocated(engine::GameObject& object) {
        if (InstanceT* inst = object.GetComponent<InstanceT>()) OnSetInstanceStateAllocated(*inst);
    }
    void OnPoolInstanceFree(engine::GameObject& object) {
        if (InstanceT* inst = object.GetComponent<InstanceT>()) OnSetInstanceStateFree(*inst);
    }

    bool _isInitialized = false;
    LinkedList<InstanceT*> _activeList;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    engine::Ref<PrefabPool> _hookedPool;
};

template <class SingletonT, class InstanceT>
class InstanceManager : public InstanceManager<InstanceT> {
    ENGINE_TYPE_INLINE(InstanceManager, InstanceManager<InstanceT>, "InstanceManager")
public:
    static SingletonT* _pInstance() { return _instance.Get(); }

protected:
    // A second manager of the class destroys its whole scene object.
    void OnCreate() override {
        if (!ClaimSingleInstance(_instance, static_cast<SingletonT&>(*this), SingleInstancePolicy::Silent())) return;
        InstanceManager<InstanceT>::OnCreate();
    }
    void OnRemove() override {
        ReleaseSingleInstance(_instance, static_cast<const SingletonT&>(*this));
        InstanceManager<InstanceT>::OnRemove();
    }

private:
    inline static engine::Ref<SingletonT> _instance;
};

}  // namespace BraskEngine
