/*
 * Steps a start-up graph frame by frame and compares the order in which its steps start and
 * update. Steps and proxies register with a facade, which starts them once it has started itself,
 * holds back those whose dependencies are unfinished and raises a finished event when no work is
 * left. The test steps append to one shared trace, which the tests take and empty between frames.
 * A test boots either an engine built in code with Boot or a scene read from JSON with
 * BootSceneFromData, and must do so before it creates objects.
 */
#include "framework/startup/InitialisationFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "framework/startup/InitialisationProxy.h"
#include "tests/framework/StartupTestSteps.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::InitialisationFacade;
using BraskEngine::InitialisationObject;
using BraskEngine::InitialisationProxy;
using BraskEngine::InitialisationState;
using testing_support::BootedEngine;
using testing_support::StartupTrace;
using testing_support::TestStep;
using testing_support::TestTarget;
using Trace = std::vector<std::string>;

namespace {

class InitialisationFacadeTests : public ::testing::Test {
protected:
    // The trace is shared by all tests in the process, so lines left by an earlier test have to go
    // before this one records its own.
    InitialisationFacadeTests() { StartupTrace().clear(); }

    // A builder, when given, fills the scene as part of the boot, so its objects exist before the
    // first frame.
    void Boot(BootedEngine::Builder builder = {}) { _engine.emplace(engine::EngineSettings{}, std::move(builder)); }

    static InitialisationFacade& AddFacade(bool orderByNumberPrefix = false) {
        engine::GameObject& object = engine::GameObject::Create("Startup");
        object.SetActive(false);  // the editor value is set before the facade is created
        auto* facade = object.AddComponent<InitialisationFacade>();
        facade->_orderByNumberPrefix = orderByNumberPrefix;
        object.SetActive(true);
        return *facade;
    }

    // A step under `parent` (or at the root), created once its values are set.
    template <class T = TestStep>
    static T& AddStep(engine::GameObject* parent, const std::string& name, int updatesToFinish,
                      const std::vector<InitialisationObject*>& depends = {}) {
        engine::GameObject& object = parent != nullptr ? engine::World::Current().CreateChild(*parent, name, false)
                                                       : engine::GameObject::Create(name);
        // Held inactive so that the creation step, which registers the step with a facade, sees
        // the values and dependencies assigned below.
        object.SetActive(false);
        T& step = *object.AddComponent<T>();
        // With 0 or 1 the step finishes on its first update, and 2 takes two updates. With -1 it
        // refuses to start: it is asked again on each frame and stays waiting.
        step._updatesToFinish = updatesToFinish;
        for (InitialisationObject* dependency : depends) step._initDepends.emplace_back(dependency);
        object.SetActive(true);
        return step;
    }

    // Returns the lines since the last call and leaves the trace empty, so each expectation covers
    // only the frames stepped in between.
    static Trace Take() { return std::exchange(StartupTrace(), {}); }

    // An engine booted on the scene "Startup" of the given data file (instead of Boot).
    engine::Engine& BootSceneFromData(const char* sceneJson) {
        // The file has to exist before Boot, which loads the scene, and its name must match the
        // entry in buildScenes.
        _assets.Write("scenes/Startup.json", sceneJson);
        engine::EngineSettings settings;
        settings.assetsPath = _assets.Path();
        settings.buildScenes = {"Startup"};
        _dataEngine.emplace(settings);
        _dataEngine->Boot();
        return *_dataEngine;
    }

    // Member order matters on teardown: the log is destroyed last, and the asset folder outlives
    // the engine that reads from it.
    engine::LogCapture _log;
    std::optional<BootedEngine> _engine;
    testing_support::TempFolder _assets;
    std::optional<engine::Engine> _dataEngine;
    int _finishedCalls = 0;
    void OnFinished() { ++_finishedCalls; }
    engine::Event<>::Callback CountFinished() { return {this, &InitialisationFacadeTests::OnFinished}; }
};

}  // namespace

TEST_F(InitialisationFacadeTests, WithoutStepsStartUpHasFinishedFromTheStartAndNeverReportsIt) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    // The event is raised when the last pending step finishes. With no steps there is no such
    // moment, so a subscriber that needs to act must check _pHasFinished first.
    facade._pOnFinished().Subscribe(CountFinished());
    EXPECT_TRUE(facade._pHasFinished());
    (*_engine)->StepFrames(3);
    EXPECT_TRUE(facade._pHasFinished());
    EXPECT_EQ(_finishedCalls, 0);
}

