#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Shorthands on the running engine's world for game code. Null arguments do nothing.

// Destroyed at the end of the current frame.
inline void Destroy(GameObject* object) {
    if (object != nullptr) World::Current().Destroy(*object);
}
inline void Destroy(Component* component) {
    if (component != nullptr) World::Current().Destroy(*component);
}
inline void DestroyImmediate(GameObject* object) {
    if (object != nullptr) World::Current().DestroyImmediate(*object);
}
inline void DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) World::Current().DontDestroyOnLoad(*object);
}

// A copy of a template or live tree (see World::Instantiate).
inline GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}

// The copy's component that corresponds to `component` of the original's root.
template <class T>
T* Instantiate(const T& component, GameObject* parent = nullptr) {
    return Instantiate(component.GetGameObject(), parent).template GetComponent<T>();
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindObjectOfType<T>(includeInactive) : nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
