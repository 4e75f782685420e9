#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/resources/Resources.h"

#include <string>
#include <string_view>

// The component members of Extensions.
namespace BraskEngine::Extensions {

// The scene object's T component; when it has none, a new one, handed to onNewComponent first.
template <class T>
T* EnsureComponent(engine::GameObject& obj, const engine::Delegate<void(T*)>& onNewComponent = {}) {
    if (T* existing = obj.GetComponent<T>()) return existing;
    T* added = obj.AddComponent<T>();
    if (onNewComponent) onNewComponent(added);
    return added;
}

// The same on the component's scene object.
template <class T>
T* EnsureComponent(engine::Component& bhv, const engine::Delegate<void(T*)>& onNewComponent = {}) {
    return EnsureComponent<T>(bhv.GetGameObject(), onNewComponent);
}

// The T component of a new copy of `original`; when the copy has none it logs
// "Object \"<copy>\" does not have component \"<T>\" attached", gives null and the copy stays.
template <class T>
T* Instantiate(const engine::GameObject& original) {
    engine::GameObject& copy = engine::Instantiate(original);
    if (T* component = copy.GetComponent<T>()) return component;
    engine::Log::Error("Object \"" + copy.ToString() + "\" does not have component \"" + T::StaticType().Name() +
                       "\" attached");
    return nullptr;
}

// The same for the object template at a resource path; a missing template logs
// "Couldn't load prefab \"<path>\" from resources" and gives null.
template <class T>
T* Instantiate(std::string_view prefabName) {
    const engine::GameObject* prefab = engine::Resources::Current().LoadTemplate(prefabName);
    if (prefab == nullptr) {
        engine::Log::Error("Couldn't load prefab \"" + std::string(prefabName) + "\" from resources");
        return nullptr;
    }
    return Instantiate<T>(*prefab);
}

}  // namespace BraskEngine::Extensions
