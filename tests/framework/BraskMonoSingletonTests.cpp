/*
 * Checks how a self-made singleton component finds, creates, keeps and loses its one instance, and
 * how the Facades register holds an object from outside. Two small component types stand in for
 * real managers and facades, and the tests read their effects through static switches, captured
 * log messages and object lookups. Each test runs on its own booted engine. Creation and
 * activation act at once in these tests, whereas removals are checked after the engine has been
 * stepped.
 */
#include "framework/startup/BraskMonoSingleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "framework/startup/Facades.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <optional>

using BraskEngine::BraskMonoSingleton;
using BraskEngine::Facades;
using testing_support::BootedEngine;

namespace {

class TestManager final : public BraskMonoSingleton<TestManager> {
    ENGINE_TYPE_INLINE(TestManager, BraskMonoSingleton<TestManager>, "TestManager")
public:
    // The tests expect TYPE_NAME as the template key and in the clone's name, and FULL_TYPE_NAME
    // as the name of an object made from nothing and in the error text, so the two must stay
    // different.
    static constexpr const char* TYPE_NAME = "TestManager";
    static constexpr const char* FULL_TYPE_NAME = "Tests::TestManager";

    // Counts OnInitialise calls over all instances. Being static it outlives both the managers and
    // the engine, so a duplicate or a remade instance shows up in the number.
    static inline int initialisations = 0;
    // The answer given when a second manager appears: false lets the newcomer's object be removed,
    // true leaves both objects standing.
    static inline bool keepConflicts = false;
    int _label = 0;

    static void Describe(engine::TypeBuilder<TestManager>& type) { ENGINE_FIELD(type, _label); }

protected:
    void OnInitialise() override { ++initialisations; }
    bool OnResolveSingletonConflict(TestManager&) override { return keepConflicts; }
};

// A plain component kept in a Facades<T> register.
class TestFacade final : public engine::Component {
    ENGINE_TYPE_INLINE(TestFacade, engine::Component, "TestFacade")
public:
    static constexpr const char* FULL_TYPE_NAME = "Tests::TestFacade";
};

class BraskMonoSingletonTests : public ::testing::Test {
protected:
    // The statics survive from one test to the next, so they are put back here before each test
    // body runs.
    BraskMonoSingletonTests() {
        TestManager::initialisations = 0;
        TestManager::keepConflicts = false;
    }

    // A manager on a new object, created once `configure` has set its editor values.
    template <class F>
    static TestManager& AddManager(const char* name, F&& configure) {
        engine::GameObject& object = engine::GameObject::Create(name);
        // The object is inactive while the component is added, so the manager does not start up
        // before `configure` has run. Switching it on again afterwards is what makes it claim the
        // instance.
        object.SetActive(false);
        TestManager& manager = *object.AddComponent<TestManager>();
        configure(manager);
        object.SetActive(true);
        return manager;
    }
    static TestManager& AddManager(const char* name) {
        return AddManager(name, [](TestManager&) {});
    }

    // Declared before the engine, so it is built first and destroyed last and outlives every
    // engine a test creates.
    engine::LogCapture _log;
    // Optional so that a test can end one run and boot another within the same test body.
    std::optional<BootedEngine> _engine{std::in_place};
};

}  // namespace

// Neither a scene object nor a template exists here, which leaves creation as the last resort. The
// null lookup by name before the first fetch shows that the existence check had no side effect.
TEST_F(BraskMonoSingletonTests, WithNothingToFindAnInstanceIsMadeOnAFreshObjectAndInitialisedOnce) {
    EXPECT_FALSE(TestManager::_pExists());  // asking never makes one
    EXPECT_EQ(engine::GameObject::Find("Tests::TestManager"), nullptr);
    TestManager* made = TestManager::_pInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Tests::TestManager");
    EXPECT_EQ(made->GetGameObject().GetScene(), &engine::World::Current().GetPersistentScene());
    EXPECT_EQ(TestManager::_pInstance(), made);
    EXPECT_TRUE(TestManager::_pIsInitialised());
    EXPECT_EQ(TestManager::initialisations, 1);
}

// Only a template is registered, so the fetch falls through to it. The label 7 proves that the
// template's builder ran, and the name shows that a clone was used instead of a bare new object.
TEST_F(BraskMonoSingletonTests, TheSceneObjectIsFoundFirstAndTheTemplateSecond) {
    engine::Resources::Current().RegisterTemplate(
        "TestManager", [](engine::GameObject& root) { root.AddComponent<TestManager>()->_label = 7; });
    TestManager* fromTemplate = TestManager::_pInstance();
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_EQ(fromTemplate->_label, 7);
    EXPECT_EQ(fromTemplate->GetName(), "TestManager (Clone)");
    EXPECT_EQ(TestManager::initialisations, 1);
}