TEST_F(InitialisationFacadeTests, StepsStartOnceTheFacadeHasStartedAndTheFinishedEventFiresOnce) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    AddStep(&facade.GetGameObject(), "A", 0);
    AddStep(&facade.GetGameObject(), "B", 2);
    facade._pOnFinished().Subscribe(CountFinished());
    // Creating the steps only registers them. Jobs may start once the facade has had its own
    // start, which happens in the first frame.
    EXPECT_FALSE(facade._pCanStartJobs());
    EXPECT_FALSE(facade._pHasFinished());
    EXPECT_TRUE(Take().empty());

    (*_engine)->Step();
    EXPECT_TRUE(facade._pCanStartJobs());
    // A finishes with its first update, B needs two. The first frame therefore completes A and
    // gives B one update, and the next frame brings B's second update and the event.
    EXPECT_EQ(Take(), (Trace{"A.start", "A.update", "B.start", "B.update"}));
    EXPECT_EQ(_finishedCalls, 0);
    (*_engine)->StepFrames(3);
    EXPECT_EQ(Take(), (Trace{"B.update"}));
    EXPECT_EQ(_finishedCalls, 1);  // the subscriber list was cleared when it fired
    EXPECT_TRUE(facade._pHasFinished());
    EXPECT_EQ(_log.CountOfType(engine::LogType::Log), 0u);  // the facade's trace shows nothing
}

TEST_F(InitialisationFacadeTests, ASubscriberAddedWhileTheFinishedEventIsRaisedIsKeptForTheNextFiring) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    AddStep(&facade.GetGameObject(), "A", 0);
    int lateCalls = 0;
    const engine::Event<>::Callback late = [&lateCalls] { ++lateCalls; };
    // The subscriber adds another one in the middle of the raise. The new one must not be called
    // in the same firing, nor be lost when the list is cleared for that firing.
    facade._pOnFinished().Subscribe([&facade, &late] { facade._pOnFinished().Subscribe(late); });
    (*_engine)->Step();
    EXPECT_EQ(lateCalls, 0);
    EXPECT_TRUE(facade._pOnFinished().Contains(late));

    // A new step gives the finished graph work again, so completing it raises the event a second
    // time and reaches the late subscriber.
    AddStep(nullptr, "Later", 0);
    (*_engine)->Step();
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(InitialisationFacadeTests, AStepCreatedAfterStartUpRunsAndReportsTheEndAgain) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    AddStep(&facade.GetGameObject(), "A", 0);
    (*_engine)->Step();
    // Subscribed after the first firing, so the single call counted below belongs to the second
    // one.
    facade._pOnFinished().Subscribe(CountFinished());
    // Created at the root, outside the facade's children, yet the existing facade takes it on at
    // once: start-up counts as unfinished before another frame has run.
    AddStep(nullptr, "Later", 1);
    EXPECT_FALSE(facade._pHasFinished());
    (*_engine)->Step();
    // The trace was not taken after the first frame, so A's lines are still in it.
    EXPECT_EQ(Take(), (Trace{"A.start", "A.update", "Later.start", "Later.update"}));
    EXPECT_EQ(_finishedCalls, 1);
}

TEST_F(InitialisationFacadeTests, NumberedChildrenAreChainedInNumberOrderOnceTheFacadeStarts) {
    InitialisationFacade* facade = nullptr;
    // Building inside the boot puts the flag and all four children in place before the facade
    // starts and works out the order.
    Boot([&facade](engine::Scene&) {
        engine::GameObject& object = engine::GameObject::Create("Startup");
        facade = object.AddComponent<InitialisationFacade>();
        facade->_orderByNumberPrefix = true;
        // Listed out of order on purpose: creation order alone would run 2 B first. Setup has no
        // number, so it gets no dependency and starts as soon as its turn comes.
        for (const char* name : {"2 B", "Setup", "1 A", "3 C"}) {
            engine::World::Current().CreateChild(object, name, false).AddComponent<TestStep>();
        }
    });
    // Copies the facade pointer, so it has to be defined after Boot, whose builder assigns it.
    auto stepNamed = [facade](const char* name) {
        return facade->GetGameObject().FindChild(name)->GetComponent<TestStep>();
    };
    (*_engine)->StepFrames(3);
    // 2 B comes first among the children but waits for 1 A, so Setup and 1 A run before it, and 3
    // C follows once 2 B is done.
    EXPECT_EQ(Take(), (Trace{"Setup.start", "Setup.update", "1 A.start", "1 A.update", "2 B.start", "2 B.update",
                             "3 C.start", "3 C.update"}));
    EXPECT_TRUE(stepNamed("Setup")->_initDepends.empty());
    EXPECT_TRUE(stepNamed("1 A")->_initDepends.empty());
    // Each numbered step depends on the one just before it in number order, not on all the earlier
    // ones.
    EXPECT_EQ(stepNamed("2 B")->_initDepends, (std::vector<engine::Ref<InitialisationObject>>{stepNamed("1 A")}));
    EXPECT_EQ(stepNamed("3 C")->_initDepends, (std::vector<engine::Ref<InitialisationObject>>{stepNamed("2 B")}));
}

