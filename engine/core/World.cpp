/*
 * Owns the scenes and their object trees, and takes components from creation through the per-frame
 * steps to release. Awakening a tree gives components a place in the live list and calls OnCreate
 * and OnEnable, while OnStart waits in a queue. Step lists derived from the live list let a frame
 * phase visit only the components that have that step. Destruction runs OnDisable and OnRemove,
 * expires the objects and parks their memory in graveyards until ReleaseDestroyed. Steps may
 * create or destroy things at any time, so walks use handles or read their lists again. Nothing
 * here locks, so use from several threads needs outside ordering.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace engine {

namespace {

// Not owned. The destructor leaves it as it is, so whoever sets it must clear or replace it before
// that world goes.
World* g_current = nullptr;

// Goes through a parent before its children, which gives the steps their top-down order. A visit
// must leave the child lists alone; code that runs component steps collects the tree first.
template <class F>
void VisitPreOrder(GameObject& object, F&& visit) {
    visit(object);
    for (GameObject* child : object.GetChildren()) VisitPreOrder(*child, visit);
}

std::vector<GameObject*> CollectTree(GameObject& root) {
    std::vector<GameObject*> objects;
    VisitPreOrder(root, [&objects](GameObject& object) { objects.push_back(&object); });
    return objects;
}

// Components of an object as handles, so that a step that destroys or adds components cannot
// invalidate the walk.
std::vector<Ref<Component>> ComponentHandles(const GameObject& object) {
    std::vector<Ref<Component>> handles;
    for (const auto& component : object.GetAllComponents()) handles.emplace_back(component.get());
    return handles;
}

// The stack text of a failed step, made only when one fails.
auto StepText(const Component& component, const char* step) {
    return [&component, step] { return component.ToString() + "." + step; };
}

// Calls `call` for every entry of `entries` (the world's live list or one of its step lists) whose state has
// every bit of `wanted`, in order; entries added meanwhile wait for the next walk. `changes` counts the changes
// that may move or shorten the list: the walk holds on to the list's memory and length until it moves. One
// error boundary around the walk, entered again after the call that threw: an exception ends only that call,
// as a boundary around each call would, at no cost to the calls that do not throw.
template <class Entries, class F>
void CallRunning(const Entries& entries, const uint64_t& changes, uint8_t wanted, const char* stepName, F& call) {
    const size_t count = entries.size();
    size_t i = 0;
    // Declared outside the try so that the catch blocks can name the component whose call threw.
    Component* running = nullptr;
    for (;;) {
        try {
            uint64_t seen = changes;
            const auto* data = entries.data();
            size_t end = std::min(count, entries.size());
            for (; i < end; ++i) {
                const auto entry = data[i];
                if (!entry.Runs(wanted)) continue;
                running = &entry.Runner();
                call(*running);
                // Rare: the call added a live place or compacted the lists. Kept off the path of the
                // calls that change nothing, which then take no extra jump.
                if (changes != seen) [[unlikely]] {
                    seen = changes;
                    data = entries.data();
                    // The starting count stays the upper limit: a walk begun with 5 entries still
                    // ends at 5 when a call adds two, and ends at 3 when compaction leaves three.
                    end = std::min(count, entries.size());
                }
            }
            return;
        } catch (const std::exception& error) {
            Log::Exception(error.what(), running->ToString() + "." + stepName);
        } catch (...) {
            Log::Exception("Unknown exception", running->ToString() + "." + stepName);
        }
        // Moves past the component that threw; without this the loop would enter the try at the
        // same index and call it again.
        ++i;
    }
}

// What a step list holds in place of a component that does not run: its steps do nothing, so a phase
// calls it instead of testing every entry.
class Halted final : public Component {
public:
    const TypeInfo& GetType() const override { return Component::StaticType(); }

protected:
    void OnFrame() override {}
    void OnLateFrame() override {}
    void OnFixedFrame() override {}
    void OnGui() override {}
};

// One shared instance stands in for halted components, so a phase can call a step list entry
// without a null test.
Component& HaltedComponent() {
    static Halted halted;
    return halted;
}

// Pairs originals with their copies. A reference to something inside the copied tree leads to its
// copy; for anything else the source itself comes back, so references out of the tree keep their
// target.
class TreeCopy final : public CopyContext {
public:
    Object* Map(Object* source) const override {
        const auto found = _map.find(source);
        return found != _map.end() ? found->second : source;
    }
    void Add(const Object& source, Object& copy) { _map[&source] = &copy; }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace

// The persistent scene is held apart from _scenes: FindScene does not see it and UnloadScene
// refuses it, while GetLoadedScenes still lists it.
World::World(RoutineScheduler& routines)
    : _routines(routines), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

World::~World() {
    // Removal steps run inside the error boundary; what can still throw here is the engine's own
    // bookkeeping, which must not end the process from a destructor.
    try {
        // Removal steps need the objects in memory, so they run first; the memory goes last.
        DestroyAll();
        CompactLive();
        ReleaseDestroyed();
    } catch (const std::exception& error) {
        Log::Exception(std::string("[World] Shutdown failed: ") + error.what());
    } catch (...) {
        Log::Exception("[World] Shutdown failed");
    }
}

World& World::Current() {
    if (g_current == nullptr) throw InvalidOperationError("No engine is running");
    return *g_current;
}

World* World::TryCurrent() { return g_current; }
void World::SetCurrent(World* world) { g_current = world; }

// ---- Scenes ----------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    // A new scene becomes active by itself only when there is no active one; otherwise
    // SetActiveScene has to choose it.
    if (_active == nullptr) _active = _scenes.back().get();
    return *_scenes.back();
}

Scene& World::GetActiveScene() {
    if (_active == nullptr) _active = &CreateScene("Untitled", -1);
    return *_active;
}

void World::SetActiveScene(Scene& scene) { _active = &scene; }

std::vector<Scene*> World::GetLoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) scenes.push_back(scene.get());
    // Comes last, so DestroyAll takes the persistent roots after the others in each round, and
    // searches by name reach them last.
    scenes.push_back(_persistent.get());
    return scenes;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->GetName() == name) return scene.get();
    }
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == _persistent.get() || scene._unloading) return;
    // Set before any removal step runs, so a step that unloads the same scene again returns at
    // once.
    scene._unloading = true;
    DestroyRoots([&scene] { return RootsToDestroy(scene); }, "scene '" + scene.GetName() + "'");
    scene._loaded = false;
    const auto found = std::find_if(_scenes.begin(), _scenes.end(),
                                    [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    // The first remaining scene takes over below. With none left it stays null until CreateScene
    // or GetActiveScene makes one.
    if (_active == &scene) _active = nullptr;
    // Kept until the release of destroyed objects: an outer destruction may still be walking its roots.
    if (found != _scenes.end()) {
        _graveyardScenes.push_back(std::move(*found));
        _scenes.erase(found);
    }
    if (_active == nullptr && !_scenes.empty()) _active = _scenes.front().get();
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.GetParent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object.GetName() + "'");
        return;
    }
    if (object.GetScene() == nullptr || object.GetScene() == _persistent.get()) return;
    std::unique_ptr<GameObject> taken = TakeFromOwner(object);
    AddRoot(*_persistent, std::move(taken));
}

// ---- Objects ---------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, bool rect, Scene& scene) {
    GameObject& object = AddRoot(scene, CreateDetached(std::move(name), rect));
    // During a scene build the awakening waits for EndSceneBuild, so that OnCreate meets a
    // complete scene instead of a half-filled one.
    if (_building == 0) Awaken(object);
    return object;
}

std::unique_ptr<GameObject> World::CreateDetached(std::string name, bool rect) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), rect));
}

GameObject& World::CreateChild(GameObject& parent, std::string name, bool rect) {
    GameObject& child = AddChild(parent, CreateDetached(std::move(name), rect));
    // A parent that is not live yet takes the child along when it is awakened itself.
    if (parent.IsLive()) Awaken(child);
    return child;
}

GameObject& World::AddRoot(Scene& scene, std::unique_ptr<GameObject> root) {
    GameObject& object = *root;
    root->_parent = nullptr;
    VisitPreOrder(object, [&scene](GameObject& o) { o._scene = &scene; });
    // A root has nothing above it that could switch it off, hence true; AddChild passes the state
    // of the parent instead.
    object.RefreshActiveInHierarchy(true);
    scene._roots.push_back(std::move(root));
    return object;
}

GameObject& World::AddChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    GameObject& object = *child;
    child->_parent = &parent;
    VisitPreOrder(object, [&parent](GameObject& o) { o._scene = parent._scene; });
    object.RefreshActiveInHierarchy(parent._activeInHierarchy);
    parent._children.push_back(std::move(child));
    return object;
}

// The whole tree is marked live before the first step, so a child that a step creates is awakened
// by CreateChild and need not be in this list. A component gets OnCreate and then OnEnable before
// the next one gets its OnCreate. Objects inactive in the hierarchy are passed over;
// OnActiveChanged creates their components when they are switched on.
void World::Awaken(GameObject& root) {
    const std::vector<GameObject*> objects = CollectTree(root);
    for (GameObject* object : objects) object->_live = true;
    std::vector<Ref<GameObject>> handles(objects.begin(), objects.end());
    for (const Ref<GameObject>& object : handles) {
        if (!object || !object->_activeInHierarchy || object->_pendingDestroy) continue;
        for (const Ref<Component>& component : ComponentHandles(*object)) {
            // Tested for each component, because the steps of the one before may have switched the
            // object off or destroyed it. The component handle comes first: when it is empty, the
            // object is not touched.
            if (!component || !object->_activeInHierarchy) continue;
            Create(*component);
            ApplyEnable(*component);
        }
    }
}

// Awakens the roots that CreateObject and Instantiate held back during the build. They are taken
// as handles, since the steps of one root may destroy another, and a root that is already live is
// skipped.
void World::EndSceneBuild(Scene& scene) {
    if (_building > 0) --_building;
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : scene.Roots()) roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots) {
        if (root && !root->_live) Awaken(*root);
    }
}

// Works in two rounds: first the whole tree is made and each original is paired with its copy,
// then the fields are copied. A field of the root may refer to a component of the last child,
// which can be mapped only once that child's copy exists. The result belongs to the caller.
std::unique_ptr<GameObject> World::CopyDetached(const GameObject& original) {
    TreeCopy map;
    std::vector<std::pair<const Component*, Component*>> components;
    const std::function<std::unique_ptr<GameObject>(const GameObject&)> copyTree = [&](const GameObject& source) {
        std::unique_ptr<GameObject> copy = CreateDetached(source._name, false);
        copy->_tag = source._tag;
        copy->_layer = source._layer;
        copy->_activeSelf = source._activeSelf;
        map.Add(source, *copy);
        // The transform is made with the object; the rest are made from their types.
        copy->_components.clear();
        copy->_transform = nullptr;
        for (const auto& component : source._components) {
            std::unique_ptr<Component> made = component->GetType().Create();
            // A type that makes no instance ends the whole copy; the parts made so far are freed
            // as their unique_ptrs unwind.
            if (!made) throw InvalidOperationError("Cannot copy component " + component->ToString());
            made->_enabled = component->_enabled;
            Component& attached = copy->Attach(std::move(made));
            map.Add(*component, attached);
            components.emplace_back(component.get(), &attached);
        }
        for (const auto& child : source._children) {
            std::unique_ptr<GameObject> childCopy = copyTree(*child);
            childCopy->_parent = copy.get();
            copy->_children.push_back(std::move(childCopy));
        }
        return copy;
    };
    std::unique_ptr<GameObject> root = copyTree(original);
    for (const auto& [source, copy] : components) source->GetType().CopyFields(*source, *copy, map);
    // Treated as a root for now; AddRoot or AddChild refreshes it again for its real place.
    root->RefreshActiveInHierarchy(true);
    return root;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy = CopyDetached(original);
    copy->_name = original._name + " (Clone)";
    GameObject& placed =
        parent != nullptr ? AddChild(*parent, std::move(copy)) : AddRoot(GetActiveScene(), std::move(copy));
    // A root clone waits only for a scene build, a child clone for its parent to be live. When it
    // waits, it is awakened later with the tree around it.
    if ((parent == nullptr && _building == 0) || (parent != nullptr && parent->IsLive())) Awaken(placed);
    return placed;
}

// The world pose is read before the move, while the old parents still count, and written back
// after it. Without worldPositionStays the local values simply apply under the new parent. Only
// the owning pointer moves, so the object and its transform keep their addresses.
void World::Reparent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    Transform& transform = object.GetTransform();
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    const Vector3 scale = transform.GetLossyScale();
    const bool wasActive = object._activeInHierarchy;
    Scene* scene = object._scene;
    std::unique_ptr<GameObject> taken = TakeFromOwner(object);
    if (parent != nullptr) {
        AddChild(*parent, std::move(taken));
    } else if (scene != nullptr) {
        AddRoot(*scene, std::move(taken));
    } else {
        throw InvalidOperationError("A detached object cannot be moved to a scene root");
    }
    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        const Transform* above = transform.GetParent();
        const Vector3 parentScale = above != nullptr ? above->GetLossyScale() : Vector3::ONE;
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A parent scale of
        // zero cannot be divided by, so the world value is used unchanged.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // The move itself can switch the object: active before and now under an inactive parent, its
    // components need OnDisable.
    if (object._live && wasActive != object._activeInHierarchy) OnActiveChanged(object, wasActive);
}

// Cuts the object out of its parent's children or its scene's roots and hands ownership to the
// caller, who must place or keep the result: dropping it deletes the tree.
std::unique_ptr<GameObject> World::TakeFromOwner(GameObject& object) {
    std::unique_ptr<GameObject> taken;
    if (object._parent != nullptr) {
        auto& siblings = object._parent->_children;
        const auto found = std::find_if(siblings.begin(), siblings.end(),
                                        [&object](const std::unique_ptr<GameObject>& s) { return s.get() == &object; });
        if (found != siblings.end()) {
            taken = std::move(*found);
            siblings.erase(found);
        }
    } else {
        taken = object._scene->TakeRoot(object);
    }
    if (taken == nullptr) throw InvalidOperationError("Object '" + object._name + "' has no owner");
    object._parent = nullptr;
    return taken;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void World::OnComponentAttached(Component& component) {
    if (component._gameObject->_activeInHierarchy) {
        Create(component);
        ApplyEnable(component);
    }
}

// The direction is fixed by the root's state at the start, and objects that do not match it are
// skipped: a child that is switched off itself stays untouched when its root is activated. The
// steps may destroy objects, hence the handles.
void World::OnActiveChanged(GameObject& root, bool wasActiveInHierarchy) {
    (void)wasActiveInHierarchy;
    const std::vector<GameObject*> objects = CollectTree(root);
    std::vector<Ref<GameObject>> handles(objects.begin(), objects.end());
    const bool activating = root._activeInHierarchy;
    for (const Ref<GameObject>& object : handles) {
        if (!object || object->_activeInHierarchy != activating) continue;
        for (const Ref<Component>& component : ComponentHandles(*object)) {
            if (!component) continue;
            if (activating) {
                // An earlier component's step may have switched the object off again; the
                // remaining ones are then left alone.
                if (!object->_activeInHierarchy) break;
                Create(*component);
                ApplyEnable(*component);
            } else {
                ApplyDisable(*component);
                // Only deactivation and destruction stop routines; disabling a single component
                // through OnEnabledChanged does not.
                StopBehaviours(*component);
            }
        }
    }
}

void World::OnEnabledChanged(Component& component) {
    // Before the object is awakened the flag alone is enough, since ApplyEnable reads it later.
    if (!component._gameObject->_live) return;
    if (component._enabled) {
        ApplyEnable(component);
    } else {
        ApplyDisable(component);
    }
}

// Gives the component a place at the end of the live list and calls OnCreate once. The flag and
// the place are set before the call, so a nested attempt from inside OnCreate returns at once.
void World::Create(Component& component) {
    if (component._created || component._removing) return;
    // Checked before anything is set, so a refused component stays uncreated and has no place.
    if (_live.size() >= MAX_LIVE_PLACES) throw InvalidOperationError("Too many live components");
    component._created = true;
    component._liveIndex = static_cast<uint32_t>(_live.size());
    _live.push_back({&component, component.GetType().FrameSteps(), LiveStateOf(component)});
    AddToStepLists(_live.back(), component._liveIndex);
    ++_liveListChanges;
    CallGuarded([&component] { component.OnCreate(); }, StepText(component, "OnCreate"));
}

void World::ApplyEnable(Component& component) {
    if (!component._created || !component._enabled || component._enableApplied || component._pendingDestroy ||
        !component._gameObject->_activeInHierarchy) {
        return;
    }
    // Keeps OnEnable and OnDisable in pairs. It is set before the call, so a component that
    // disables itself in its own OnEnable still gets its OnDisable.
    component._enableApplied = true;
    SyncLiveState(component);
    CallGuarded([&component] { component.OnEnable(); }, StepText(component, "OnEnable"));
    // Enabling, disabling and enabling again before the start queues a component twice;
    // RunPendingStarts drops the duplicate.
    if (!component._started) _pendingStarts.emplace_back(&component);
}

void World::ApplyDisable(Component& component) {
    if (!component._enableApplied) return;
    component._enableApplied = false;
    SyncLiveState(component);
    CallGuarded([&component] { component.OnDisable(); }, StepText(component, "OnDisable"));
}

void World::StopBehaviours(Component& component) { _routines.StopAll(component); }

// Works in batches until the queue is empty, because an OnStart may enable further components.
// Within a batch the order is that of the live list, thus of creation, and not the order of
// enabling.
void World::RunPendingStarts() {
    while (!_pendingStarts.empty()) {
        std::vector<Ref<Component>> batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        std::vector<Component*> ready;
        for (const Ref<Component>& handle : batch) {
            Component* component = handle.Get();
            if (component != nullptr && !component->_started) ready.push_back(component);
        }
        std::sort(ready.begin(), ready.end(),
                  [](const Component* a, const Component* b) { return a->_liveIndex < b->_liveIndex; });
        // Sorting has made equal pointers neighbours, as std::unique needs: live places 4, 2, 4
        // become 2, 4, 4 and then 2, 4.
        ready.erase(std::unique(ready.begin(), ready.end()), ready.end());
        std::vector<Ref<Component>> handles(ready.begin(), ready.end());
        for (const Ref<Component>& handle : handles) {
            // Looked up again, since an earlier OnStart in the batch may have destroyed or
            // disabled this one. A disabled component is dropped here and queued again by its next
            // ApplyEnable.
            Component* component = handle.Get();
            if (component == nullptr || component->_started || !component->_enableApplied ||
                component->_pendingDestroy) {
                continue;
            }
            component->_started = true;
            SyncLiveState(*component);
            CallGuarded([component] { component->OnStart(); }, StepText(*component, "OnStart"));
        }
    }
}

// A pending component loses ENABLED while _enableApplied may still be set: its frame steps end at
// once, and the OnDisable it is owed comes later.
uint8_t World::LiveStateOf(const Component& component) {
    return static_cast<uint8_t>((component._enableApplied && !component._pendingDestroy ? ENABLED : 0) |
                                (component._started ? STARTED : 0));
}

// Has to follow a change to the flags LiveStateOf reads, because the walks look at the live entry
// and the step lists instead of the component.
void World::SyncLiveState(const Component& component) {
    if (!component._created || component._liveIndex >= _live.size()) return;
    LiveEntry& entry = _live[component._liveIndex];
    // A removed component keeps its old index, which after compaction may belong to another;
    // without this test it would overwrite that entry.
    if (entry.component != &component) return;
    entry.state = LiveStateOf(component);
    UpdateStepLists(entry, component._liveIndex);
}

// A step of 0 walks the whole live list, for calls that have no step list. Otherwise step must be
// a single bit whose position picks the list: 4 has two trailing zeros and gives list 2.
template <class F>
void World::ForEachRunning(uint8_t step, uint8_t wanted, const char* stepName, F&& call) {
    if (step == 0) {
        CallRunning(_live, _liveListChanges, wanted, stepName, call);
    } else {
        // A step list holds only components that run, in every bit of `wanted`.
        CallRunning(_liveWithStep[static_cast<size_t>(std::countr_zero(step))].entries, _liveListChanges, wanted,
                    stepName, call);
    }
}

void World::RunFrame() {
    ForEachRunning(TypeInfo::FRAME, ENABLED | STARTED, "OnFrame", [](Component& component) { component.OnFrame(); });
}

void World::RunLateFrame() {
    ForEachRunning(TypeInfo::LATE_FRAME, ENABLED | STARTED, "OnLateFrame",
                   [](Component& component) { component.OnLateFrame(); });
}

void World::RunFixedFrame() {
    ForEachRunning(TypeInfo::FIXED_FRAME, ENABLED | STARTED, "OnFixedFrame",
                   [](Component& component) { component.OnFixedFrame(); });
}

void World::RunGui() {
    ForEachRunning(TypeInfo::GUI, ENABLED | STARTED, "OnGui", [](Component& component) { component.OnGui(); });
}

// Asks for ENABLED alone, so components still waiting for OnStart are told too, unlike in the
// frame phases. The same holds for focus and quit.
void World::NotifyPause(bool paused) {
    ForEachRunning(0, ENABLED, "OnApplicationPause",
                   [paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::NotifyFocus(bool focused) {
    ForEachRunning(0, ENABLED, "OnApplicationFocus",
                   [focused](Component& component) { component.OnApplicationFocus(focused); });
}

void World::NotifyQuit() {
    ForEachRunning(0, ENABLED, "OnApplicationQuit", [](Component& component) { component.OnApplicationQuit(); });
}

// ---- Destruction -----------------------------------------------------------------------------

namespace {

// A transform goes only with its object.
bool RefusesDestruction(const Component& component) {
    if (&component != static_cast<const Component*>(&component.GetGameObject().GetTransform())) return false;
    Log::Error("Cannot destroy the transform of '" + component.GetName() + "'; destroy the object instead");
    return true;
}

}  // namespace

// Silences the whole tree at once, children included; OnDisable and OnRemove follow when
// DestroyNow reaches it.
void World::MarkPending(GameObject& root) {
    VisitPreOrder(root, [this](GameObject& object) {
        object._pendingDestroy = true;
        for (const auto& component : object._components) {
            component->_pendingDestroy = true;
            SyncLiveState(*component);
        }
    });
}

void World::Destroy(GameObject& object) {
    if (object._pendingDestroy) return;
    MarkPending(object);
    // Queued as a handle, so a target that DestroyImmediate takes in the meantime is skipped in
    // ProcessDestructions.
    _pendingDestroys.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (RefusesDestruction(component)) return;
    if (component._pendingDestroy) return;
    component._pendingDestroy = true;
    SyncLiveState(component);
    _pendingDestroys.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void World::DestroyImmediate(Component& component) {
    if (RefusesDestruction(component)) return;
    component._pendingDestroy = true;
    SyncLiveState(component);
    DestroyNow(component);
}

// Removal steps may queue further targets, so batches are taken until none is left. The memory is
// freed only at the end; after this call raw pointers to destroyed objects and components must not
// be used.
void World::ProcessDestructions() {
    while (!_pendingDestroys.empty()) {
        std::vector<Ref<Object>> batch = std::move(_pendingDestroys);
        _pendingDestroys.clear();
        for (const Ref<Object>& handle : batch) {
            Object* target = handle.Get();
            if (target == nullptr) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
            }
        }
    }
    CompactLive();
    ReleaseDestroyed();
}

// Marks the tree as going and returns the components that no earlier call took. _removing is the
// mark for that: a component already being destroyed on its own is left to that call and does not
// get its removal steps twice.
std::vector<Ref<Component>> World::TakeForDestruction(GameObject& root) {
    std::vector<Ref<Component>> taken;
    for (GameObject* object : CollectTree(root)) {
        object->_destroying = true;
        object->_pendingDestroy = true;
        for (const auto& component : object->_components) {
            if (component->_removing) continue;
            component->_removing = true;
            component->_pendingDestroy = true;
            SyncLiveState(*component);
            taken.emplace_back(component.get());
        }
    }
    return taken;
}

// In each pass all taken components are disabled and their routines stopped before the first
// OnRemove, so OnRemove finds its neighbours disabled but still in memory. At the end the tree
// moves to the graveyard instead of being deleted, because callers further up may still be working
// inside it. A nested call for the same tree returns at _destroying.
void World::DestroyNow(GameObject& root, bool runSteps) {
    if (root._destroying) return;
    // Each pass takes the components the tree holds and no pass took before: the steps of one pass may
    // add to the tree, and what they add dies in the next.
    for (int pass = 0;; ++pass) {
        const std::vector<Ref<Component>> dying = TakeForDestruction(root);
        // For example, the first pass takes A and B, A's OnRemove adds C, the second pass takes C,
        // and the third finds nothing and ends the loop.
        if (dying.empty()) break;
        if (runSteps && pass == MAX_DESTRUCTION_PASSES) {
            Log::Error("[World] The removal steps of '" + root._name +
                       "' keep adding to it; the rest goes without its steps");
            runSteps = false;
        }
        for (const Ref<Component>& component : dying) {
            if (!component) continue;
            if (runSteps) {
                ApplyDisable(*component);
            } else {
                // OnDisable is left out, so the flag is cleared by hand and nothing later takes
                // the component for enabled.
                component->_enableApplied = false;
                SyncLiveState(*component);
            }
            StopBehaviours(*component);
        }
        for (const Ref<Component>& component : dying) {
            if (!component) continue;
            RemoveFromLive(*component);
            // A component that was never created, as on an object that was never active, had no
            // OnCreate and gets no OnRemove.
            if (runSteps && component->_created) {
                Component* c = component.Get();
                CallGuarded([c] { c->OnRemove(); }, StepText(*c, "OnRemove"));
            }
        }
    }
    // Collected again, because the passes may have added objects. Expiry waits until the removal
    // steps are over, so they can still reach the tree through handles.
    for (GameObject* object : CollectTree(root)) {
        object->Expire();
        for (const auto& component : object->_components) component->Expire();
    }
    if (root._scene == nullptr && root._parent == nullptr) return;  // detached trees belong to their holder
    _graveyardObjects.push_back(TakeFromOwner(root));
}

// Follows the order used for a whole object. OnRemove may destroy the owning object as well, but
// the graveyard keeps that in memory, so the component list read below still exists.
void World::DestroyNow(Component& component) {
    if (component._removing) return;  // already going, on its own or with its object
    component._removing = true;
    component._pendingDestroy = true;
    SyncLiveState(component);
    ApplyDisable(component);
    StopBehaviours(component);
    RemoveFromLive(component);
    if (component._created) CallGuarded([&component] { component.OnRemove(); }, StepText(component, "OnRemove"));
    auto& components = component._gameObject->_components;
    const auto found =
        std::find_if(components.begin(), components.end(),
                     [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (found != components.end()) {
        component.Expire();
        _graveyardComponents.push_back(std::move(*found));
        components.erase(found);
    }
}

// A root being destroyed stays in its scene's list until its steps are done. Returning it here
// would keep DestroyRoots going round without progress, since that skips such roots.
std::vector<Ref<GameObject>> World::RootsToDestroy(Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : scene.Roots()) {
        if (!root->_destroying) roots.emplace_back(root.get());
    }
    return roots;
}

// Asks for a new batch each round until one comes back empty, because removal steps can create
// roots. From round MAX_DESTRUCTION_PASSES on, the rest goes without steps, so those can add
// nothing more.
template <class Roots>
void World::DestroyRoots(Roots&& roots, const std::string& what) {
    bool runSteps = true;
    for (int round = 0;; ++round) {
        const std::vector<Ref<GameObject>> batch = roots();
        if (batch.empty()) return;
        if (runSteps && round == MAX_DESTRUCTION_PASSES) {
            Log::Error("[World] The removal steps in " + what +
                       " keep creating objects; the rest goes without its steps");
            runSteps = false;
        }
        for (const Ref<GameObject>& root : batch) {
            if (root && !root->_destroying) DestroyNow(*root, runSteps);
        }
    }
}

void World::ReleaseDestroyed() {
    // Destructors of released objects may destroy further objects; keep going until none are left.
    while (!_graveyardObjects.empty() || !_graveyardComponents.empty() || !_graveyardScenes.empty()) {
        // What was placed in an unloaded scene since goes with it.
        for (const auto& scene : _graveyardScenes) {
            DestroyRoots([&scene] { return RootsToDestroy(*scene); }, "scene '" + scene->GetName() + "'");
        }
        // Moved into locals so that the members are empty when the destructors run, and what those
        // destroy waits for the next round. The locals die in reverse order: scenes, then
        // components, then objects.
        auto objects = std::move(_graveyardObjects);
        auto components = std::move(_graveyardComponents);
        auto scenes = std::move(_graveyardScenes);
        _graveyardObjects.clear();
        _graveyardComponents.clear();
        _graveyardScenes.clear();
    }
}

// Leaves a hole instead of erasing, so the other components keep their places and a walk in
// progress does not shift. CompactLive closes the holes.
void World::RemoveFromLive(Component& component) {
    if (!component._created || component._liveIndex >= _live.size() ||
        _live[component._liveIndex].component != &component) {
        return;
    }
    LiveEntry& entry = _live[component._liveIndex];
    // The frame steps are kept because UpdateStepLists finds the lists by them; the zero state
    // makes it put the halted component there.
    entry = {nullptr, entry.frameSteps, 0};
    UpdateStepLists(entry, component._liveIndex);
    ++_liveHoles;
}

Component& World::StepRunner(const LiveEntry& entry) {
    return entry.Runs(ENABLED | STARTED) ? *entry.component : HaltedComponent();
}

// Adds the entry to the list of each bit set in frameSteps: 5 has bits 0 and 2 and goes into lists
// 0 and 2. Calls must come in rising order of place, since UpdateStepLists searches places by
// halving.
void World::AddToStepLists(const LiveEntry& entry, uint32_t place) {
    Component& runner = StepRunner(entry);
    for (size_t bit = 0; bit < _liveWithStep.size(); ++bit) {
        if ((entry.frameSteps & (1U << bit)) == 0) continue;
        _liveWithStep[bit].entries.push_back({&runner});
        _liveWithStep[bit].places.push_back(place);
    }
}

void World::UpdateStepLists(const LiveEntry& entry, uint32_t place) {
    Component& runner = StepRunner(entry);
    for (size_t bit = 0; bit < _liveWithStep.size(); ++bit) {
        if ((entry.frameSteps & (1U << bit)) == 0) continue;
        StepList& list = _liveWithStep[bit];
        // Each list is in live order: its entry is found by its place.
        const auto found = std::lower_bound(list.places.begin(), list.places.end(), place);
        if (found != list.places.end() && *found == place) {
            // With places 0, 3 and 7, live place 3 is found at index 1, so entries[1] gets the new
            // runner.
            list.entries[static_cast<size_t>(found - list.places.begin())].component = &runner;
        }
    }
}

void World::RebuildStepLists() {
    for (StepList& list : _liveWithStep) {
        list.entries.clear();
        list.places.clear();
    }
    for (size_t i = 0; i < _live.size(); ++i) AddToStepLists(_live[i], static_cast<uint32_t>(i));
}

void World::CompactLive() {
    if (_liveHoles == 0) return;
    size_t next = 0;
    // Copied, because the same list is written during the walk; next never passes the entry being
    // read. From A, hole, B, the component B moves from place 2 to 1 and the list shrinks to two.
    for (const LiveEntry entry : _live) {
        if (entry.component == nullptr) continue;
        entry.component->_liveIndex = static_cast<uint32_t>(next);
        _live[next++] = entry;
    }
    _live.resize(next);
    _liveHoles = 0;
    // The step lists store live places, which have just shifted, so they are made anew.
    RebuildStepLists();
    // Tells a walk in progress to read the list's memory and length again.
    ++_liveListChanges;
}

void World::DestroyAll() {
    // Removal steps may create objects in any scene, one already emptied included: every round looks
    // at every scene again.
    DestroyRoots(
        [this] {
            std::vector<Ref<GameObject>> roots;
            for (Scene* scene : GetLoadedScenes()) {
                for (Ref<GameObject>& root : RootsToDestroy(*scene)) roots.push_back(std::move(root));
            }
            return roots;
        },
        "every scene");
    // The queue may still hold targets that the rounds have already taken.
    _pendingDestroys.clear();
}

// ---- Queries ---------------------------------------------------------------------------------

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> objects;
    for (Scene* scene : GetLoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            VisitPreOrder(*root, [&](GameObject& object) {
                if (includeInactive || object._activeInHierarchy) objects.push_back(&object);
            });
        }
    }
    return objects;
}

// The first match in the order of AllObjects wins when several objects share the name. Each call
// builds the full list, so it costs a walk over all loaded scenes.
GameObject* World::FindActiveObject(std::string_view name) const {
    for (GameObject* object : AllObjects(false)) {
        if (object->GetName() == name) return object;
    }
    return nullptr;
}

}  // namespace engine
