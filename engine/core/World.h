#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

// The objects of one engine instance: its scenes, the creation-ordered list of live components
// that every per-frame phase walks, pending start steps and deferred destructions.
//
// Order: every phase visits components in the order their creation step ran.
class World {
public:
    explicit World(RoutineScheduler& routines);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The world of the running engine; throws InvalidOperationError when no engine exists.
    static World& Current();
    static World* TryCurrent();
    static void SetCurrent(World* world);

    RoutineScheduler& Routines() { return _routines; }

    // Scenes.
    Scene& CreateScene(std::string name, int buildIndex);
    Scene& GetActiveScene();
    void SetActiveScene(Scene& scene);
    Scene& GetPersistentScene() { return *_persistent; }
    std::vector<Scene*> GetLoadedScenes() const;  // in load order, the persistent scene last
    Scene* FindScene(std::string_view name) const;
    // Destroys every object of the scene at once (with their steps) and forgets the scene. Objects that
    // removal steps create in the scene meanwhile go too; a removal step that unloads the same scene again
    // does nothing. The scene's memory lasts until destroyed objects are released.
    void UnloadScene(Scene& scene);
    // Moves a root object to the scene of objects that survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Objects. A detached object belongs to no scene and is never live (templates).
    GameObject& CreateObject(std::string name, bool rect, Scene& scene);
    std::unique_ptr<GameObject> CreateDetached(std::string name, bool rect);
    GameObject& CreateChild(GameObject& parent, std::string name, bool rect);
    // Places a detached tree at the root of a scene, or under a parent; does not make it live.
    GameObject& AddRoot(Scene& scene, std::unique_ptr<GameObject> root);
    GameObject& AddChild(GameObject& parent, std::unique_ptr<GameObject> child);
    // Makes a tree live and runs the creation and enable steps of its active objects, in tree order.
    void Awaken(GameObject& root);
    // While a scene is built, new objects wait; EndSceneBuild awakens every root of the scene in order.
    void BeginSceneBuild() { ++_building; }
    void EndSceneBuild(Scene& scene);
    // Copies a tree (a template or a live object) with its components and their registered fields;
    // references into the tree point into the copy. The copy lands under `parent` or at the root of the
    // active scene and is awakened when active. Its name is the source's with " (Clone)".
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The same, into a detached tree that is not awakened (used to build templates).
    std::unique_ptr<GameObject> CopyDetached(const GameObject& original);

    // Destruction: deferred to the end of the frame; DestroyImmediate at once. An object's disable steps
    // run, then its removal steps, children with their parent. What those steps add to the dying tree
    // (components, children, copies, objects moved under it) is destroyed with it in a further pass, after
    // the steps any such addition gets; steps that keep adding are cut off after MAX_DESTRUCTION_PASSES,
    // and the rest goes without its steps (logged). A dying object cannot be moved out of its tree.
    static constexpr int MAX_DESTRUCTION_PASSES = 16;
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // First active object by exact name / having a component of type T, in the loaded scenes.
    GameObject* FindActiveObject(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Every object of the loaded scenes, in scene and tree order.
    std::vector<GameObject*> AllObjects(bool includeInactive) const;

    // Frame phases, driven by the engine.
    void RunPendingStarts();
    void RunFrame();
    void RunLateFrame();
    void RunFixedFrame();
    void RunGui();
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    void ProcessDestructions();
    // Destroys every object of every scene with their steps (quit, engine shutdown), those that removal
    // steps create meanwhile in any scene included.
    void DestroyAll();
    // Releases the memory of destroyed objects; called where no step of theirs can be running.
    void ReleaseDestroyed();

    size_t LiveComponentCount() const { return _live.size() - _liveHoles; }

    // Called by GameObject and Component.
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component& component);
    void Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);