TEST_F(InitialisationFacadeTests, ADependencyAddedToAFinishedStepIsKeptButHasNoEffect) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    TestStep& done = AddStep(&facade.GetGameObject(), "Done", 0);
    (*_engine)->Step();
    // A step with -1 does not finish, so if the dependency took effect, Done would be left waiting
    // for good.
    TestStep& never = AddStep(nullptr, "Never", -1);
    done.AddInitialisationDependency(&never);
    // The same dependency again: the warning is repeated, giving 2, but the list keeps a single
    // entry.
    done.AddInitialisationDependency(&never);
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "[InitialisationObject] Adding dependency: New dependency will have no effect because "
                         "initialisaion has already finished"),
              2u);
    EXPECT_EQ(done._initDepends.size(), 1u);
    // Queueing a finished step again must not restart it; its state stays FINISHED after the next
    // frame.
    facade.addToQueue(&done);
    (*_engine)->Step();
    EXPECT_EQ(done._pInitialisationState(), InitialisationState::FINISHED);
}

TEST_F(InitialisationFacadeTests, ADestroyedStepLeavesTheGraphAndTheStepsWaitingForItStart) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    TestStep& blocker = AddStep(&facade.GetGameObject(), "Blocker", -1);
    // Could finish in its first frame, but its start is not even attempted while the blocker is
    // unfinished.
    TestStep& waiting = AddStep(&facade.GetGameObject(), "Waiting", 0, {&blocker});
    facade._pOnFinished().Subscribe(CountFinished());
    (*_engine)->StepFrames(2);
    EXPECT_EQ(Take(), (Trace{"Blocker.start", "Blocker.start"}));  // asked again on every frame
    EXPECT_EQ(waiting._pInitialisationState(), InitialisationState::WAITING_TO_START);

    engine::Destroy(&blocker.GetGameObject());
    (*_engine)->StepFrames(2);
    // The blocker's object is still there when the first of these frames runs the graph, so it is
    // asked to start once more. After it is gone the waiting step has nothing left to wait for,
    // runs, and its end raises the event.
    EXPECT_EQ(Take(), (Trace{"Blocker.start", "Waiting.start", "Waiting.update"}));
    EXPECT_EQ(_finishedCalls, 1);
}

TEST_F(InitialisationFacadeTests, AStepWithoutAFacadeMakesOneThatSurvivesSceneLoads) {
    Boot();
    AddStep(nullptr, "Alone", 0);
    // Looked up before any frame has run: the step's own creation makes the facade. It is placed
    // in the persistent scene, so loading another scene does not take the pending steps' facade
    // away.
    engine::GameObject* made = engine::GameObject::Find("BraskEngine::InitialisationFacade");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<InitialisationFacade>(), InitialisationFacade::_pInstance());
    EXPECT_EQ(made->GetScene(), &engine::World::Current().GetPersistentScene());
    (*_engine)->Step();
    EXPECT_EQ(Take(), (Trace{"Alone.start", "Alone.update"}));
}

