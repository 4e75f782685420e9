/*
 * Destroys objects, components and whole scenes while their own removal code adds, moves, creates
 * or destroys others, and checks that every step runs in order and as often as it should. One
 * helper component runs a function supplied by the test when it is disabled or removed, and
 * another leaves a successor each time it goes. A trace component records the life-cycle steps of
 * the things added meanwhile in one list shared by all instances. The tests read that list along
 * with live component counts, handles and the log, after an immediate destruction, a deferred one
 * or a quit.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using testing_support::TraceComponent;

namespace {

using Trace = std::vector<std::string>;

// Runs what a test gives it in its disable and removal steps.
class DyingHook final : public engine::Component {
    ENGINE_TYPE(DyingHook, engine::Component)
public:
    // May be left empty. Calling an empty std::function throws, so both steps test theirs first.
    std::function<void(DyingHook&)> _onDisable;
    std::function<void(DyingHook&)> _onRemove;
    int _removals = 0;

protected:
    void OnDisable() override {
        if (_onDisable) _onDisable(*this);
    }
    void OnRemove() override {
        // Counted before the callback runs, so the count is right even if the callback destroys
        // things and leads back here.
        ++_removals;
        if (_onRemove) _onRemove(*this);
    }
};
ENGINE_REGISTER_TYPE(DyingHook)

// Leaves an heir of its kind behind each time it is removed, for ever: on its own object, or on a new one.
class Breeder final : public engine::Component {
    ENGINE_TYPE(Breeder, engine::Component)
public:
    // One counter for all instances, since each Breeder is gone after a single removal. It lasts
    // as long as the process, so a test has to set it to 0 before it starts.
    static int& Removals() {
        static int removals = 0;
        return removals;
    }
    bool _onNewObject = false;

protected:
    void OnRemove() override {
        ++Removals();
        engine::GameObject& home = _onNewObject ? engine::GameObject::Create("Spawn") : GetGameObject();
        // Passing the flag on makes every heir behave like the first. Setting it after the
        // component was added is early enough, because it is read only on removal.
        home.AddComponent<Breeder>()->_onNewObject = _onNewObject;
    }
};
ENGINE_REGISTER_TYPE(Breeder)

TraceComponent& AddTrace(engine::GameObject& object, const std::string& label) {
    // On an active object the component runs its first steps inside this call and records them as
    // "trace." instead of its label. Callers who want the label on every step deactivate the
    // object first.
    return TraceComponent::AddTo(object, label);
}
// Empties the list as well as returning it, so each check sees only the steps since the last call.
Trace Take() { return TraceComponent::TakeTrace(); }

class DestructionTests : public ::testing::Test {
protected:
    // The recorded steps are static and would otherwise still hold those of an earlier test.
    DestructionTests() { TraceComponent::ClearTrace(); }
    // A live object whose component runs `onRemove` when it is destroyed.
    static DyingHook& Dying(const std::string& name, std::function<void(DyingHook&)> onRemove) {
        auto* hook = engine::GameObject::Create(name).AddComponent<DyingHook>();
        hook->_onRemove = std::move(onRemove);
        return *hook;
    }
    // A live trace component on a new child of `parent`, created with its label.
    static void AddTracedChild(engine::GameObject& parent, const std::string& label) {
        auto& child = engine::World::Current().CreateChild(parent, label, false);
        // While the child is inactive the new component's first steps wait. They run on
        // SetActive(true), when the label is already in place.
        child.SetActive(false);
        AddTrace(child, label);
        child.SetActive(true);
    }

    engine::Engine _engine;
};

// Whatever the removal steps of a dying object add to it dies with it, after the steps any addition
// gets; nothing of it stays in the frame lists once its memory is released.
TEST_F(DestructionTests, WhatRemovalStepsAddToTheDyingObjectDiesWithIt) {
    struct Case {
        const char* name;
        std::function<void(DyingHook&)> add;
        Trace steps;
    };
    // An addition made during removal still gets its whole life in order, being created and
    // enabled before it is disabled and removed. No start or frame step appears, as no frame
    // reaches it.
    const Trace labelled{"added.OnCreate", "added.OnEnable", "added.OnDisable", "added.OnRemove"};
    const Case cases[] = {
        {"a child", [](DyingHook& hook) { AddTracedChild(hook.GetGameObject(), "added"); }, labelled},
        // Made on an active object, the component runs its first steps before it has its label.
        {"a component",
         [](DyingHook& hook) { AddTrace(hook.GetGameObject(), "added"); },
         {"trace.OnCreate", "trace.OnEnable", "added.OnDisable", "added.OnRemove"}},
        {"a copy placed under it",
         [](DyingHook& hook) {
             auto& original = engine::GameObject::Create("Original");
             // The copy of an inactive object starts inactive as well, so its first steps run
             // under the right label once it is switched on.
             original.SetActive(false);
             AddTrace(original, "added");
             engine::Instantiate(original, &hook.GetGameObject()).SetActive(true);
             // The original was never activated, so it leaves no steps in the trace. Destroying it
             // here keeps it out of the live component count.
             engine::DestroyImmediate(&original);
         },
         labelled},
        {"an object moved under it",
         [](DyingHook& hook) {
             auto& outsider = engine::GameObject::Create("Outsider");
             outsider.SetActive(false);
             AddTrace(outsider, "added");
             outsider.SetActive(true);
             // The outsider was created and enabled while still a separate object. Only its last
             // two steps come from the dying parent, yet the full list reads the same.
             outsider.SetParent(&hook.GetGameObject());
         },
         labelled},
    };
    engine::World& world = engine::World::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so that something left over from one case is not blamed on the
        // next.
        const size_t before = world.LiveComponentCount();
        DyingHook& hook = Dying("Dying", c.add);
        engine::Ref<engine::GameObject> dying = &hook.GetGameObject();
        // Lets the object live through a frame, so it is in the frame lists before it is
        // destroyed.
        _engine.Step();
        Take();

        // This destruction is deferred and happens during the step that follows, unlike
        // DestroyImmediate.
        engine::Destroy(dying.Get());
        _engine.Step();
        EXPECT_FALSE(dying);
        EXPECT_EQ(Take(), c.steps);
        EXPECT_EQ(world.LiveComponentCount(), before);
        EXPECT_EQ(engine::FindObjectOfType<TraceComponent>(true), nullptr);
        _engine.StepFrames(2);  // the frame phases walk their lists again
        EXPECT_TRUE(Take().empty());
    }
}

TEST_F(DestructionTests, AComponentAddedWhileTheObjectsComponentsAreDisabledDiesWithIt) {
    DyingHook& hook = Dying("Dying", nullptr);
    // Enough additions that the object's component list grows while its disable steps run.
    hook._onDisable = [](DyingHook& self) {
        for (int i = 0; i < 8; ++i) AddTrace(self.GetGameObject(), "added" + std::to_string(i));
    };
    engine::GameObject& object = hook.GetGameObject();
    _engine.Step();
    engine::DestroyImmediate(&object);
    const Trace trace = Take();
    // The components are added to an active object, so each records its creation before it has a
    // label. Their removals carry the labels added0 to added7, which is why those are matched by
    // their ending.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "trace.OnCreate"), 8);
    EXPECT_EQ(
        std::count_if(trace.begin(), trace.end(), [](const std::string& step) { return step.ends_with(".OnRemove"); }),
        8);
    EXPECT_EQ(engine::World::Current().LiveComponentCount(), 0u);
    _engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(DestructionTests, ObjectsCreatedElsewhereDuringRemovalLiveOn) {
    // The heir is a root object of its own and not a child of the dying one, which is what lets it
    // survive.
    Dying("Dying", [](DyingHook&) {
        auto& heir = engine::GameObject::Create("Heir");
        heir.SetActive(false);
        AddTrace(heir, "heir");
        heir.SetActive(true);
    });
    _engine.Step();
    engine::DestroyImmediate(engine::GameObject::Find("Dying"));
    _engine.Step();
    // The first two steps run inside the removal. Start and the two frame steps follow in the next
    // Step call, just as for any new object.
    EXPECT_EQ(Take(), (Trace{"heir.OnCreate", "heir.OnEnable", "heir.OnStart", "heir.OnFrame", "heir.OnLateFrame"}));
    ASSERT_NE(engine::GameObject::Find("Heir"), nullptr);
}

// Quitting destroys every object, those that removal steps create meanwhile in any scene included: here
// a survivor of scene loads, destroyed after the scenes, creates an object in the emptied active scene.
TEST_F(DestructionTests, QuitDestroysWhatRemovalStepsCreateMeanwhile) {
    DyingHook& survivor = Dying("Survivor", [](DyingHook&) {
        auto& heir = engine::GameObject::Create("Heir");
        heir.SetActive(false);
        AddTrace(heir, "heir");
        heir.SetActive(true);
    });
    engine::DontDestroyOnLoad(&survivor.GetGameObject());
    _engine.Step();
    _engine.Quit();
    // The heir is created and destroyed within the same quit, so no start or frame step comes
    // between.
    EXPECT_EQ(Take(), (Trace{"heir.OnCreate", "heir.OnEnable", "heir.OnDisable", "heir.OnRemove"}));
    EXPECT_EQ(engine::World::Current().LiveComponentCount(), 0u);
    EXPECT_TRUE(engine::World::Current().AllObjects(true).empty());
}

TEST_F(DestructionTests, EachRemovalStepRunsOnceWhenStepsDestroyEachOther) {
    DyingHook& first = Dying("Dying", nullptr);
    engine::GameObject& object = first.GetGameObject();
    auto* second = object.AddComponent<DyingHook>();
    // The handle turns false once the component is destroyed, while the raw pointer below still
    // reaches its memory.
    engine::Ref<DyingHook> secondHandle = second;
    // Calls back into the destruction in progress in three ways: for a sibling, for the whole
    // object and for the component itself. None of them may run a removal step a second time.
    first._onRemove = [second](DyingHook& self) {
        engine::World::Current().DestroyImmediate(*second);  // already being removed with the object
        engine::World::Current().DestroyImmediate(self.GetGameObject());
        engine::World::Current().DestroyImmediate(self);
    };
    _engine.Step();
    engine::World::Current().DestroyImmediate(object);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(first._removals, 1);  // memory is kept to the end of the frame
    EXPECT_EQ(second->_removals, 1);
    // Ends the frame that was keeping the memory. The two counts have to be read before this line.
    _engine.Step();
}

TEST_F(DestructionTests, AComponentRemovedOnItsOwnMayDestroyItsObjectFromItsRemovalStep) {
    int removals = 0;
    DyingHook& hook = Dying("Dying", [&removals](DyingHook& self) {
        ++removals;
        // The object is destroyed while one of its components is halfway through its own removal.
        // That component must be passed over, which the count of 1 shows.
        engine::DestroyImmediate(&self.GetGameObject());
    });
    engine::Ref<engine::GameObject> object = &hook.GetGameObject();
    AddTrace(*object, "sibling");
    _engine.Step();
    Take();
    engine::Destroy(&hook);
    _engine.Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(removals, 1);
    // The sibling still gets its full frame, because the deferred destruction takes place after
    // the frame steps. It is disabled and removed only when the hook destroys the object.
    EXPECT_EQ(Take(), (Trace{"sibling.OnFrame", "sibling.OnLateFrame", "sibling.OnDisable", "sibling.OnRemove"}));
    EXPECT_EQ(engine::World::Current().LiveComponentCount(), 0u);
}

TEST_F(DestructionTests, ADyingChildCannotBeMovedOutOfItsTree) {
    DyingHook& hook = Dying("Dying", nullptr);
    auto& child = engine::World::Current().CreateChild(hook.GetGameObject(), "Child", false);
    AddTrace(child, "child");
    engine::Ref<engine::GameObject> childHandle = &child;
    // Tries to save the child by making it a root. The move is refused with an error and the child
    // dies with its tree.
    hook._onRemove = [&child](DyingHook&) { child.SetParent(nullptr); };
    _engine.Step();
    engine::LogCapture log;
    engine::DestroyImmediate(&hook.GetGameObject());
    EXPECT_EQ(log.Count(engine::LogType::Error, "[GameObject] Cannot move 'Child' while it is being destroyed"), 1u);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(engine::World::Current().LiveComponentCount(), 0u);
    EXPECT_TRUE(engine::World::Current().AllObjects(true).empty());
}

TEST_F(DestructionTests, RemovalStepsThatKeepAddingAreCutOff) {
    Breeder::Removals() = 0;
    auto& object = engine::GameObject::Create("Breeder");
    object.AddComponent<Breeder>();
    _engine.Step();
    engine::LogCapture log;
    // This call has to return although every removal adds another Breeder. Each pass removes one
    // and finds its heir, until the limit is reached.
    engine::DestroyImmediate(&object);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[World] The removal steps of 'Breeder' keep adding to it; the rest goes without its steps"),
              1u);
    // The count equals the limit because the component left after the last pass is dropped without
    // its removal step.
    EXPECT_EQ(Breeder::Removals(), engine::World::MAX_DESTRUCTION_PASSES);
    EXPECT_EQ(engine::World::Current().LiveComponentCount(), 0u);
    _engine.Step();
}

TEST_F(DestructionTests, QuitCutsOffRemovalStepsThatKeepCreatingObjects) {
    Breeder::Removals() = 0;
    // With the flag set, each heir sits on a new object, so the limit for a single object never
    // applies and quitting needs one of its own.
    engine::GameObject::Create("Spawn").AddComponent<Breeder>()->_onNewObject = true;
    _engine.Step();
    engine::LogCapture log;
    _engine.Quit();
    EXPECT_EQ(
        log.Count(engine::LogType::Error,
                  "[World] The removal steps in every scene keep creating objects; the rest goes without its steps"),
        1u);
    EXPECT_EQ(Breeder::Removals(), engine::World::MAX_DESTRUCTION_PASSES);
    EXPECT_EQ(engine::World::Current().LiveComponentCount(), 0u);
    EXPECT_TRUE(engine::World::Current().AllObjects(true).empty());
}

// A removal step may load a scene while the scene of its object is being unloaded.
TEST_F(DestructionTests, ASceneLoadFromARemovalStepDuringAnUnloadIsSafe) {
    engine::SceneManager& scenes = _engine.GetScenes();
    // Registering only stores the function. The objects are made when the scene is loaded, and so
    // the helpers it calls must not depend on a particular test's state.
    scenes.RegisterBuilder("First", [](engine::Scene&) {
        // Asks for a third scene while First is being taken down for Second, so one load starts in
        // the middle of another.
        Dying("Leaver", [](DyingHook&) { engine::Engine::Current().GetScenes().LoadScene("Third"); });
        AddTrace(engine::GameObject::Create("Neighbour"), "neighbour");
    });
    scenes.RegisterBuilder("Second", [](engine::Scene&) { AddTrace(engine::GameObject::Create("Second"), "second"); });
    scenes.RegisterBuilder("Third", [](engine::Scene&) { AddTrace(engine::GameObject::Create("Third"), "third"); });
    ASSERT_TRUE(scenes.LoadScene("First"));
    _engine.Step();
    Take();
    ASSERT_TRUE(scenes.LoadScene("Second"));
    _engine.StepFrames(2);
    EXPECT_NE(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Leaver"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Neighbour"), nullptr);
    const Trace trace = Take();
    // The neighbour must still get its removal step, even though the load was requested from
    // within the unload that removes it.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "neighbour.OnRemove"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "second.OnFrame"), trace.end());
}

// Quit takes the roots of each scene in order, the persistent scene last; each removal step sees the roots
// still to go, and only those, in order and at their places.
TEST_F(DestructionTests, QuitDestroysTheRootsInOrderAndEachRemovalStepSeesThoseStillThere) {
    std::vector<std::string> seen;
    // Writes one line per removal, such as "B: B C D (3), last at 2": the dying root, the roots
    // still listed, their number and the last one's index.
    const auto record = [&seen](DyingHook& hook) {
        const engine::Scene& scene = *hook.GetGameObject().GetScene();
        std::string roots;
        for (const engine::GameObject* root : scene.GetRootObjects()) roots += root->GetName() + " ";
        // The list cannot be empty here, because a root is still in it during its own removal
        // step.
        const engine::GameObject* last = scene.GetRootObjects().back();
        seen.push_back(hook.GetGameObject().GetName() + ": " + roots + "(" + std::to_string(scene.GetRootCount()) +
                       "), last at " + std::to_string(last->GetSiblingIndex()) +
                       (engine::World::Current().FindActiveObject("A") != nullptr ? ", A found" : ""));
    };
    // P is created before the others, yet it is destroyed last, since the persistent scene is
    // taken after the ordinary ones.
    engine::DontDestroyOnLoad(&Dying("P", record).GetGameObject());
    for (const char* name : {"A", "B", "C", "D"}) Dying(name, record);
    _engine.Step();
    _engine.Quit();
    // Indexes close up as roots leave: D moves from 3 to 0. The name lookup finds A during A's own
    // removal and no longer once B's turn comes.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "A: A B C D (4), last at 3, A found",
                        "B: B C D (3), last at 2",
                        "C: C D (2), last at 1",
                        "D: D (1), last at 0",
                        "P: P (1), last at 0",
                    }));
    EXPECT_TRUE(engine::World::Current().AllObjects(true).empty());
}

}  // namespace
