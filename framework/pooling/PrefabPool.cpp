/*
 * Builds the pool's instances by copying templates and moves their records between a free and an
 * allocated list as objects are handed out and returned. CreateInstances makes the records,
 * FinaliseInstances indexes them by instance ID, and Initialize then draws them one by one into
 * the InstancePool, so allocation fails until Initialize has run. AllocateFromPool takes a free
 * record, or applies the failure policy, then places the object and notifies its callbacks.
 * ReturnToPool finds the record through the ID index and runs the same steps backwards. Growth
 * appends records behind the initial ones and then enlarges the InstancePool by the same number.
 */
#include "framework/pooling/PrefabPool.h"

#include "utilities/collections/ListExtensions.h"
#include "utilities/collections/ObjectPool.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Application.h"

#include <algorithm>

namespace BraskEngine {

// The free and allocated lists of the records. Each record carries its own node, so that finding the
// node of an allocated record takes no search.
class PrefabPool::InstancePool final : public ObjectPool<InstanceData*> {
public:
    InstancePool(int size, DInternalAlloc internalAlloc) : ObjectPool(std::move(internalAlloc), {}) { Size(size); }

    // Compares the list the node is linked in with the allocated list, so the answer costs the
    // same for a large pool as for a small one.
    bool IsActive(const InstanceData& data) const { return data._poolNode.List() == &ActiveList(); }

protected:
    // The node lives inside the record, so the record must keep its address while it is in a list.
    // The unique_ptr elements of _instanceDatas ensure this even when growth reallocates the
    // vector.
    LinkedListNode<InstanceData*>* InitListNode(InstanceData* const& obj) override {
        obj->_poolNode.Value() = obj;
        return &obj->_poolNode;
    }
    LinkedListNode<InstanceData*>* GetActiveListNode(InstanceData* const& obj) override {
        return obj != nullptr && IsActive(*obj) ? &obj->_poolNode : nullptr;
    }
};

namespace {

using Callbacks = std::vector<engine::Ref<PrefabPool::IPoolCallbacks>>;

// Every callback of an instance, from the last component to the first. The list is fixed once the
// instance is made, so a callback cannot change it under the walk.
template <class Call>
void CallBackwards(const Callbacks& callbacks, const Call& call) {
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
        // A reference that no longer yields a callback is skipped, and the rest are still called.
        if (PrefabPool::IPoolCallbacks* callback = it->Get()) call(*callback);
    }
}

// Accepts null and gives an empty name, so that the error lines can be built without a check of
// their own.
std::string NameOf(const engine::GameObject* object) { return object != nullptr ? object->GetName() : std::string(); }

}  // namespace

void PrefabPool::PrefabInfo::Describe(engine::RecordBuilder<PrefabInfo>& type) {
    ENGINE_FIELD(type, _prefab);
    ENGINE_FIELD(type, _count);
}

void PrefabPool::Describe(engine::TypeBuilder<PrefabPool>& type) {
    ENGINE_FIELD(type, _initType);
    ENGINE_FIELD(type, _prefabs);
    ENGINE_FIELD(type, _instanceName);
    ENGINE_FIELD(type, _isShuffleInstances);
    ENGINE_FIELD(type, _isCreateOffline);
    ENGINE_FIELD(type, _isEnableDefaultInstanceStateSetting);
    ENGINE_FIELD(type, _instanceContainerOverride);
    ENGINE_FIELD(type, _onInstantiateFailed);
    ENGINE_FIELD(type, _isGrowOk);
    ENGINE_FIELD(type, _isTrackUsage);
    ENGINE_FIELD(type, _maxPoolSize);
}

ENGINE_REGISTER_TYPE(PrefabPool)

PrefabPool::PrefabPool() = default;
// Defaulted here and not in the header because a unique_ptr can destroy an InstancePool only where
// that class is complete.
PrefabPool::~PrefabPool() = default;

std::string PrefabPool::_pLogTag() const { return "[PrefabPool:" + GetGameObject().GetName() + "] "; }

int PrefabPool::_pActiveCount() const { return _instancePool != nullptr ? _instancePool->ActiveCount() : 0; }

// Looks at the policy alone. True does not promise that the next growth succeeds, since the
// ceiling or a pool without initial records can still stop it.
bool PrefabPool::_pCanGrow() const {
    return _onInstantiateFailed == EInstantiateFailedPolicy::GROW_BY_ONE ||
           _onInstantiateFailed == EInstantiateFailedPolicy::GROW_BY_ORIG ||
           _onInstantiateFailed == EInstantiateFailedPolicy::GROW_DOUBLE;
}