TEST_F(InitialisationFacadeTests, AProxyDrivesItsTargetFromCreationToDestruction) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    auto& target = *engine::GameObject::Create("Target").AddComponent<TestTarget>();
    target._updatesToFinish = 2;
    engine::GameObject& proxyObject = engine::World::Current().CreateChild(facade.GetGameObject(), "Proxy", false);
    // The proxy hands its state to the target when it is created, so the target has to be assigned
    // while the object is still inactive.
    proxyObject.SetActive(false);
    auto& proxy = *proxyObject.AddComponent<InitialisationProxy>();
    proxy._targetScript = &target;
    proxyObject.SetActive(true);
    EXPECT_EQ(Take(), (Trace{"Target.state=WAITING_TO_START"}));

    (*_engine)->Step();
    // Starting and updating reach the target through its two hooks; the proxy's change to
    // INITIALISING is not written to the target's state.
    EXPECT_EQ(Take(), (Trace{"Target.OnStartInitialising", "Target.OnUpdateInitialising"}));
    EXPECT_EQ(proxy._pInitialisationState(), InitialisationState::INITIALISING);
    (*_engine)->StepFrames(2);
    // This second update completes the target's two, so the remaining frame adds nothing.
    EXPECT_EQ(Take(), (Trace{"Target.OnUpdateInitialising"}));
    EXPECT_TRUE(facade._pHasFinished());

    engine::Destroy(&proxyObject);
    (*_engine)->Step();
    // The final state is written to the target when the proxy is destroyed, not when its work
    // ends.
    EXPECT_EQ(Take(), (Trace{"Target.state=FINISHED"}));
}

TEST_F(InitialisationFacadeTests, AProxyWithoutATargetNeverStarts) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    auto& proxy = *engine::World::Current()
                       .CreateChild(facade.GetGameObject(), "Proxy", false)
                       .AddComponent<InitialisationProxy>();
    (*_engine)->StepFrames(3);
    // A proxy with no target stays in the graph and waits, so it holds start-up open. One whose
    // target has the wrong type is dropped from the graph instead, as later tests show.
    EXPECT_EQ(proxy._pInitialisationState(), InitialisationState::WAITING_TO_START);
    EXPECT_FALSE(facade._pHasFinished());
}

TEST_F(InitialisationFacadeTests, AComponentIsProxiedByAProxyOnItsOwnObjectThatTargetsIt) {
    Boot();
    engine::GameObject& object = engine::GameObject::Create("Targets");
    auto& first = *object.AddComponent<TestTarget>();
    auto& second = *object.AddComponent<TestTarget>();
    auto& elsewhere = *engine::GameObject::Create("Elsewhere").AddComponent<TestTarget>();
    // Being proxied takes two conditions: a proxy on the component's own object, and that proxy
    // targeting this very component. The second component fails the latter, and the one on
    // Elsewhere fails the former because its proxy sits on another object.
    object.AddComponent<InitialisationProxy>()->_targetScript = &first;
    engine::GameObject::Create("Remote").AddComponent<InitialisationProxy>()->_targetScript = &elsewhere;
    EXPECT_TRUE(InitialisationProxy::IsProxied(first));
    EXPECT_FALSE(InitialisationProxy::IsProxied(second));
    EXPECT_FALSE(InitialisationProxy::IsProxied(elsewhere));
}

TEST_F(InitialisationFacadeTests, AStartUpSceneFromDataRunsItsGraphToTheEnd) {
    // The number prefixes order a proxy and a plain step alike, so the target behind "1 First"
    // completes before "2 Second" starts, although the children are listed the other way round.
    // Extra has no number and names its dependency by object path.
    engine::Engine& startup = BootSceneFromData(R"({"objects": [
        {"name": "Target", "components": [{"type": "TestTarget", "_updatesToFinish": 2}]},
        {"name": "InitialisationFacade",
         "components": [{"type": "InitialisationFacade", "_orderByNumberPrefix": true}],
         "children": [
            {"name": "2 Second", "components": [{"type": "TestStep", "_updatesToFinish": 1}]},
            {"name": "1 First", "components": [{"type": "InitialisationProxy", "_targetScript": "Target"}]},
            {"name": "Extra", "components": [{"type": "TestStep", "_initDepends": ["InitialisationFacade/2 Second"]}]}
         ]}
    ]})");
    InitialisationFacade* facade = InitialisationFacade::_pInstance();
    ASSERT_NE(facade, nullptr);
    // Subscribing after the boot is early enough, since no step finishes before the frames below
    // are stepped.
    facade->_pOnFinished().Subscribe(CountFinished());
    startup.StepFrames(5);
    EXPECT_EQ(Take(), (Trace{"Target.state=WAITING_TO_START", "Target.OnStartInitialising",
                             "Target.OnUpdateInitialising", "Target.OnUpdateInitialising", "2 Second.start",
                             "2 Second.update", "Extra.start", "Extra.update"}));
    EXPECT_EQ(_finishedCalls, 1);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning) + _log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(InitialisationFacadeTests, AFirstFrameOfZeroLengthStillLetsTheStepsStart) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    AddStep(&facade.GetGameObject(), "A", 2);
    facade._pOnFinished().Subscribe(CountFinished());
    (*_engine)->Step(0.0);  // the facade starts at real time 0
    // A start time of 0 is valid here. Code that read 0 as "not started yet" would hold the steps
    // back.
    EXPECT_TRUE(facade._pCanStartJobs());
    (*_engine)->StepFrames(2, 0.0);
    // The step counts updates, not seconds, so three frames of zero length still finish it: start
    // and first update, second update, then an idle frame.
    EXPECT_EQ(Take(), (Trace{"A.start", "A.update", "A.update"}));
    EXPECT_EQ(_finishedCalls, 1);
}

