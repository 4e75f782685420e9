#pragma once

#include "framework/pooling/EInitializeType.h"
#include "framework/pooling/IObjectInstantiator.h"
#include "utilities/collections/LinkedList.h"

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;
}  // namespace engine

namespace BraskEngine {

// Makes a fixed set of scene objects from object templates once, at initialisation, and hands them out
// and takes them back instead of creating and destroying objects during play. Every instance it made is
// free (by default inactive, parked under the container) or allocated (by default active); a fresh pool
// hands out its instances in record order, and afterwards the one free longest comes first. Components
// on an instance that implement IPoolCallbacks hear of every change, always from the last component to
// the first. When nothing is free, the policy decides: fail, take back the instance handed out longest
// ago, or grow by copying the initial records cyclically. Failures are log lines and null results.
//   pool->_prefabs = {{template, 3}};
//   pool->Initialize();
//   engine::GameObject* bullet = pool->AllocateFromPool(muzzle, std::nullopt, nullptr);
//   pool->ReturnToPool(bullet);
class PrefabPool : public engine::Component, public IObjectInstantiator {
    ENGINE_TYPE(PrefabPool, engine::Component)
public:
    enum class EInstantiateFailedPolicy {
        FAIL = 0,
        USE_OLDEST = 1,
        GROW_BY_ONE = 2,
        GROW_BY_ORIG = 3,
        GROW_DOUBLE = 4
    };

    // One template and how many instances to make of it.
    struct PrefabInfo {
        static constexpr const char* TYPE_NAME = "PrefabPool.PrefabInfo";
        static void Describe(engine::RecordBuilder<PrefabInfo>& type);

        engine::Ref<engine::GameObject> _prefab;
        int32_t _count = 0;
    };

    // Implemented by components on instances; the pool calls every one of an instance's, last to first.
    class IPoolCallbacks {
    public:
        virtual ~IPoolCallbacks() = default;
        virtual void OnInstantiated(PrefabPool& pool) = 0;
        virtual void OnAllocatedFromPool() = 0;
        virtual void OnReturnToPool() = 0;
    };

    // The pool's record of one instance.
    struct InstanceData {
        engine::Ref<engine::GameObject> _instance;
        // The template it was made from; none when it was copied from a live instance.
        engine::Ref<engine::GameObject> _prefab;
        // The components of the instance's own object that implement IPoolCallbacks, in component order,
        // found once when the instance is made, and the same seen through the interface.
        std::vector<engine::Ref<engine::Component>> _callbackComponents;
        std::vector<engine::Ref<IPoolCallbacks>> _callbacks;
        // Its place in the free or the allocated list.
        LinkedListNode<InstanceData*> _poolNode;
    };

    struct UsageData {
        // The smallest number of free instances seen after any allocation.
        int32_t _minFreeCount = 0;
        // Growths since initialisation.
        int32_t _growCount = 0;
    };

    // The most instances one template entry makes; a larger count from data is capped with a warning.
    static constexpr int32_t MAX_INSTANCES_PER_PREFAB = 10'000;
    // The highest growth ceiling a pool may have.
    static constexpr int32_t MAX_POOL_SIZE = 100'000;

    PrefabPool();
    ~PrefabPool() override;
    static void Describe(engine::TypeBuilder<PrefabPool>& type);

    // Editor settings.
    EInitializeType _initType = EInitializeType::MANUAL;
    // Entries without a template are skipped.
    std::vector<PrefabInfo> _prefabs;
    // When not empty, every instance takes this name.
    std::string _instanceName;
    // Shuffles the records after making them, so that hand-out order mixes the templates.
    bool _isShuffleInstances = false;
    // The instances were made ahead of time by the offline tool and are kept with the pool.
    bool _isCreateOffline = false;
    // Switches the default free and allocated states (inactive and parked, or active).
    bool _isEnableDefaultInstanceStateSetting = true;
    // Parents new and free instances; none: the pool's own object.
    engine::Ref<engine::Transform> _instanceContainerOverride;
    EInstantiateFailedPolicy _onInstantiateFailed = EInstantiateFailedPolicy::FAIL;
    // Growth is expected: no growth warning while usage is tracked, and the size line is a warning.
    bool _isGrowOk = false;
    bool _isTrackUsage = false;
    // The growth ceiling: the most instances the pool holds (at most MAX_POOL_SIZE). Entries beyond it
    // are not made, and an allocation that would grow the pool past it fails with an error.
    int32_t _maxPoolSize = MAX_POOL_SIZE;