engine::Transform& PrefabPool::_pInstanceContainerTransform() const {
    if (engine::Transform* container = _instanceContainerOverride.Get()) return *container;
    return GetTransform();
}

// OnCreate, OnStart and SafeInitialize each react to one init type, so a pool set to START cannot
// hand anything out between its creation and its start. Initialize itself does not look at the
// type and may be called earlier under any setting.
void PrefabPool::OnCreate() {
    if (_initType == EInitializeType::AWAKE) Initialize();
}

void PrefabPool::OnStart() {
    if (_initType == EInitializeType::START) Initialize();
}

void PrefabPool::SafeInitialize() {
    if (_initType == EInitializeType::MANUAL) Initialize();
}

void PrefabPool::Initialize() {
    if (_isInitialized) return;
    if (!_isCreateOffline) CreateInstances();
    FinaliseInstances();
    // Must be reset before the InstancePool is built, because its constructor already draws
    // records through this index. With 3 records it takes 0, 1 and 2, and the first growth goes on
    // at 3.
    _nextPoolRecord = 0;
    _instancePool = std::make_unique<InstancePool>(
        static_cast<int>(_instanceDatas.size()),
        InstancePool::DInternalAlloc([this] { return _instanceDatas.at(_nextPoolRecord++).get(); }));
    // Starts at the full free count, so that later minimums can only lower it.
    if (_isTrackUsage) _usageData = UsageData{_instancePool->FreeCount(), 0};
    _isInitialized = true;
}

void PrefabPool::CreateInstances() {
    _instanceDatas.clear();
    for (const PrefabInfo& info : _prefabs) {
        engine::GameObject* prefab = info._prefab.Get();
        if (prefab == nullptr) continue;
        // A negative count passes both caps unchanged and makes nothing, as the loop below never
        // runs.
        int32_t count = info._count;
        if (count > MAX_INSTANCES_PER_PREFAB) {
            engine::Log::Warning(_pLogTag() + "Instance count " + std::to_string(count) + " of '" + prefab->GetName() +
                                 "' capped at " + std::to_string(MAX_INSTANCES_PER_PREFAB));
            count = MAX_INSTANCES_PER_PREFAB;
        }
        // Room is what earlier entries have left under the ceiling. With a ceiling of 5 and
        // entries of 3 and 4, the second entry finds room for 2 and is cut to that with a warning.
        // The difference is taken in 64 bits and held at 0 or above before it is narrowed.
        const auto room =
            static_cast<int32_t>(std::max<int64_t>(0, MaxPoolSize() - static_cast<int64_t>(_instanceDatas.size())));
        if (count > room) {
            engine::Log::Warning(_pLogTag() + "Instance count " + std::to_string(count) + " of '" + prefab->GetName() +
                                 "' capped at " + std::to_string(room) + ": the pool holds at most " +
                                 std::to_string(MaxPoolSize()));
            count = room;
        }
        for (int32_t i = 0; i < count; ++i) {
            if (MakeInstance(*prefab, true) == nullptr) {
                engine::Log::Warning(_pLogTag() + "Failed to instantiate instance from source '" + prefab->GetName() +
                                     "'");
                // Gives up on this template only; the instances already made from it stay, and the
                // next entry is tried.
                break;
            }
        }
    }
    // Has to come before the InstancePool draws the records, since their order here becomes the
    // first hand-out order.
    if (_isShuffleInstances) Extensions::Shuffle(_instanceDatas);
}

void PrefabPool::FinaliseInstances() {
    // Fixes the number of initial records. Growth uses it as the step of GROW_BY_ORIG and as the
    // length of the cycle it copies from, so it must not change when records are added later.
    _origInstanceCount = static_cast<int32_t>(_instanceDatas.size());
    _growCloneInstanceIdx = 0;
    _instanceDataDict.emplace();
    _instanceDataDict->reserve(_instanceDatas.size());
    for (const auto& data : _instanceDatas) {
        if (engine::GameObject* instance = data->_instance.Get())
            (*_instanceDataDict)[instance->GetInstanceID()] = data.get();
    }
}