// The second object carries two managers, yet a single initialisation is counted: neither
// duplicate reaches OnInitialise. The removal is complete only after the step, and it must leave
// no log message.
TEST_F(BraskMonoSingletonTests, AnActiveSceneObjectIsTheInstanceAndAnotherOneRemovesItsWholeObjectSilently) {
    TestManager& first = AddManager("First");
    engine::GameObject& second = AddManager("Second").GetGameObject();
    second.AddComponent<TestManager>();
    (*_engine)->Step();
    EXPECT_EQ(TestManager::_pInstance(), &first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(_log.Messages().size(), 0u);
    EXPECT_EQ(TestManager::initialisations, 1);
}

// An inactive manager has not claimed the instance, so the fetch makes another one. Activating the
// sleeper later turns it into the newcomer, even though its object was created first.
TEST_F(BraskMonoSingletonTests, AnInactiveObjectIsNotFoundAndIsRemovedAsADuplicateWhenActivated) {
    engine::GameObject& sleeping = engine::GameObject::Create("Sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<TestManager>();
    TestManager* made = TestManager::_pInstance();
    EXPECT_NE(&made->GetGameObject(), &sleeping);
    // A plain reference could not be tested after the object is gone; the Ref reads as false then.
    engine::Ref<engine::GameObject> handle = &sleeping;
    sleeping.SetActive(true);
    (*_engine)->Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(TestManager::_pInstance(), made);
}

TEST_F(BraskMonoSingletonTests, AConflictResolvedInFavourOfBothKeepsTheHeldInstance) {
    TestManager::keepConflicts = true;
    TestManager& first = AddManager("First");
    AddManager("Second");
    (*_engine)->Step();
    EXPECT_NE(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(TestManager::_pInstance(), &first);
}

// By default-like case one, a destroyed instance ends the class for the rest of the run: fetches
// give null and a later manager is not adopted. With destruction allowed, the fetch makes a new
// one and the count goes from 1 to 2.
TEST_F(BraskMonoSingletonTests, AfterItsDestructionTheClassIsGoneUnlessItMayBeDestroyed) {
    struct Case {
        bool allowBeingDestroyed;
        bool remade;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        _engine.reset();
        _engine.emplace();  // a fresh run per case
        // The fixture constructor runs once for the whole test, so the count must be cleared by
        // hand for the second case.
        TestManager::initialisations = 0;
        TestManager& manager =
            AddManager("Manager", [&c](TestManager& m) { m._allowBeingDestroyed = c.allowBeingDestroyed; });
        engine::Destroy(&manager.GetGameObject());
        (*_engine)->Step();
        EXPECT_FALSE(TestManager::_pExists());
        EXPECT_EQ(TestManager::_pInstance() != nullptr, c.remade) << c.allowBeingDestroyed;
        EXPECT_EQ(TestManager::initialisations, c.remade ? 2 : 1);
        if (!c.remade) {
            AddManager("Later");  // does not become the instance
            EXPECT_EQ(TestManager::_pInstance(), nullptr);
        }
    }
}

// The manager is still returned, but uninitialised and with one error. The second fetch finds it
// already held and adds no further error.
TEST_F(BraskMonoSingletonTests, AManagerThatDoesNotInitialiseItselfIsReportedWhenItIsFetched) {
    engine::Resources::Current().RegisterTemplate(
        "TestManager", [](engine::GameObject& root) { root.AddComponent<TestManager>()->_isAutoInitialise = false; });
    TestManager* manager = TestManager::_pInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(TestManager::_pIsInitialised());
    EXPECT_EQ(
        _log.Count(engine::LogType::Error, "Tests::TestManager was not initialised before it's instance was accessed!"),
        1u);
    EXPECT_EQ(TestManager::_pInstance(), manager);  // a held instance is answered as it is
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 1u);
    EXPECT_EQ(TestManager::initialisations, 0);
}

// Ending the engine destroys the manager without permission to be destroyed having been set. That
// must not block the class in the next run.
TEST_F(BraskMonoSingletonTests, ANewRunStartsWithoutTheEarlierRunsFinalDestruction) {
    AddManager("Manager");
    _engine.reset();  // the instance is destroyed with its engine
    _engine.emplace();
    EXPECT_FALSE(TestManager::_pExists());
    EXPECT_NE(TestManager::_pInstance(), nullptr);
}

// Only replacing a live object warns. Registering into an empty slot, clearing with null and
// registering over a destroyed object all stay silent, so the total is still 1 at the end.
TEST_F(BraskMonoSingletonTests, FacadesHoldOneObjectAndWarnWhenALiveOneIsReplaced) {
    TestFacade& first = *engine::GameObject::Create("First").AddComponent<TestFacade>();
    TestFacade& second = *engine::GameObject::Create("Second").AddComponent<TestFacade>();
    EXPECT_EQ(Facades<TestFacade>::Instance(), nullptr);
    Facades<TestFacade>::Register(&first);
    Facades<TestFacade>::Register(&second);
    EXPECT_EQ(
        _log.Count(engine::LogType::Warning, "Overwritten pre-existing singleton reference for Tests::TestFacade"), 1u);
    EXPECT_EQ(Facades<TestFacade>::Instance(), &second);
    Facades<TestFacade>::Register(nullptr);
    EXPECT_EQ(Facades<TestFacade>::Instance(), nullptr);
    Facades<TestFacade>::Register(&first);
    engine::Destroy(&first.GetGameObject());
    (*_engine)->Step();
    EXPECT_EQ(Facades<TestFacade>::Instance(), nullptr);  // a destroyed object reads as absent
    Facades<TestFacade>::Register(&second);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning), 1u);
}
