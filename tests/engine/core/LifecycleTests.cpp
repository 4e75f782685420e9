/*
 * Pins down which lifecycle steps a component receives and in what order: creation and enabling
 * once its object is active, start before the first frame step, then the frame phases, and
 * disabling and removal at the end. TraceComponent records its steps, with its label, in one
 * static trace; a test changes objects, steps the engine and compares what was traced since the
 * last look. That trace outlives any single engine, so it is cleared before a test or case begins.
 * The later tests change objects from inside a frame step, while the engine is walking its lists
 * of components.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using testing_support::TraceComponent;

namespace {

using Trace = std::vector<std::string>;

class LifecycleTests : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so the clearing drops whatever earlier
    // tests left and the trace starts empty.
    LifecycleTests() { TraceComponent::ClearTrace(); }

    static TraceComponent& AddTrace(engine::GameObject& object, const std::string& label) {
        auto* trace = object.AddComponent<TraceComponent>();
        trace->_label = label;
        return *trace;
    }
    // Reading empties the trace, so an expectation covers only what happened since the previous
    // call; a bare Take() throws away setup steps.
    static Trace Take() {
        Trace taken = TraceComponent::Trace();
        TraceComponent::ClearTrace();
        return taken;
    }

    engine::Engine _engine;
};

TEST_F(LifecycleTests, CreationRunsInsideAddOnActiveObjects) {
    auto& object = engine::GameObject::Create("A");
    // The label is set after AddComponent returns, so the steps run inside it carry the default label.
    AddTrace(object, "a");
    EXPECT_EQ(Take(), (Trace{"trace.OnCreate", "trace.OnEnable"}));
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"a.OnStart", "a.OnFrame", "a.OnLateFrame"}));
}

TEST_F(LifecycleTests, InactiveObjectsDeferCreationToFirstActivation) {
    auto& object = engine::GameObject::Create("A");
    object.SetActive(false);
    AddTrace(object, "a");
    _engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    // The label was set while creation was still waiting, so OnCreate carries "a" here and not the
    // default label.
    EXPECT_EQ(Take(), (Trace{"a.OnCreate", "a.OnEnable"}));
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"a.OnStart", "a.OnFrame", "a.OnLateFrame"}));
}

TEST_F(LifecycleTests, DeactivationAndDisablingStopSteps) {
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Child");
    child.SetParent(&parent);
    auto& trace = AddTrace(child, "c");
    _engine.Step();
    Take();

    parent.SetActive(false);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());
    _engine.Step();
    _engine.SimulatePause(true);
    // One OnDisable and nothing more: neither the frame nor the pause notification reaches a
    // component whose parent object is inactive.
    EXPECT_EQ(Take(), (Trace{"c.OnDisable"}));

    parent.SetActive(true);
    // Disabled before any frame runs, so the trace shows the enabling by the parent and then the
    // disabling, with no frame step between them.
    trace.SetEnabled(false);
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"c.OnEnable", "c.OnDisable"}));
    trace.SetEnabled(true);
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"c.OnEnable", "c.OnFrame", "c.OnLateFrame"}));
}

TEST_F(LifecycleTests, StartRunsOnceBeforeTheFirstFrameStep) {
    auto& object = engine::GameObject::Create("A");
    auto& trace = AddTrace(object, "a");
    // Disabling before the first frame keeps OnStart from running; it then comes in the first
    // frame in which the component is enabled, and turning the component off and on later does not
    // bring it back.
    trace.SetEnabled(false);
    _engine.Step();
    Take();
    trace.SetEnabled(true);
    _engine.Step();
    trace.SetEnabled(false);
    trace.SetEnabled(true);
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"a.OnEnable", "a.OnStart", "a.OnFrame", "a.OnLateFrame", "a.OnDisable", "a.OnEnable",
                             "a.OnFrame", "a.OnLateFrame"}));
}

TEST_F(LifecycleTests, EveryPhaseFollowsCreationOrder) {
    auto& late = engine::GameObject::Create("Late");
    late.SetActive(false);
    AddTrace(late, "late");
    auto& early = engine::GameObject::Create("Early");
    AddTrace(early, "early");
    late.SetActive(true);  // created after "early"
    Take();
    _engine.Step();
    // Each phase finishes for both components before the next begins, and the order is that of
    // OnCreate, not that of the GameObject::Create calls.
    EXPECT_EQ(Take(), (Trace{"early.OnStart", "late.OnStart", "early.OnFrame", "late.OnFrame", "early.OnLateFrame",
                             "late.OnLateFrame"}));
}

TEST_F(LifecycleTests, DestructionHappensAtTheEndOfTheFrame) {
    auto& object = engine::GameObject::Create("A");
    AddTrace(object, "a");
    auto& child = engine::World::Current().CreateChild(object, "Child", false);
    AddTrace(child, "child");
    engine::Ref<engine::GameObject> handle = &object;
    // These handles do not keep their objects alive: they turn false once the objects are gone,
    // which is how the end of the destruction is seen.
    engine::Ref<engine::GameObject> childHandle = &child;
    _engine.Step();
    Take();

    engine::World::Current().Destroy(object);
    EXPECT_TRUE(handle);  // still there until the frame ends
    _engine.Step();
    // The marked objects get no frame steps in this last frame. Parent and child are both disabled
    // before either is removed.
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "child.OnDisable", "a.OnRemove", "child.OnRemove"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTests, DestroyingAComponentKeepsItsObject) {
    auto& object = engine::GameObject::Create("A");
    auto& trace = AddTrace(object, "a");
    engine::Ref<TraceComponent> handle = &trace;
    _engine.Step();
    Take();
    engine::World::Current().Destroy(trace);
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "a.OnRemove"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.GetComponent<TraceComponent>(), nullptr);
}

TEST_F(LifecycleTests, NeverCreatedComponentsGetNoRemoveStep) {
    auto& object = engine::GameObject::Create("A");
    object.SetActive(false);
    AddTrace(object, "a");
    // OnCreate has not run for this component, so it goes without OnDisable or OnRemove; a removal
    // step always has a creation step to undo.
    engine::World::Current().Destroy(object);
    _engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTests, ApplicationNotificationsReachEnabledComponentsOfActiveObjects) {
    auto& on = engine::GameObject::Create("On");
    AddTrace(on, "on");
    auto& off = engine::GameObject::Create("Off");
    AddTrace(off, "off");
    // The component was created while active and is disabled here, so at quit it gets OnRemove but
    // no second OnDisable, and none of the notifications.
    off.SetActive(false);
    Take();
    _engine.SimulateFocus(false);
    _engine.SimulatePause(true);
    _engine.SimulatePause(false);
    _engine.SimulateFocus(true);
    _engine.Quit();
    EXPECT_EQ(Take(), (Trace{"on.Focus(false)", "on.Pause(true)", "on.Pause(false)", "on.Focus(true)", "on.Quit",
                             "on.OnDisable", "on.OnRemove", "off.OnRemove"}));
}

class Throwing : public engine::Component {
    ENGINE_TYPE_INLINE(Throwing, engine::Component, "Throwing")
protected:
    void OnFrame() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTests, ExceptionsEndOnlyTheFailingCall) {
    engine::LogCapture log;
    auto& object = engine::GameObject::Create("A");
    // Added before the tracing component, so the throw comes earlier in the same frame phase and
    // would cut off a.OnFrame if it were not caught per call.
    object.AddComponent<Throwing>();
    AddTrace(object, "a");
    _engine.Step();
    EXPECT_EQ(log.Count(engine::LogType::Exception, "boom"), 1u);
    EXPECT_EQ(Take(), (Trace{"trace.OnCreate", "trace.OnEnable", "a.OnStart", "a.OnFrame", "a.OnLateFrame"}));
}

TEST_F(LifecycleTests, CopiesRemapReferencesInsideTheirTreeAndKeepOthers) {
    auto& outside = engine::GameObject::Create("Outside");
    auto& original = engine::GameObject::Create("Original");
    auto& child = engine::World::Current().CreateChild(original, "Child", false);
    auto& root = AddTrace(original, "root");
    auto& leaf = AddTrace(child, "leaf");
    // Three kinds of reference: from root to a component in the tree, from root to an object
    // outside it, and from leaf to its own object. In the copy the first and last must point into
    // the copied tree, while the second must still point at the same outside object.
    root._peer = &leaf;
    root._target = &outside;
    leaf._target = &child;
    root._count = 7;
    original.SetActive(false);  // the copy is born inactive
    Take();

    auto& copy = engine::World::Current().Instantiate(original);
    EXPECT_EQ(copy.GetName(), "Original (Clone)");
    EXPECT_FALSE(copy.IsActiveSelf());
    EXPECT_TRUE(Take().empty());  // no creation step until it is activated

    auto* copiedRoot = copy.GetComponent<TraceComponent>();
    auto* copiedLeaf = copy.FindChild("Child")->GetComponent<TraceComponent>();
    ASSERT_NE(copiedRoot, nullptr);
    ASSERT_NE(copiedLeaf, nullptr);
    EXPECT_EQ(copiedRoot->_peer.Get(), copiedLeaf);
    EXPECT_EQ(copiedRoot->_target.Get(), &outside);
    EXPECT_EQ(copiedLeaf->_target.Get(), copy.FindChild("Child"));
    EXPECT_EQ(copiedRoot->_count, 7);
    EXPECT_EQ(copiedRoot->_label, "root");

    copy.SetActive(true);
    // The labels are already the copied ones in OnCreate, so the fields are filled before the
    // first step runs. The root's component is created and enabled before the child's turn comes.
    EXPECT_EQ(Take(), (Trace{"root.OnCreate", "root.OnEnable", "leaf.OnCreate", "leaf.OnEnable"}));
}

}  // namespace

namespace {

// Destroys its own object at once from inside its per-frame step.
class SelfDestroyer : public engine::Component {
    ENGINE_TYPE_INLINE(SelfDestroyer, engine::Component, "SelfDestroyer")
public:
    int frames = 0;

protected:
    void OnFrame() override {
        engine::World::Current().DestroyImmediate(GetGameObject());
        ++frames;  // still safe: the memory lives until the end of the frame
    }
};

TEST_F(LifecycleTests, AStepMayDestroyItsOwnObjectAtOnce) {
    auto& object = engine::GameObject::Create("A");
    // Added first, so it runs ahead of the tracing component in the frame phase; "a" has started
    // by then but loses its OnFrame.
    object.AddComponent<SelfDestroyer>();
    AddTrace(object, "a");
    engine::Ref<engine::GameObject> handle = &object;
    Take();
    _engine.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Take(), (Trace{"a.OnStart", "a.OnDisable", "a.OnRemove"}));
}

}  // namespace

namespace {

// Overrides no step itself: it inherits its base's.
class DerivedTrace : public TraceComponent {
    ENGINE_TYPE_INLINE(DerivedTrace, TraceComponent, "DerivedTrace")
};

TEST_F(LifecycleTests, InheritedStepOverridesAreCalled) {
    auto& object = engine::GameObject::Create("A");
    object.AddComponent<DerivedTrace>()->_label = "d";
    _engine.Step();
    // The type itself declares no step, so the phases have to find the overrides through its base;
    // missing them would leave the trace empty.
    EXPECT_EQ(Take(), (Trace{"trace.OnCreate", "trace.OnEnable", "d.OnStart", "d.OnFrame", "d.OnLateFrame"}));
}

}  // namespace

namespace {

// Runs a given action in its frame step, once, and throws afterwards when asked to.
class FrameAction : public engine::Component {
    ENGINE_TYPE_INLINE(FrameAction, engine::Component, "FrameAction")
public:
    std::function<void()> action;
    bool throwAfter = false;

protected:
    void OnFrame() override {
        if (!action) return;
        // The action is moved into a local first, so that its captures live through the call even
        // if it destroys this component or sets a new action.
        const std::function<void()> once = std::move(action);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly;
        // otherwise the check above could let an action run twice.
        action = nullptr;
        once();
        if (throwAfter) throw std::runtime_error("after the action");
    }
};

struct PhaseChange {
    const char* name;
    std::function<void(engine::GameObject& other, TraceComponent& otherTrace)> change;
    bool throwAfter;
    Trace expected;  // the frame of the change
};

// A's frame step changes B, which comes after it in the same phase; C comes last and always runs.
TEST(LifecyclePhaseTests, WhatAFrameStepChangesInItsPhaseHoldsAtOnce) {
    // Disabling, deactivating and DestroyImmediate act on the spot, so B's steps stand before
    // c.OnFrame. Destroy only marks B: it gets no further frame steps, but its OnDisable and
    // OnRemove wait until C has finished the frame. A component added in the phase is created at
    // once, under the default label, and takes no part in this frame.
    const std::vector<PhaseChange> cases = {
        {"disabled",
         [](engine::GameObject&, TraceComponent& b) { b.SetEnabled(false); },
         false,
         {"b.OnDisable", "c.OnFrame", "c.OnLateFrame"}},
        {"deactivated",
         [](engine::GameObject& b, TraceComponent&) { b.SetActive(false); },
         false,
         {"b.OnDisable", "c.OnFrame", "c.OnLateFrame"}},
        {"component destroyed",
         [](engine::GameObject&, TraceComponent& b) { engine::World::Current().Destroy(b); },
         false,
         {"c.OnFrame", "c.OnLateFrame", "b.OnDisable", "b.OnRemove"}},
        {"object destroyed",
         [](engine::GameObject& b, TraceComponent&) { engine::World::Current().Destroy(b); },
         false,
         {"c.OnFrame", "c.OnLateFrame", "b.OnDisable", "b.OnRemove"}},
        {"object destroyed at once",
         [](engine::GameObject& b, TraceComponent&) { engine::World::Current().DestroyImmediate(b); },
         false,
         {"b.OnDisable", "b.OnRemove", "c.OnFrame", "c.OnLateFrame"}},
        {"component added",
         [](engine::GameObject&, TraceComponent&) { TraceComponent::AddTo(engine::GameObject::Create("D"), "d"); },
         false,
         {"trace.OnCreate", "trace.OnEnable", "b.OnFrame", "c.OnFrame", "b.OnLateFrame", "c.OnLateFrame"}},
        {"destroyed, then the step throws",
         [](engine::GameObject& b, TraceComponent&) { engine::World::Current().Destroy(b); },
         true,
         {"c.OnFrame", "c.OnLateFrame", "b.OnDisable", "b.OnRemove"}},
    };
    for (const PhaseChange& phaseChange : cases) {
        SCOPED_TRACE(phaseChange.name);
        engine::Engine engine;
        engine::LogCapture log;
        auto& a = engine::GameObject::Create("A");
        auto* acting = a.AddComponent<FrameAction>();
        auto& b = engine::GameObject::Create("B");
        TraceComponent& bTrace = TraceComponent::AddTo(b, "b");
        TraceComponent::AddTo(engine::GameObject::Create("C"), "c");
        // A warm-up frame: OnStart runs for B and C and A has no action yet, so the recorded frame
        // holds only the change and its effects.
        engine.Step();
        TraceComponent::ClearTrace();
        // Capturing by reference is enough because the action runs inside the Step below, while
        // these locals still exist.
        acting->action = [&] { phaseChange.change(b, bTrace); };
        acting->throwAfter = phaseChange.throwAfter;
        engine.Step();
        EXPECT_EQ(TraceComponent::TakeTrace(), phaseChange.expected);
        // The throw comes after the change, which must therefore hold even though the step failed,
        // and the exception is logged once.
        EXPECT_EQ(log.CountContaining("after the action"), phaseChange.throwAfter ? 1u : 0u);
        for (const engine::LogMessage& message : log.Messages()) {
            if (message.type == engine::LogType::Exception) {
                EXPECT_NE(message.stackTrace.find("FrameAction"), std::string::npos) << message.stackTrace;
            }
        }
    }
}

TEST_F(LifecycleTests, AComponentAddedDuringAFramePhaseStartsAndStepsInTheNextFrame) {
    auto& a = engine::GameObject::Create("A");
    auto* acting = a.AddComponent<FrameAction>();
    _engine.Step();
    acting->action = [] { AddTrace(engine::GameObject::Create("D"), "d"); };
    _engine.Step();
    Take();
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"d.OnStart", "d.OnFrame", "d.OnLateFrame"}));
}

TEST_F(LifecycleTests, EnablingAndDisablingReachTheRightComponentAfterOthersHaveGone) {
    std::vector<TraceComponent*> traces;
    for (const char* label : {"a", "b", "c", "d", "e"})
        traces.push_back(&AddTrace(engine::GameObject::Create(label), label));
    _engine.Step();
    // The first two go: the rest move up in the lists the phases walk.
    engine::World::Current().Destroy(traces[0]->GetGameObject());
    // Here only the component goes and its object stays, unlike the line above; both components
    // leave the lists. Their pointers in the vector must not be used after the next step.
    engine::World::Current().Destroy(*traces[1]);
    _engine.Step();
    Take();
    traces[3]->SetEnabled(false);
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"d.OnDisable", "c.OnFrame", "e.OnFrame", "c.OnLateFrame", "e.OnLateFrame"}));
    traces[3]->SetEnabled(true);
    traces[4]->GetGameObject().SetActive(false);
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"d.OnEnable", "e.OnDisable", "c.OnFrame", "d.OnFrame", "c.OnLateFrame", "d.OnLateFrame"}));
}

// A's frame step adds enough components to move the lists the phase walks; B, after A, still steps once.
TEST_F(LifecycleTests, AFrameStepThatMovesThePhasesListsLeavesTheRestOfThePhaseIntact) {
    auto& a = engine::GameObject::Create("A");
    auto* acting = a.AddComponent<FrameAction>();
    AddTrace(engine::GameObject::Create("B"), "b");
    _engine.Step();
    Take();
    acting->action = [] {
        for (int i = 0; i < 256; ++i) engine::GameObject::Create("D").AddComponent<FrameAction>();
    };
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"b.OnFrame", "b.OnLateFrame"}));
    // The 258 objects were given one component each, and the count expects two per object, so 516
    // in total.
    EXPECT_EQ(engine::World::Current().LiveComponentCount(), 2u * (2 + 256));
}

// A's frame step has the destroyed components removed at once, which shortens the lists the phase walks:
// the phase goes on with those after A and ends.
TEST_F(LifecycleTests, AFrameStepThatShortensThePhasesListsLeavesTheRestOfThePhaseIntact) {
    auto& a = engine::GameObject::Create("A");
    auto* acting = a.AddComponent<FrameAction>();
    TraceComponent& b = AddTrace(engine::GameObject::Create("B"), "b");
    AddTrace(engine::GameObject::Create("C"), "c");
    _engine.Step();
    Take();
    acting->action = [&b] {
        engine::World::Current().Destroy(b);
        // Runs the deferred removal in the middle of the phase, so B's steps come before
        // c.OnFrame; with Destroy alone they would come at the end of the frame. The reference b
        // must not be used after this call.
        engine::World::Current().ProcessDestructions();
    };
    _engine.Step();
    EXPECT_EQ(Take(), (Trace{"b.OnDisable", "b.OnRemove", "c.OnFrame", "c.OnLateFrame"}));
}

}  // namespace