// Copies the source, collects the callbacks of the copy, tells them of the new instance and puts
// it into the free state before recording it. The record is not yet in the InstancePool; the
// caller has to enlarge or build that afterwards. A live instance used as source keeps its active
// state throughout.
PrefabPool::InstanceData* PrefabPool::MakeInstance(engine::GameObject& source, bool sourceIsTemplate) {
    // A template that is active is switched off for the copy, so that the copy is born inactive.
    const bool reactivate = sourceIsTemplate && source.IsActiveSelf();
    if (reactivate) source.SetActive(false);
    engine::GameObject* copy = nullptr;
    try {
        copy = &engine::Instantiate(source, &_pInstanceContainerTransform().GetGameObject());
    } catch (const engine::InvalidOperationError& error) {
        engine::Log::Exception(_pLogTag() + error.what());  // a component that cannot be copied
    }
    // Comes after the catch, so the template is switched on again even when the copy failed with
    // an InvalidOperationError.
    if (reactivate) source.SetActive(true);
    if (copy == nullptr) return nullptr;

    auto data = std::make_unique<InstanceData>();
    data->_instance = copy;
    if (sourceIsTemplate) data->_prefab = &source;
    if (!_instanceName.empty()) copy->SetName(_instanceName);
    // Raised before the components are searched, so a callback component that a listener adds to
    // the copy is found too.
    _onInstanceCreated.Raise(*copy);
    for (IPoolCallbacks* callback : copy->GetComponents<IPoolCallbacks>()) {
        data->_callbackComponents.emplace_back(dynamic_cast<engine::Component*>(callback));
        data->_callbacks.emplace_back(callback);
    }
    CallBackwards(data->_callbacks, [this](IPoolCallbacks& callback) { callback.OnInstantiated(*this); });
    SetInstanceStateFree(*data);
    InstanceData* const made = data.get();
    _instanceDatas.push_back(std::move(data));
    // Empty while the initial records are made, when FinaliseInstances fills the index in one go.
    // During growth it exists, and each new record must be entered here or its instance could not
    // be returned.
    if (_instanceDataDict) (*_instanceDataDict)[copy->GetInstanceID()] = made;
    return made;
}

void PrefabPool::SetInstanceStateFree(InstanceData& data) {
    engine::GameObject* instance = data._instance.Get();
    if (instance == nullptr) return;
    // The object is switched off first and then moved, so it is not seen jumping to the container.
    // Rotation and scale are left as the last user set them. With the setting off, listeners of
    // the event below have to supply the free state.
    if (_isEnableDefaultInstanceStateSetting) {
        instance->SetActive(false);
        instance->SetParent(&_pInstanceContainerTransform().GetGameObject(), false);
        instance->GetTransform().SetLocalPosition(engine::Vector3::ZERO);
    }
    _onSetInstanceStateFree.Raise(*instance);
}

void PrefabPool::SetInstanceStateAllocated(InstanceData& data) {
    engine::GameObject* instance = data._instance.Get();
    if (instance == nullptr) return;
    if (_isEnableDefaultInstanceStateSetting) instance->SetActive(true);
    // Raised before AllocateFromPool applies position, rotation and parent, so listeners see the
    // object where it was before. OnAllocatedFromPool runs after placement and sees the final one.
    _onSetInstanceStateAllocated.Raise(*instance);
}

PrefabPool::InstanceData* PrefabPool::TakeFree() {
    InstanceData* data = _instancePool->Allocate();
    if (data == nullptr) return nullptr;
    // Measured after the record has left the free list. Three free instances taken one after
    // another give 2, 1 and 0, and later returns do not raise the value again.
    if (_usageData) _usageData->_minFreeCount = std::min(_usageData->_minFreeCount, _instancePool->FreeCount());
    SetInstanceStateAllocated(*data);
    return data;
}

engine::GameObject* PrefabPool::AllocateFromPool(std::optional<engine::Vector3> position,
                                                 std::optional<engine::Quaternion> rotation,
                                                 engine::Transform* parent) {
    if (!_isInitialized) {
        engine::Log::Error(_pLogTag() + "Not initialized");
        return nullptr;
    }
    InstanceData* data = TakeFree();
    if (data == nullptr) {
        switch (_onInstantiateFailed) {
            case EInstantiateFailedPolicy::FAIL: break;
            // Neither OnReturnToPool nor the free state runs for the reused object, so its
            // callbacks can hear OnAllocatedFromPool twice in a row. It also keeps its old place
            // and parent where the caller gives no new ones.
            case EInstantiateFailedPolicy::USE_OLDEST:
                // The oldest goes back to the free list unannounced and is taken again.
                _instancePool->FreeOldest(1);
                data = TakeFree();
                break;
            case EInstantiateFailedPolicy::GROW_BY_ONE:
            case EInstantiateFailedPolicy::GROW_BY_ORIG:
            case EInstantiateFailedPolicy::GROW_DOUBLE: data = Grow(); break;
        }
    }
    if (data == nullptr) return nullptr;
    engine::GameObject* instance = data->_instance.Get();
    if (instance != nullptr) {
        engine::Transform& transform = instance->GetTransform();
        if (position) transform.SetPosition(*position);
        if (rotation) transform.SetRotation(*rotation);
        if (parent != nullptr) {
            // Changing the parent while keeping the world placement recomputes the local scale: an
            // object of scale 1 put under a parent of scale 2 would get 0.5. The saved value is
            // written back, so it stays 1 and the object appears at the parent's scale.
            const engine::Vector3 scale = transform.GetLocalScale();
            instance->SetParent(&parent->GetGameObject(), true);
            transform.SetLocalScale(scale);
        }
    }
    CallBackwards(data->_callbacks, [](IPoolCallbacks& callback) { callback.OnAllocatedFromPool(); });
    return instance;
}