    // Once; later calls do nothing.
    void Initialize();
    // Initialize when the init type is MANUAL, else nothing.
    void SafeInitialize();

    // An instance, optionally placed (world position, world rotation, a parent keeping the world
    // position and the instance's local scale); null when none can be had.
    engine::GameObject* AllocateFromPool(std::optional<engine::Vector3> position = std::nullopt,
                                         std::optional<engine::Quaternion> rotation = std::nullopt,
                                         engine::Transform* parent = nullptr);
    engine::GameObject* Instantiate() { return AllocateFromPool(); }
    engine::GameObject* Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation) {
        return AllocateFromPool(position, rotation);
    }
    // Takes an allocated instance back. An object the pool did not make is refused with an error; an
    // instance that is already free is left alone with a warning.
    void ReturnToPool(engine::GameObject* instance);
    void Destroy(engine::GameObject* instance) { ReturnToPool(instance); }
    // Takes every allocated instance back, in allocation order. None of the "destroy" operations destroys
    // an object.
    void ReturnAllToPool();
    void DestroyAllInstances() { ReturnAllToPool(); }

    // Logs whether the pool's size was right (needs usage tracking).
    void ReportUsage();

    // Editor tools: make or destroy the instances ahead of time; refused while the application plays.
    bool OfflineCreateInstances();
    bool OfflineDestroyInstances();

    // Raised with the instance's scene object.
    engine::Event<engine::GameObject&>& OnSetInstanceStateAllocated() { return _onSetInstanceStateAllocated; }
    engine::Event<engine::GameObject&>& OnSetInstanceStateFree() { return _onSetInstanceStateFree; }
    engine::Event<engine::GameObject&>& OnInstanceCreated() { return _onInstanceCreated; }

    // IObjectInstantiator: allocation without placement, a return, and whether the oldest is taken back.
    engine::Object* CreateInstance() override;
    void DestroyInstance(engine::Object* inst) override;
    bool _pCanReuseInstances() const override { return _onInstantiateFailed == EInstantiateFailedPolicy::USE_OLDEST; }

    // "[PrefabPool:<object name>] ".
    std::string _pLogTag() const;
    bool _pIsInitialised() const { return _isInitialized; }
    int _pPoolSize() const { return static_cast<int>(_instanceDatas.size()); }
    int _pActiveCount() const;
    bool _pCanGrow() const;
    engine::Transform& _pInstanceContainerTransform() const;
    const std::optional<UsageData>& _pUsageData() const { return _usageData; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    class InstancePool;

    void CreateInstances();
    // Makes one record from a template or a live instance; null on failure (nothing recorded).
    InstanceData* MakeInstance(engine::GameObject& source, bool sourceIsTemplate);
    void FinaliseInstances();
    InstanceData* TakeFree();
    InstanceData* Grow();
    // The growth ceiling in force: _maxPoolSize kept within 0 and MAX_POOL_SIZE.
    int64_t MaxPoolSize() const;
    void SetInstanceStateFree(InstanceData& data);
    void SetInstanceStateAllocated(InstanceData& data);
    InstanceData* GetInstanceData(const engine::GameObject& instance) const;
    bool IsAllocated(const InstanceData& data) const;
    // Logs why the offline tool ("create", "destroy") may not run, if it may not.
    bool IsOfflineToolAllowed(const char* tool) const;

    // Owned records, in creation (or shuffled) order; declared before the pool of their nodes, which
    // goes first.
    std::vector<std::unique_ptr<InstanceData>> _instanceDatas;
    std::optional<std::unordered_map<int, InstanceData*>> _instanceDataDict;
    int32_t _origInstanceCount = 0;
    int32_t _growCloneInstanceIdx = 0;
    bool _isInitialized = false;
    std::unique_ptr<InstancePool> _instancePool;
    // The pool's node-making callback hands out the records through this running index.
    size_t _nextPoolRecord = 0;
    std::optional<UsageData> _usageData;
    engine::Event<engine::GameObject&> _onSetInstanceStateAllocated;
    engine::Event<engine::GameObject&> _onSetInstanceStateFree;
    engine::Event<engine::GameObject&> _onInstanceCreated;
};

ENGINE_ENUM_NAMES(PrefabPool::EInstantiateFailedPolicy, FAIL, USE_OLDEST, GROW_BY_ONE, GROW_BY_ORIG, GROW_DOUBLE)

}  // namespace BraskEngine
