#pragma once

#include "framework/pooling/IObjectInstantiator.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// Places scene objects from an object source (IObjectInstantiator: a pool, or a plain copier) into the
// world and takes them out again: it puts each at a spawn position under the optional container,
// activates it and tells the optional owner and the object's own spawn component; it keeps the objects
// it has out, in spawn order, forgets those destroyed elsewhere (at the next frame, without notice) and
// gives objects back to the source on despawn. With a source that may hand out an object still out, a
// reused object first gets its despawn notices. Failed spawns log warnings when _isFailedSpawnError.
//   spawner->SpawnObjects(3, engine::Vector3{0, 2, 0});
//   SpawnObjectUtils::Despawn(*coin);   // the coin's ISpawnObject takes itself out
class ObjectSpawner final : public engine::Component {
    ENGINE_TYPE(ObjectSpawner, engine::Component)
public:
    class ISpawnObject;
    using DOnSpawned = engine::Delegate<void(engine::GameObject& obj)>;

    // Hears of every object the spawner puts out and takes in.
    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual void OnSpawned(engine::GameObject& obj) = 0;
        virtual void OnDespawn(engine::GameObject& obj) = 0;
    };

    // A component on a spawned object.
    class ISpawnObject {
    public:
        virtual ~ISpawnObject() = default;
        // The scene object it sits on.
        virtual engine::GameObject& _pGameObject() = 0;
        // The spawner that has it out, or null.
        virtual ObjectSpawner* _pSpawner() const = 0;
        virtual void _pSpawner(ObjectSpawner* spawner) = 0;
        virtual void OnSpawned() = 0;
        virtual void OnDespawn() = 0;
    };

    // Chooses where an object goes: it may replace the proposed position; false means no point could be
    // chosen.
    class ISpawnPoints {
    public:
        virtual ~ISpawnPoints() = default;
        virtual bool ChooseSpawnPoint(engine::Vector3& position) = 0;
    };

    // Always the one position.
    class SimpleSpawnPoint final : public ISpawnPoints {
    public:
        explicit SimpleSpawnPoint(const engine::Vector3& pos) : _pos(pos) {}
        bool ChooseSpawnPoint(engine::Vector3& position) override {
            position = _pos;
            return true;
        }

    private:
        engine::Vector3 _pos;
    };

    // An object out: the scene object and its spawn component (found when the record is made), or none.
    struct ObjectData {
        engine::Ref<engine::GameObject> _sceneObject;
        engine::Ref<ISpawnObject> _spawnObject;
    };

    static void Describe(engine::TypeBuilder<ObjectSpawner>& type);

    // Editor values: scene objects carrying the owner, the object source (required) and the default spawn
    // points, the parent of spawned objects, and whether failed spawns are logged.
    engine::Ref<engine::GameObject> _owner;
    engine::Ref<engine::GameObject> _objectInstantiator;
    engine::Ref<engine::GameObject> _objectContainer;
    engine::Ref<engine::GameObject> _defaultSpawnPoints;
    bool _isFailedSpawnError = false;

    engine::GameObject* SpawnObject(const engine::Vector3& position);
    // Count objects at one position.
    void SpawnObjects(int count, const engine::Vector3& position, const DOnSpawned& onSpawned = {});
    // Count objects at points the chooser gives (the default spawn points without one; the spawner's own
    // position without either); stops at the first point it cannot choose.
    void SpawnObjects(int count, ISpawnPoints* spawnPoints = nullptr, const DOnSpawned& onSpawned = {});
    void DespawnObject(engine::GameObject* obj);
    void DespawnAll();

    // There is an object source and the list of objects out.
    bool _pIsValid() const { return _objectInstantiatorInt && _objects.has_value(); }
    const std::vector<ObjectData>& _pObjects() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::GameObject* SpawnOne(const engine::Vector3& position, const DOnSpawned& onSpawned);
    // The spawn component's and the owner's despawn notices, for an object that still exists.
    void NotifyDespawn(const ObjectData& data);

    engine::Ref<IOwner> _ownerInt;
    engine::Ref<IObjectInstantiator> _objectInstantiatorInt;
    engine::Ref<ISpawnPoints> _defaultSpawnPointsInt;
    std::optional<std::vector<ObjectData>> _objects;
    bool _isCheckRespawn = false;
};

// A spawned object takes itself out through the spawner that has it.
namespace SpawnObjectUtils {
// The spawner named by the component's _pSpawner despawns its scene object; an object without a
// spawner (never spawned, or already despawned) is left alone.
void Despawn(ObjectSpawner::ISpawnObject& spawnObj);
}  // namespace SpawnObjectUtils

}  // namespace BraskEngine