// A negative setting counts as 0 and one above MAX_POOL_SIZE as that limit. The 64-bit result lets
// callers subtract sizes without overflow.
int64_t PrefabPool::MaxPoolSize() const { return std::clamp<int64_t>(_maxPoolSize, 0, MAX_POOL_SIZE); }

PrefabPool::InstanceData* PrefabPool::Grow() {
    int64_t amount = 0;
    switch (_onInstantiateFailed) {
        case EInstantiateFailedPolicy::GROW_BY_ONE: amount = 1; break;
        case EInstantiateFailedPolicy::GROW_BY_ORIG: amount = _origInstanceCount; break;
        case EInstantiateFailedPolicy::GROW_DOUBLE: amount = _pPoolSize(); break;
        default: break;
    }
    // Without initial records there is nothing to copy, and the modulo below would divide by zero.
    if (amount <= 0 || _origInstanceCount <= 0) return nullptr;
    const int64_t room = MaxPoolSize() - static_cast<int64_t>(_pPoolSize());
    if (room <= 0) {
        engine::Log::Error(_pLogTag() + "Allocation failed: the pool holds its most, " + std::to_string(MaxPoolSize()) +
                           " instances");
        return nullptr;
    }
    // The last growth may be smaller than the policy asks: a pool of 4 set to GROW_DOUBLE with a
    // ceiling of 6 gets 2 more, not 4.
    amount = std::min(amount, room);
    for (int64_t i = 0; i < amount; ++i) {
        // New records are appended, so the indices below _origInstanceCount always mean the
        // initial ones. The index carries over between growths: with 3 initial records, single
        // growths copy 0, 1, 2 and then 0 again, which keeps the mix of templates.
        InstanceData& initial = *_instanceDatas.at(static_cast<size_t>(_growCloneInstanceIdx));
        engine::GameObject* prefab = initial._prefab.Get();
        // Falls back to copying the live instance when the record has no template to offer.
        engine::GameObject* source = prefab != nullptr ? prefab : initial._instance.Get();
        if (source == nullptr || MakeInstance(*source, prefab != nullptr) == nullptr) {
            engine::Log::Warning(_pLogTag() + "Failed to instantiate source '" + NameOf(source) + "'");
            return nullptr;
        }
        _growCloneInstanceIdx = (_growCloneInstanceIdx + 1) % _origInstanceCount;
    }
    // Only now, with the records in place, because enlarging the pool fetches each new one from
    // _instanceDatas through _nextPoolRecord.
    _instancePool->Size(_instancePool->Size() + static_cast<int>(amount));
    if (_usageData) {
        // Counts growths, not instances: going from 4 to 8 adds one.
        ++_usageData->_growCount;
        if (!_isGrowOk) {
            engine::Log::Warning(_pLogTag() + "- Has grown " + std::to_string(_usageData->_growCount) +
                                 " times; currSize=" + std::to_string(_pPoolSize()) +
                                 ", origSize=" + std::to_string(_origInstanceCount));
        }
    }
    // Growth a pool is set up for is no error.
    engine::Log::Write(_isGrowOk ? engine::LogType::Warning : engine::LogType::Error,
                       "Pool size increased: " + GetGameObject().GetName());
    return TakeFree();
}

PrefabPool::InstanceData* PrefabPool::GetInstanceData(const engine::GameObject& instance) const {
    if (!_instanceDataDict) {
        engine::Log::Error("[PrefabPool] GetInstanceData: No instance data dict");
        return nullptr;
    }
    const auto found = _instanceDataDict->find(instance.GetInstanceID());
    // An object of another pool gives null without a log line here; ReturnToPool reports it.
    return found != _instanceDataDict->end() ? found->second : nullptr;
}