private:
    void Create(Component& component);
    void ApplyEnable(Component& component);
    void ApplyDisable(Component& component);
    void StopBehaviours(Component& component);
    void DestroyNow(GameObject& object, bool runSteps = true);
    void DestroyNow(Component& component);
    std::vector<Ref<Component>> TakeForDestruction(GameObject& root);
    // The roots of a scene that no destruction has taken yet, in order.
    static std::vector<Ref<GameObject>> RootsToDestroy(Scene& scene);
    // Destroys the roots `roots()` answers, round after round, until it answers none; roots that removal
    // steps keep creating are cut off after MAX_DESTRUCTION_PASSES rounds and go without their steps.
    template <class Roots>
    void DestroyRoots(Roots&& roots, const std::string& what);
    void RemoveFromLive(Component& component);
    void CompactLive();
    void MarkPending(GameObject& object);
    std::unique_ptr<GameObject> TakeFromOwner(GameObject& object);
    // Calls `call` for every live component whose type has the per-frame step `step` (0: every component)
    // and whose state has every bit of `wanted`, in live order, each call inside the error boundary;
    // components that become live meanwhile wait for the next phase.
    template <class F>
    void ForEachRunning(uint8_t step, uint8_t wanted, const char* stepName, F&& call);
    // Copies the component's running state into its live entry; called on every change of it.
    void SyncLiveState(const Component& component);

    RoutineScheduler& _routines;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    // Live components with the per-frame steps their type overrides and their running state, so that the
    // phases skip the rest, and pick those that run, without touching them.
    struct LiveEntry {
        Component* component;
        uint8_t frameSteps;
        uint8_t state;  // LiveState
        bool Runs(uint8_t wanted) const { return (state & wanted) == wanted; }
        Component& Runner() const { return *component; }
    };
    // The running state: ENABLED while its enable step has applied and it waits for no destruction,
    // STARTED once its start step has run.
    enum LiveState : uint8_t { ENABLED = 1, STARTED = 2 };
    static uint8_t LiveStateOf(const Component& component);
    std::vector<LiveEntry> _live;
    size_t _liveHoles = 0;
    // Per per-frame step (by the step's bit): the components whose type has it, in live order, so that a
    // phase reads one pointer per component, in order, and touches a component only to call it (and an empty
    // phase nothing). An entry whose component does not run (not enabled, not started, waiting for
    // destruction or gone) holds a stand-in whose steps do nothing, until its component runs again or the next
    // compaction rebuilds these lists. Each entry's place in _live stands apart, read only to find the entry
    // when its component's state changes.
    struct StepEntry {
        Component* component;
        // Always: the entry of a component that does not run holds the stand-in.
        static bool Runs(uint8_t wanted) {
            (void)wanted;
            return true;
        }
        Component& Runner() const { return *component; }
    };
    struct StepList {
        std::vector<StepEntry> entries;
        std::vector<uint32_t> places;  // ascending
    };
    std::array<StepList, 8> _liveWithStep;
    // Counts every change that may move or shorten _live or a step list (a place added, a compaction): a walk
    // holds on to a list's memory and length until it changes.
    uint64_t _liveListChanges = 0;
    // A place is 32 bits wide, in the lists and in the component.
    static constexpr size_t MAX_LIVE_PLACES = UINT32_MAX;
    // What the step lists hold for the entry: its component while it runs (ENABLED and STARTED), else the
    // stand-in.
    static Component& StepRunner(const LiveEntry& entry);
    void AddToStepLists(const LiveEntry& entry, uint32_t place);
    // Sets the entries of the component at `place` in the lists of its steps from `entry`'s component and state.
    void UpdateStepLists(const LiveEntry& entry, uint32_t place);
    void RebuildStepLists();
    int _building = 0;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<Object>> _pendingDestroys;
    // Destroyed objects whose memory is released at the end of the frame, so that a step that
    // destroyed its own object can still return safely.
    std::vector<std::unique_ptr<GameObject>> _graveyardObjects;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;
    std::vector<std::unique_ptr<Scene>> _graveyardScenes;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* object : AllObjects(includeInactive)) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (GameObject* object : AllObjects(includeInactive)) {
        for (T* match : object->GetComponents<T>()) found.push_back(match);
    }
    return found;
}

}  // namespace engine
