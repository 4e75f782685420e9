/*
 * Spawns objects through an instantiator, keeps a record of those that are out, and tells an owner
 * and the object itself about spawning and despawning. OnCreate resolves the configured objects to
 * interfaces and creates the record list the other methods work on. The public spawn methods check
 * validity and then go through SpawnOne. Despawning sends the notices, drops the record and gives
 * the object back, while OnFrame drops records whose object has gone.
 */
#include "framework/pooling/ObjectSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <utility>

namespace BraskEngine {

namespace {

// The component of `object` that implements I; logs `error` when the object is set and has none.
template <class I>
engine::Ref<I> FindInterface(const engine::Ref<engine::GameObject>& object, const char* error) {
    if (!object) return {};
    I* found = object->GetComponent<I>();
    if (found == nullptr) engine::Log::Error(error);
    return found;
}

// Lets _pObjects return a reference even before OnCreate has made the list.
const std::vector<ObjectSpawner::ObjectData> NO_OBJECTS;

}  // namespace

void ObjectSpawner::Describe(engine::TypeBuilder<ObjectSpawner>& type) {
    ENGINE_FIELD(type, _owner);
    ENGINE_FIELD(type, _objectInstantiator);
    ENGINE_FIELD(type, _objectContainer);
    ENGINE_FIELD(type, _defaultSpawnPoints);
    ENGINE_FIELD(type, _isFailedSpawnError);
}

ENGINE_REGISTER_TYPE(ObjectSpawner)

const std::vector<ObjectSpawner::ObjectData>& ObjectSpawner::_pObjects() const {
    return _objects ? *_objects : NO_OBJECTS;
}

void ObjectSpawner::OnCreate() {
    _ownerInt = FindInterface<IOwner>(_owner, "[ObjectSpawner] Bad owner");
    // Checked here because FindInterface stays silent about an object that is not set.
    if (!_objectInstantiator) engine::Log::Error("[ObjectSpawner] No object instantiator");
    _objectInstantiatorInt =
        FindInterface<IObjectInstantiator>(_objectInstantiator, "[ObjectSpawner] Bad object instantiator");
    _defaultSpawnPointsInt = FindInterface<ISpawnPoints>(_defaultSpawnPoints, "[ObjectSpawner] Bad spawn points");
    _objects.emplace();
    if (IObjectInstantiator* instantiator = _objectInstantiatorInt.Get()) {
        // With an instantiator that never reuses objects, SpawnOne can skip searching the records.
        _isCheckRespawn = instantiator->_pCanReuseInstances();
    }
}

void ObjectSpawner::OnFrame() {
    // The object is already gone here, so no despawn notice is sent for it.
    if (_objects) std::erase_if(*_objects, [](const ObjectData& data) { return !data._sceneObject; });
}

// Uses the instantiator and the list without checking them, so callers must test _pIsValid first.
engine::GameObject* ObjectSpawner::SpawnOne(const engine::Vector3& position, const DOnSpawned& onSpawned) {
    auto* obj = dynamic_cast<engine::GameObject*>(_objectInstantiatorInt->CreateInstance());
    if (obj == nullptr) {
        if (_isFailedSpawnError) engine::Log::Warning("[ObjectSpawner] Failed to instantiate object");
        return nullptr;
    }
    const auto held = _isCheckRespawn ? std::find_if(_objects->begin(), _objects->end(),
                                                     [obj](const ObjectData& data) { return data._sceneObject == obj; })
                                      : _objects->end();
    ObjectData data;
    if (held != _objects->end()) {
        // Copied because the notices run code that may change the list and invalidate the
        // iterator. The object already has a record, so this branch adds none.
        data = *held;  // handed out again while still out: it is taken in first
        NotifyDespawn(data);
    } else {
        data = {obj, obj->GetComponent<ISpawnObject>()};
        _objects->push_back(data);
    }
    if (engine::GameObject* container = _objectContainer.Get()) obj->SetParent(container, true);
    // Set after the parent, so that the change of parent cannot move the object again, and before
    // activation, so that it becomes active in its final place.
    obj->GetTransform().SetPosition(position);
    obj->SetActive(true);
    if (IOwner* owner = _ownerInt.Get()) owner->OnSpawned(*obj);
    if (ISpawnObject* spawnObject = data._spawnObject.Get()) {
        // Set before OnSpawned, so the object can already reach its spawner there.
        spawnObject->_pSpawner(this);
        spawnObject->OnSpawned();
    }
    if (onSpawned) onSpawned(*obj);
    return obj;
}

engine::GameObject* ObjectSpawner::SpawnObject(const engine::Vector3& position) {
    if (!_pIsValid()) {
        if (_isFailedSpawnError) engine::Log::Warning("[ObjectSpawner] Cannot spawn objects");
        return nullptr;
    }
    return SpawnOne(position, {});
}

void ObjectSpawner::SpawnObjects(int count, const engine::Vector3& position, const DOnSpawned& onSpawned) {
    if (!_pIsValid()) {
        if (_isFailedSpawnError) engine::Log::Warning("[ObjectSpawner] Cannot spawn objects");
        return;
    }
    // The count is one of attempts: with 3 and one failed instantiation, two objects appear.
    // Validity is tested again each time because the callbacks may have changed the spawner's
    // state.
    for (int i = 0; i < count && _pIsValid(); ++i) SpawnOne(position, onSpawned);
}

void ObjectSpawner::SpawnObjects(int count, ISpawnPoints* spawnPoints, const DOnSpawned& onSpawned) {
    if (!_pIsValid()) {
        if (_isFailedSpawnError) engine::Log::Warning("[ObjectSpawner] Cannot spawn objects");
        return;
    }
    ISpawnPoints* points = spawnPoints != nullptr ? spawnPoints : _defaultSpawnPointsInt.Get();
    for (int i = 0; i < count && _pIsValid(); ++i) {
        // The spawner's own position is used as it is when there are neither given nor default
        // spawn points.
        engine::Vector3 position = GetTransform().GetPosition();
        if (points != nullptr && !points->ChooseSpawnPoint(position)) {
            if (_isFailedSpawnError) engine::Log::Warning("[ObjectSpawner] Failed to choose spawn point");
            // Ends the whole run: if the third of five choices fails, the first two objects stay
            // out.
            return;
        }
        SpawnOne(position, onSpawned);
    }
}

// The object hears first, while its spawner is still set, and the owner last; this is the reverse
// of the order in SpawnOne.
void ObjectSpawner::NotifyDespawn(const ObjectData& data) {
    engine::GameObject* obj = data._sceneObject.Get();
    if (obj == nullptr) return;
    if (ISpawnObject* spawnObject = data._spawnObject.Get()) {
        spawnObject->OnDespawn();
        spawnObject->_pSpawner(nullptr);
    }
    if (IOwner* owner = _ownerInt.Get()) owner->OnDespawn(*obj);
}

void ObjectSpawner::DespawnObject(engine::GameObject* obj) {
    if (!_objectInstantiatorInt || !_objects) return;
    const auto found = std::find_if(_objects->begin(), _objects->end(), [obj](const ObjectData& data) {
        // The null test keeps a null argument from matching a record whose object has gone; it
        // ends in the warning below instead.
        return obj != nullptr && data._sceneObject == obj;
    });
    if (found == _objects->end()) {
        engine::Log::Warning("[ObjectSpawner] Cannot despawn object");
        return;
    }
    const ObjectData data = *found;
    NotifyDespawn(data);
    // The notices may have changed the list: the record is found again.
    const auto again = std::find_if(_objects->begin(), _objects->end(),
                                    [obj](const ObjectData& held) { return held._sceneObject == obj; });
    if (again != _objects->end()) _objects->erase(again);
    // Asked again because a notice may have destroyed the object.
    if (data._sceneObject) {
        if (IObjectInstantiator* instantiator = _objectInstantiatorInt.Get()) instantiator->DestroyInstance(obj);
    }
}

void ObjectSpawner::DespawnAll() {
    if (!_objectInstantiatorInt || !_objects) return;
    // Objects spawned by the notices meanwhile stay out.
    const std::vector<ObjectData> taken = std::exchange(*_objects, {});
    for (const ObjectData& data : taken) {
        NotifyDespawn(data);
        engine::GameObject* obj = data._sceneObject.Get();
        IObjectInstantiator* instantiator = _objectInstantiatorInt.Get();
        if (obj != nullptr && instantiator != nullptr) instantiator->DestroyInstance(obj);
    }
}

// Does nothing for an object without a spawner, such as one already despawned, since NotifyDespawn
// clears it.
void SpawnObjectUtils::Despawn(ObjectSpawner::ISpawnObject& spawnObj) {
    if (ObjectSpawner* spawner = spawnObj._pSpawner()) spawner->DespawnObject(&spawnObj._pGameObject());
}

}  // namespace BraskEngine
