#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;
class Scene;
class World;

namespace detail {
// Component classes are added and looked up by their own registered type: a class that only inherits its
// base's declaration would be made, found and stepped as the base. Interfaces are looked up freely.
template <class T>
concept LooksUpOwnType = !std::is_base_of_v<Component, T> || std::is_same_v<T, Component> || DeclaresOwnType<T>;
}  // namespace detail

// Flags that keep an object out of the editor's views and saves; the running game only carries them.
// Combinations are the bitwise or of the single flags (DontSave = 4 | 16 | 32, HideAndDontSave = 61).
enum class HideFlags : uint8_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

// A scene object: a name, an active flag, a tag and layer, exactly one transform (its first
// component), further components in order, and ordered children that it owns.
class GameObject final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }

    // A new active object at the root of the active scene. `rect` gives it a rect transform.
    static GameObject& Create(std::string name, bool rect = false);
    // The first active object of that exact name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string ToString() const override { return _name; }

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    // Activation runs the creation step of components never created, then their enable steps,
    // before it returns; deactivation runs disable steps and stops the routines of the components.
    void SetActive(bool active);

    HideFlags GetHideFlags() const { return _hideFlags; }
    void SetHideFlags(HideFlags flags) { _hideFlags = flags; }

    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer);

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }
    // False for templates (kept aside, never run) and while a scene or copy is being built.
    bool IsLive() const { return _live; }

    // Hierarchy.
    GameObject* GetParent() const { return _parent; }
    GameObject& GetRoot();
    size_t GetChildCount() const { return _children.size(); }
    GameObject& GetChild(size_t index) const { return *_children.at(index); }
    std::vector<GameObject*> GetChildren() const;
    // Moves this object under `parent` (null: the root of its scene). With `worldPositionStays` the
    // world placement is kept, otherwise the local values.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject& ancestor) const;
    // Changes whenever an object anywhere moves to another parent or gains a component: what is worked out
    // from the objects above an object and their components (its nearest canvas) holds while it stays put.
    static uint64_t HierarchyVersion();
    // A direct child by name, or a descendant by a "/"-separated path of names; null when absent.
    GameObject* FindChild(std::string_view path) const;
    // The first descendant of that name, depth first; null when absent.
    GameObject* FindChildDeep(std::string_view name) const;
    // "Root/Child/Leaf".
    std::string GetPath() const;

    // Components.
    template <class T>
    T* AddComponent();
    Component& AddComponent(const TypeInfo& type);
    // The first component that is a T (class or interface), in component order; null when none.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls `visit(T&)` for each component that is a T, in component order, without building a list. The
    // visit must not add or remove components of this object.
    template <class T, class F>
    void ForEachComponent(F&& visit) const;
    // Components of this object and its descendants in tree order, inactive ones included or not.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The nearest T at this object or above.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return _components; }
    // The first component of the registered type (or a derived type), or null.
    Component* GetComponent(const TypeInfo& type) const;

private:
    friend class World;
    friend class Scene;

    GameObject(std::string name, bool rect);
    Component& Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    template <class F>
    void VisitTree(F&& visit, bool includeInactive) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    HideFlags _hideFlags = HideFlags::None;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false;
    bool _pendingDestroy = false;
    bool _destroying = false;
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

template <class F>
void GameObject::VisitTree(F&& visit, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    visit(*this);
    for (const auto& child : _children) child->VisitTree(visit, includeInactive);
}

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(DeclaresOwnType<T>, "a component class needs its own ENGINE_TYPE declaration");
    return static_cast<T*>(&Attach(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    static_assert(detail::LooksUpOwnType<T>, "a component class needs its own ENGINE_TYPE declaration");
    for (const auto& component : _components) {
        if (T* found = ComponentCast<T>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&found](T& match) { found.push_back(&match); });
    return found;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& visit) const {
    static_assert(detail::LooksUpOwnType<T>, "a component class needs its own ENGINE_TYPE declaration");
    for (const auto& component : _components) {
        if (T* match = ComponentCast<T>(component.get())) visit(*match);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    static_assert(detail::LooksUpOwnType<T>, "a component class needs its own ENGINE_TYPE declaration");
    T* found = nullptr;
    VisitTree(
        [&found](const GameObject& object) {
            if (found == nullptr) found = object.GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    static_assert(detail::LooksUpOwnType<T>, "a component class needs its own ENGINE_TYPE declaration");
    std::vector<T*> found;
    VisitTree(
        [&found](const GameObject& object) {
            object.ForEachComponent<T>([&found](T& match) { found.push_back(&match); });
        },
        includeInactive);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    static_assert(detail::LooksUpOwnType<T>, "a component class needs its own ENGINE_TYPE declaration");
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace engine
