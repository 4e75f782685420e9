/*
 * Implements the scene object's tree, active state and component list. Each object owns its
 * children and components through unique pointers, while parent and scene are plain back pointers.
 * Components arrive through Attach, which links them to the object; moves to a new parent are
 * checked here and then carried out by the current World. Both bump one process-wide version
 * number, by which callers can tell that cached hierarchy lookups are stale. World hears of
 * activation and attachment just for objects marked live.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// Starts at 1, so a stored 0 matches no version handed out. Relaxed ordering keeps the count exact
// but does not publish tree changes to other threads.
std::atomic<uint64_t> hierarchyVersion{1};

void HierarchyChanged() { hierarchyVersion.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

uint64_t GameObject::HierarchyVersion() { return hierarchyVersion.load(std::memory_order_relaxed); }

const TypeInfo& GameObject::StaticType() { return TypeRegistry::Describe<GameObject>("GameObject"); }

GameObject::GameObject(std::string name, bool rect) : _name(std::move(name)) {
    if (rect) {
        Attach(std::make_unique<RectTransform>());
    } else {
        Attach(std::make_unique<Transform>());
    }
}

// Members are destroyed in reverse order of declaration, so the children go before this object's
// own components.
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, bool rect) {
    World& world = World::Current();
    return world.CreateObject(std::move(name), rect, world.GetActiveScene());
}

GameObject* GameObject::Find(std::string_view name) {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindActiveObject(name) : nullptr;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    // Under an inactive parent the result stays false: the object's own flag turns on, but
    // wasActive equals the new state and World is not told.
    RefreshActiveInHierarchy(_parent == nullptr || _parent->_activeInHierarchy);
    if (_live && wasActive != _activeInHierarchy) World::Current().OnActiveChanged(*this, wasActive);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    _activeInHierarchy = parentActive && _activeSelf;
    // Children keep their own _activeSelf, so one switched off by itself stays off when the parent
    // comes back on.
    for (const auto& child : _children) child->RefreshActiveInHierarchy(_activeInHierarchy);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("A layer is a number from 0 to 31");
    _layer = layer;
}

GameObject& GameObject::GetRoot() {
    GameObject* object = this;
    while (object->_parent != nullptr) object = object->_parent;
    return *object;
}

std::vector<GameObject*> GameObject::GetChildren() const {
    std::vector<GameObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.push_back(child.get());
    return children;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (object == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (_destroying) {
        Log::Error("[GameObject] Cannot move '" + _name + "' while it is being destroyed");
        return;
    }
    // IsChildOf counts an object as its own child, so this also refuses parenting an object to
    // itself; either case would close a loop that GetRoot could not leave.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("[GameObject] Cannot make '" + _name + "' a child of its own descendant '" + parent->_name + "'");
        return;
    }
    World::Current().Reparent(*this, parent, worldPositionStays);
    HierarchyChanged();
}

size_t GameObject::GetSiblingIndex() const {
    const auto& siblings = _parent != nullptr ? _parent->_children : _scene != nullptr ? _scene->Roots() : _children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto* siblings = _parent != nullptr ? &_parent->_children : _scene != nullptr ? &_scene->Roots() : nullptr;
    if (siblings == nullptr) return;
    const auto current = std::find_if(siblings->begin(), siblings->end(),
                                      [this](const std::unique_ptr<GameObject>& s) { return s.get() == this; });
    // Ownership is taken out first because erasing a full slot would destroy this object.
    std::unique_ptr<GameObject> self = std::move(*current);
    siblings->erase(current);
    // The limit is taken after the removal: in A, B, C, moving A to 2 gives B, C, A, and larger
    // values also end last.
    index = std::min(index, siblings->size());
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Resolves one name per round: "Arm/Hand" takes the child "Arm", then searches it for "Hand". The
// first child with a matching name is final, so a later "Arm" that does hold a "Hand" is not
// tried. An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* object = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : object->_children) {
            if (child->_name == name) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        object = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return object == this ? nullptr : const_cast<GameObject*>(object);
}

GameObject* GameObject::FindChildDeep(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
        if (GameObject* found = child->FindChildDeep(name)) return found;
    }
    return nullptr;
}

std::string GameObject::GetPath() const { return _parent != nullptr ? _parent->GetPath() + "/" + _name : _name; }

Component& GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.Create();
    if (!component) throw ArgumentError("Type '" + type.Name() + "' cannot be added as a component");
    return Attach(std::move(component));
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : _components) {
        if (component->GetType().IsA(type)) return component.get();
    }
    return nullptr;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached._gameObject = this;
    // The constructor attaches the transform before anything else, so the pointer is set then and
    // later components leave it alone.
    if (_transform == nullptr) _transform = dynamic_cast<Transform*>(&attached);
    _components.push_back(std::move(component));
    HierarchyChanged();
    if (_live) World::Current().OnComponentAttached(attached);
    return attached;
}

}  // namespace engine
