#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TraceComponent;

namespace {

using Trace = std::vector<std::string>;

class LifecycleTests : public ::testing::Test {
protected:
    LifecycleTests() { TraceComponent::ClearTrace(); }

    static TraceComponent& AddTrace(engine::GameObject& object, const std::string& label) {
        auto* trace = object.AddComponent<TraceComponent>();
        trace->_label = label;
        return *trace;
    }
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
    EXPECT_EQ(Take(), (Trace{"c.OnDisable"}));

    parent.SetActive(true);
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
    EXPECT_EQ(Take(), (Trace{"early.OnStart", "late.OnStart", "early.OnFrame", "late.OnFrame", "early.OnLateFrame",
                             "late.OnLateFrame"}));
}

TEST_F(LifecycleTests, DestructionHappensAtTheEndOfTheFrame) {
    auto& object = engine::GameObject::Create("A");
    AddTrace(object, "a");
    auto& child = engine::World::Current().CreateChild(object, "Child", false);
    AddTrace(child, "child");
    engine::Ref<engine::GameObject> handle = &object;
    engine::Ref<engine::GameObject> childHandle = &child;
    _engine.Step();
    Take();

    engine::World::Current().Destroy(object);
    EXPECT_TRUE(handle);  // still there until the frame ends
    _engine.Step();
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
    engine::World::Current().Destroy(object);
    _engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTests, ApplicationNotificationsReachEnabledComponentsOfActiveObjects) {
    auto& on = engine::GameObject::Create("On");
    AddTrace(on, "on");
    auto& off = engine::GameObject::Create("Off");
    AddTrace(off, "off");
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
    EXPECT_EQ(Take(), (Trace{"trace.OnCreate", "trace.OnEnable", "d.OnStart", "d.OnFrame", "d.OnLateFrame"}));
}

}  // namespace