TEST_F(InitialisationFacadeTests, AProxyWhoseTargetIsNoITargetLogsItAndStaysOutOfTheGraph) {
    // The first reference gives only an object, the second also picks a component by type. Named
    // carries a usable TestTarget too, but the reference asks for its TraceComponent, so the proxy
    // has to be refused and not fall back on the other component.
    engine::Engine& startup = BootSceneFromData(R"({"objects": [
        {"name": "Plain", "components": [{"type": "TraceComponent"}]},
        {"name": "Named", "components": [{"type": "TraceComponent"}, {"type": "TestTarget"}]},
        {"name": "InitialisationFacade", "components": [{"type": "InitialisationFacade"}],
         "children": [
            {"name": "By path", "components": [{"type": "InitialisationProxy", "_targetScript": "Plain"}]},
            {"name": "By type", "components": [{"type": "InitialisationProxy",
                "_targetScript": {"object": "Named", "component": "TraceComponent"}}]},
            {"name": "Step", "components": [{"type": "TestStep"}]}
         ]}
    ]})");
    for (const char* text : {"[InitialisationProxy] Target script 'Plain (TraceComponent)' does not implement ITarget "
                             "interface",
                             "[InitialisationProxy] Target script 'Named (TraceComponent)' does not implement ITarget "
                             "interface"}) {
        // Both errors are expected straight after the boot, before any frame is stepped: the
        // target is checked when the proxy is created.
        EXPECT_EQ(_log.Count(engine::LogType::Error, text), 1u) << text;
    }
    InitialisationFacade* facade = InitialisationFacade::_pInstance();
    ASSERT_NE(facade, nullptr);
    facade->_pOnFinished().Subscribe(CountFinished());
    startup.StepFrames(2);
    EXPECT_EQ(Take(), (Trace{"Step.start", "Step.update"}));  // the facade's own registration skips the proxies
    EXPECT_EQ(_finishedCalls, 1);
    EXPECT_TRUE(facade->_pHasFinished());
    // A refused proxy never touches the component it was given.
    EXPECT_EQ(engine::GameObject::Find("Named")->GetComponent<TestTarget>()->_pInitialisationState(),
              InitialisationState::INITIALISING);
}

TEST_F(InitialisationFacadeTests, AProxyGivenANonTargetInCodeIsRefusedAlsoWhenTheFacadeListedItFirst) {
    Boot();
    InitialisationFacade& facade = AddFacade();
    auto& plain = *engine::GameObject::Create("Plain").AddComponent<testing_support::TraceComponent>();
    engine::GameObject& proxyObject = engine::World::Current().CreateChild(facade.GetGameObject(), "Proxy", false);
    proxyObject.SetActive(false);  // not created yet when the facade starts and lists its children
    proxyObject.AddComponent<InitialisationProxy>()->_targetScript = &plain;
    (*_engine)->Step();
    // The facade lists inactive children too, so a proxy that has not been created yet already
    // keeps start-up from counting as finished.
    EXPECT_FALSE(facade._pHasFinished());  // listed, waiting for its start
    // Activation runs the proxy's creation, which refuses the target and has to take the proxy off
    // the facade's list again; otherwise start-up would wait for it without end.
    proxyObject.SetActive(true);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[InitialisationProxy] Target script 'Plain (TraceComponent)' does not implement ITarget "
                         "interface"),
              1u);
    (*_engine)->Step();
    EXPECT_TRUE(facade._pHasFinished());
}
