/*
 * Checks how a spawner takes objects from a pool or a plain instantiator, places them, tells the
 * parties involved and gives the objects back. The owner and the coin write their notifications
 * into one shared trace, so a test can compare the exact order across both. Tests take the trace
 * just before the step they examine, which drops entries left by the setup. Spawners are fully set
 * up while inactive, as their settings are checked on activation.
 */
#include "framework/pooling/BasicPrefabInstantiator.h"
#include "framework/pooling/ObjectSpawner.h"
#include "framework/pooling/PrefabPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "tests/framework/PoolTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::BasicPrefabInstantiator;
using BraskEngine::ObjectSpawner;
using BraskEngine::PrefabPool;
using engine::GameObject;
using engine::Vector3;
using testing_support::PoolTrace;
using testing_support::TakePoolTrace;
using Strings = std::vector<std::string>;

namespace {

// Plays the owner's side. The object's name goes into the trace, so a test sees which object a
// notice was about as well as when it came.
class SpawnOwner final : public engine::Component, public ObjectSpawner::IOwner {
    ENGINE_TYPE_INLINE(SpawnOwner, engine::Component, "SpawnOwner")
public:
    void OnSpawned(GameObject& obj) override { PoolTrace().push_back("Owner.OnSpawned " + obj.GetName()); }
    void OnDespawn(GameObject& obj) override { PoolTrace().push_back("Owner.OnDespawn " + obj.GetName()); }
};

// Plays the spawned object's side and keeps the link to its spawner, which is what lets it take
// itself out later.
class Coin final : public engine::Component, public ObjectSpawner::ISpawnObject {
    ENGINE_TYPE_INLINE(Coin, engine::Component, "Coin")
public:
    GameObject& _pGameObject() override { return GetGameObject(); }
    ObjectSpawner* _pSpawner() const override { return _spawner.Get(); }
    // Called with a spawner when the object goes out and with null when it is taken back; the
    // trace tells the two apart as "set" and "none".
    void _pSpawner(ObjectSpawner* spawner) override {
        _spawner = spawner;
        PoolTrace().push_back(std::string("Coin._pSpawner ") + (spawner != nullptr ? "set" : "none"));
    }
    void OnSpawned() override { PoolTrace().push_back("Coin.OnSpawned"); }
    void OnDespawn() override { PoolTrace().push_back("Coin.OnDespawn"); }

private:
    engine::Ref<ObjectSpawner> _spawner;
};

// Chooses its positions in turn; past the last it refuses.
class ListedPoints final : public ObjectSpawner::ISpawnPoints {
public:
    explicit ListedPoints(std::vector<Vector3> points) : _points(std::move(points)) {}
    bool ChooseSpawnPoint(Vector3& position) override {
        // The position is left untouched on refusal, so the return value must be checked before it
        // is used.
        if (_next >= _points.size()) return false;
        position = _points[_next++];
        return true;
    }

private:
    std::vector<Vector3> _points;
    size_t _next = 0;
};

// Gives a fixed position unlike the others used in the tests, so a coin found there must have come
// from the default points.
class SpawnPointsComponent final : public engine::Component, public ObjectSpawner::ISpawnPoints {
    ENGINE_TYPE_INLINE(SpawnPointsComponent, engine::Component, "SpawnPointsComponent")
public:
    bool ChooseSpawnPoint(Vector3& position) override {
        position = {7, 7, 7};
        return true;
    }
};

class ObjectSpawnerTests : public testing_support::PoolTests {
protected:
    ObjectSpawnerTests() {
        // The template must be registered before it can be loaded. What is loaded here serves as
        // the prefab, and the spawned copies carry the name "Coin (Clone)" seen in the traces.
        _engine->GetResources().RegisterTemplate("Pool/Coin", [](GameObject& root) { root.AddComponent<Coin>(); });
        _coin = _engine->GetResources().LoadTemplate("Pool/Coin");
        _owner = &GameObject::Create("Owner");
        _owner->AddComponent<SpawnOwner>();
    }

    // A spawner over `source`, set up by `configure` before its creation step.
    template <class Configure>
    ObjectSpawner& AddSpawner(GameObject* source, Configure&& configure) {
        GameObject& object = GameObject::Create("Spawner");
        // Keeps the creation step from running until the settings are in place; on an active
        // object the spawner would check them while they are still unset.
        object.SetActive(false);
        ObjectSpawner& spawner = *object.AddComponent<ObjectSpawner>();
        spawner._objectInstantiator = source;
        spawner._owner = _owner;
        spawner._isFailedSpawnError = true;
        // Runs after the defaults above, so a test can replace the owner, the source or the
        // warning setting as well as add to them.
        configure(spawner);
        // The creation step runs here, so errors about bad settings are already in the log when
        // this returns.
        object.SetActive(true);
        return spawner;
    }
    ObjectSpawner& AddSpawner(GameObject* source) {
        return AddSpawner(source, [](ObjectSpawner&) {});
    }