bool PrefabPool::IsAllocated(const InstanceData& data) const {
    return _instancePool != nullptr && _instancePool->IsActive(data);
}

void PrefabPool::ReturnToPool(engine::GameObject* instance) {
    InstanceData* data = instance != nullptr ? GetInstanceData(*instance) : nullptr;
    if (data == nullptr) {
        engine::Log::Error("[PrefabPool] ReturnToPool: Unexpected instance: " + NameOf(instance));
        return;
    }
    // A second return would run the callbacks and the free state of an instance nobody holds.
    if (!IsAllocated(*data)) {
        engine::Log::Warning("[PrefabPool] ReturnToPool: Instance already free: " + instance->GetName());
        return;
    }
    // The callbacks run while the instance is still allocated and not yet parked. It joins the
    // free list last, so a callback or listener that allocates from this pool meanwhile cannot be
    // given the same instance.
    CallBackwards(data->_callbacks, [](IPoolCallbacks& callback) { callback.OnReturnToPool(); });
    SetInstanceStateFree(*data);
    _instancePool->Free(data);
}

void PrefabPool::ReturnAllToPool() {
    if (!_isInitialized) return;
    // Works on a copy, because Free takes records out of the very list that would be walked.
    std::vector<InstanceData*> allocated;
    allocated.reserve(static_cast<size_t>(_instancePool->ActiveCount()));
    for (InstanceData* data : _instancePool->ActiveObjects()) allocated.push_back(data);
    // Three separate passes: each callback runs before the first instance is parked, so it still
    // finds the other instances in their allocated state, and nothing becomes available until the
    // whole group is parked.
    for (InstanceData* data : allocated) {
        CallBackwards(data->_callbacks, [](IPoolCallbacks& callback) { callback.OnReturnToPool(); });
    }
    for (InstanceData* data : allocated) SetInstanceStateFree(*data);
    for (InstanceData* data : allocated) _instancePool->Free(data);
}

void PrefabPool::ReportUsage() {
    if (!_usageData || _instanceDatas.empty()) return;
    // A pool that has grown was too small, whatever its lowest free count says, so this is tested
    // first. Otherwise the lowest free count tells how many instances were never needed at once:
    // 10 instances with at most 7 out reports 3.
    if (_pPoolSize() > _origInstanceCount) {
        engine::Log::Info(_pLogTag() + "- Has grown " + std::to_string(_usageData->_growCount) + " times; currSize=" +
                          std::to_string(_pPoolSize()) + ", origSize=" + std::to_string(_origInstanceCount));
    } else if (_usageData->_minFreeCount <= 0) {
        engine::Log::Info(_pLogTag() + "- Has Used ALL Allocations, Consider Raising");
    } else {
        engine::Log::Info(_pLogTag() + "- Has NOT Used Some Allocations: " + std::to_string(_usageData->_minFreeCount));
    }
}

bool PrefabPool::IsOfflineToolAllowed(const char* tool) const {
    if (engine::Application::IsPlaying()) {
        engine::Log::Error(_pLogTag() + "Offline " + tool + " not allowed when playing");
        return false;
    }
    if (!_isCreateOffline) {
        engine::Log::Error(_pLogTag() + "Offline " + tool + " not allowed by settings");
        return false;
    }
    return true;
}

// Makes the records only; the index and the lists are built by Initialize, which skips creation
// for such a pool. True means the tool was allowed to run, not that every entry reached its full
// count.
bool PrefabPool::OfflineCreateInstances() {
    if (!IsOfflineToolAllowed("create")) return false;
    CreateInstances();
    return true;
}

bool PrefabPool::OfflineDestroyInstances() {
    if (!IsOfflineToolAllowed("destroy")) return false;
    for (const auto& data : _instanceDatas) engine::DestroyImmediate(data->_instance.Get());
    _instanceDatas.clear();
    // The index holds plain pointers to the records just deleted, so it has to go with them.
    _instanceDataDict.reset();
    return true;
}

engine::Object* PrefabPool::CreateInstance() { return AllocateFromPool(); }

// An object that is not a GameObject becomes null in the cast, and ReturnToPool then refuses it
// with its error line.
void PrefabPool::DestroyInstance(engine::Object* inst) { ReturnToPool(dynamic_cast<engine::GameObject*>(inst)); }

}  // namespace BraskEngine