    GameObject& CoinPool(int count, PrefabPool::EInstantiateFailedPolicy policy) {
        return MakePool(*_coin, count, policy).GetGameObject();
    }

    static std::vector<GameObject*> ObjectsOut(const ObjectSpawner& spawner) {
        std::vector<GameObject*> objects;
        // Takes the objects in the spawner's own order, which some tests compare exactly.
        for (const ObjectSpawner::ObjectData& data : spawner._pObjects()) objects.push_back(data._sceneObject.Get());
        return objects;
    }

    GameObject* _coin = nullptr;
    GameObject* _owner = nullptr;
};

TEST_F(ObjectSpawnerTests, SpawningPlacesAndActivatesTheObjectThenTellsTheOwnerAndTheObject) {
    GameObject& container = GameObject::Create("Coins");
    // Moved away from the origin so that a position wrongly taken as relative to the container
    // would show: it would give 101, 2, 3 instead of 1, 2, 3.
    container.GetTransform().SetPosition({100, 0, 0});
    ObjectSpawner& spawner = AddSpawner(&CoinPool(2, PrefabPool::EInstantiateFailedPolicy::FAIL),
                                        [&container](ObjectSpawner& made) { made._objectContainer = &container; });
    ASSERT_TRUE(spawner._pIsValid());
    TakePoolTrace();
    // The callback fills its own list, so the test shows that it ran once for the coin, but not
    // where it falls among the notices.
    Strings called;
    spawner.SpawnObjects(1, Vector3{1, 2, 3}, [&called](GameObject& obj) { called.push_back(obj.GetName()); });
    ASSERT_EQ(spawner._pObjects().size(), 1u);
    GameObject& coin = *ObjectsOut(spawner).front();
    EXPECT_TRUE(coin.IsActiveSelf());
    EXPECT_EQ(coin.GetParent(), &container);
    EXPECT_EQ(coin.GetTransform().GetPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(coin.GetComponent<Coin>()->_pSpawner(), &spawner);
    // The owner hears first, and the coin gets its spawner before OnSpawned, so it can already use
    // that link there.
    EXPECT_EQ(TakePoolTrace(), (Strings{"Owner.OnSpawned Coin (Clone)", "Coin._pSpawner set", "Coin.OnSpawned"}));
    EXPECT_EQ(called, (Strings{"Coin (Clone)"}));
}

TEST_F(ObjectSpawnerTests, AReusedObjectIsTakenInBeforeItIsSpawnedAgain) {
    // With two objects in the pool and both out, the third request has to reuse one, and this
    // policy picks the one spawned first.
    ObjectSpawner& spawner = AddSpawner(&CoinPool(2, PrefabPool::EInstantiateFailedPolicy::USE_OLDEST));
    GameObject* first = spawner.SpawnObject({0, 0, 0});
    GameObject* second = spawner.SpawnObject({0, 0, 0});
    TakePoolTrace();
    EXPECT_EQ(spawner.SpawnObject({5, 0, 0}), first);
    // The full set of despawn notices must come before the spawn notices, although both are about
    // the same object, so that neither side sees it spawned twice in a row.
    EXPECT_EQ(TakePoolTrace(), (Strings{"Coin.OnDespawn", "Coin._pSpawner none", "Owner.OnDespawn Coin (Clone)",
                                        "Owner.OnSpawned Coin (Clone)", "Coin._pSpawner set", "Coin.OnSpawned"}));
    // The reused object is listed once, not twice, and the expected order keeps it ahead of the
    // second.
    EXPECT_EQ(ObjectsOut(spawner), (std::vector<GameObject*>{first, second}));
}

TEST_F(ObjectSpawnerTests, SpawningStopsAtTheFirstPointThatCannotBeChosen) {
    ObjectSpawner& spawner = AddSpawner(&CoinPool(5, PrefabPool::EInstantiateFailedPolicy::FAIL));
    ListedPoints points({{1, 0, 0}});
    // One point is listed and three objects are asked for: the first is placed, the second is
    // refused, and the third is not tried, which is why a single warning is expected.
    spawner.SpawnObjects(3, &points);
    ASSERT_EQ(spawner._pObjects().size(), 1u);
    EXPECT_EQ(ObjectsOut(spawner).front()->GetTransform().GetPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[ObjectSpawner] Failed to choose spawn point"), 1u);
}

TEST_F(ObjectSpawnerTests, WithoutGivenPointsTheDefaultPointsOrTheSpawnersPositionServe) {
    GameObject& points = GameObject::Create("Points");
    points.AddComponent<SpawnPointsComponent>();
    // The setting names an object, not a component; the spawner finds the spawn points interface
    // among that object's components.
    ObjectSpawner& withDefault = AddSpawner(&CoinPool(2, PrefabPool::EInstantiateFailedPolicy::FAIL),
                                            [&points](ObjectSpawner& made) { made._defaultSpawnPoints = &points; });
    withDefault.SpawnObjects(1);
    EXPECT_EQ(ObjectsOut(withDefault).front()->GetTransform().GetPosition(), (Vector3{7, 7, 7}));
    // Points passed to the call take precedence over the default ones, which are still set on this
    // spawner.
    ObjectSpawner::SimpleSpawnPoint simple({4, 5, 6});
    withDefault.SpawnObjects(1, &simple);
    EXPECT_EQ(ObjectsOut(withDefault).back()->GetTransform().GetPosition(), (Vector3{4, 5, 6}));

    // With neither given nor default points, the spawner's own position is used for both coins.
    ObjectSpawner& plain = AddSpawner(&CoinPool(2, PrefabPool::EInstantiateFailedPolicy::FAIL));
    plain.GetTransform().SetPosition({9, 0, 0});
    plain.SpawnObjects(2);
    for (GameObject* coin : ObjectsOut(plain)) EXPECT_EQ(coin->GetTransform().GetPosition(), (Vector3{9, 0, 0}));
}

TEST_F(ObjectSpawnerTests, AnObjectDestroyedElsewhereIsForgottenAtTheNextFrameWithoutNotice) {
    ObjectSpawner& spawner = AddSpawner(&CoinPool(2, PrefabPool::EInstantiateFailedPolicy::FAIL));
    GameObject* gone = spawner.SpawnObject({0, 0, 0});
    GameObject* kept = spawner.SpawnObject({0, 0, 0});
    TakePoolTrace();
    // Goes round the spawner, which therefore has to notice the loss by itself.
    engine::Destroy(gone);
    _engine->Step();  // destroyed at the end of this frame
    // The object still existed when the first step began, so a second one is needed for the
    // spawner to find it gone and drop it from its list.
    _engine->Step();
    EXPECT_EQ(ObjectsOut(spawner), (std::vector<GameObject*>{kept}));
    EXPECT_TRUE(TakePoolTrace().empty());
}

TEST_F(ObjectSpawnerTests, DespawningTellsBothSidesAndGivesTheObjectBack) {
    GameObject& poolObject = CoinPool(2, PrefabPool::EInstantiateFailedPolicy::FAIL);
    ObjectSpawner& spawner = AddSpawner(&poolObject);
    GameObject* coin = spawner.SpawnObject({0, 0, 0});
    GameObject* other = spawner.SpawnObject({0, 0, 0});
    TakePoolTrace();
    spawner.DespawnObject(coin);
    // The reverse of spawning: the coin is told while it still has its spawner, then loses the
    // link, and the owner hears last.
    EXPECT_EQ(TakePoolTrace(), (Strings{"Coin.OnDespawn", "Coin._pSpawner none", "Owner.OnDespawn Coin (Clone)"}));
    EXPECT_EQ(ObjectsOut(spawner), (std::vector<GameObject*>{other}));
    EXPECT_FALSE(coin->IsActiveSelf()) << "back in the pool";
    // One of the two coins is still out, so the pool must have counted the returned one as free
    // again.
    EXPECT_EQ(poolObject.GetComponent<PrefabPool>()->_pActiveCount(), 1);

    // An object the spawner did not spawn and a null pointer are both refused with a warning, and
    // neither disturbs the list or sends a notice.
    GameObject& stranger = GameObject::Create("Stranger");
    spawner.DespawnObject(&stranger);
    spawner.DespawnObject(nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[ObjectSpawner] Cannot despawn object"), 2u);
    EXPECT_EQ(ObjectsOut(spawner), (std::vector<GameObject*>{other}));
    EXPECT_TRUE(TakePoolTrace().empty());

    // Brings the number of coins out back to two; the trace is then emptied so that the notices of
    // this spawn are not counted below.
    spawner.SpawnObject({0, 0, 0});
    TakePoolTrace();
    spawner.DespawnAll();
    EXPECT_TRUE(spawner._pObjects().empty());
    // Two coins with three notices each: the coin's OnDespawn, the cleared link and the owner's
    // OnDespawn.
    EXPECT_EQ(TakePoolTrace().size(), 6u);
    EXPECT_EQ(poolObject.GetComponent<PrefabPool>()->_pActiveCount(), 0);
}

TEST_F(ObjectSpawnerTests, ASpawnedObjectTakesItselfOutThroughItsSpawner) {
    ObjectSpawner& spawner = AddSpawner(&CoinPool(1, PrefabPool::EInstantiateFailedPolicy::FAIL));
    // The coin goes back to its pool instead of being destroyed, so this reference can still be
    // used after the despawn.
    Coin& coin = *spawner.SpawnObject({0, 0, 0})->GetComponent<Coin>();
    BraskEngine::SpawnObjectUtils::Despawn(coin);
    EXPECT_TRUE(spawner._pObjects().empty());
    // With the link cleared, the second call below has no spawner to go through.
    EXPECT_EQ(coin._pSpawner(), nullptr);
    TakePoolTrace();
    BraskEngine::SpawnObjectUtils::Despawn(coin);  // already out: left alone
    EXPECT_TRUE(TakePoolTrace().empty());
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning), 0u);
}

TEST_F(ObjectSpawnerTests, APlainSourceMakesNewObjectsAndDestroysThoseTakenBack) {
    GameObject& source = GameObject::Create("Source");
    // This source has no pool behind it, so an object given back has nowhere to wait and is
    // destroyed.
    source.AddComponent<BasicPrefabInstantiator>()->_prefab = _coin;
    ObjectSpawner& spawner = AddSpawner(&source);
    GameObject* coin = spawner.SpawnObject({0, 0, 0});
    ASSERT_NE(coin, nullptr);
    // A tracking reference turns false once its object is destroyed, where the raw pointer would
    // be left dangling.
    const engine::Ref<GameObject> held = coin;
    spawner.DespawnObject(coin);
    // Destruction takes effect at the end of the frame, so the object is checked after a step.
    _engine->Step();
    EXPECT_FALSE(held);
}

TEST_F(ObjectSpawnerTests, FailedSpawnsAreWarningsOnlyWhenAskedFor) {
    for (bool warn : {true, false}) {
        SCOPED_TRACE(warn);
        ObjectSpawner& spawner = AddSpawner(&CoinPool(1, PrefabPool::EInstantiateFailedPolicy::FAIL),
                                            [warn](ObjectSpawner& made) { made._isFailedSpawnError = warn; });
        // Two objects are asked of a pool of one, so the second fails in both rounds; the setting
        // decides only whether that is logged, and it is logged as a warning despite its name.
        spawner.SpawnObjects(2, Vector3{0, 0, 0});
        EXPECT_EQ(spawner._pObjects().size(), 1u);
        EXPECT_EQ(_log.Count(engine::LogType::Warning, "[ObjectSpawner] Failed to instantiate object"), warn ? 1u : 0u);
        // Without this the warning from the first round would be counted in the second, which
        // expects none.
        _log.Clear();
    }
}

TEST_F(ObjectSpawnerTests, SettingsWithoutTheirInterfacesAreErrorsAndASpawnerWithoutASourceSpawnsNothing) {
    GameObject& empty = GameObject::Create("Empty");
    // The object exists but has no components that fit, so the owner, the source and the spawn
    // points must each be reported once.
    ObjectSpawner& bad = AddSpawner(&empty, [&empty](ObjectSpawner& made) {
        made._owner = &empty;
        made._defaultSpawnPoints = &empty;
    });
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ObjectSpawner] Bad owner"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ObjectSpawner] Bad object instantiator"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ObjectSpawner] Bad spawn points"), 1u);
    EXPECT_FALSE(bad._pIsValid());

    // A missing source has a message of its own, different from that for a source without the
    // right interface.
    ObjectSpawner& none = AddSpawner(nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ObjectSpawner] No object instantiator"), 1u);
    EXPECT_EQ(none.SpawnObject({0, 0, 0}), nullptr);
    none.SpawnObjects(2);
    none.SpawnObjects(2, Vector3{0, 0, 0});
    // Three calls give three warnings: the count is per call, not per object, though two of the
    // calls ask for two objects.
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[ObjectSpawner] Cannot spawn objects"), 3u);
    none.DespawnObject(&empty);
    none.DespawnAll();
    EXPECT_EQ(_log.CountContaining("Cannot despawn"), 0u) << "without a source there is nothing to take back";
}

}  // namespace
