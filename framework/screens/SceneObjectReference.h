#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// Makes its scene object findable by name from anywhere, without searching the scenes: at creation it
// enters itself in one static table under _nameOverride (or, when that is empty, its object's name)
// and leaves it at destruction. Names are exact and case-sensitive; a second reference under a taken
// name logs an error and stays out of the table (its destruction leaves the first one registered). A
// reference takes its entry with it when destroyed, also after a rename (the warning for the new name
// aside), and an entry whose reference is gone never turns a later registration of its name away.
//   auto* config = SceneObjectReference::FindComponent<RemoteConfigFacade>("RemoteConfigFacade");
class SceneObjectReference final : public engine::Component {
    ENGINE_TYPE(SceneObjectReference, engine::Component)
public:
    // Editor values: the registration name, and the component the reference stands for (none: the
    // object itself).
    std::string _nameOverride;
    engine::Ref<engine::Component> _component;

    static engine::GameObject* FindSceneObject(std::string_view name);
    // The reference's component when it is a T, else the first T on its object; null when none.
    template <class T>
    static T* FindComponent(std::string_view name);

    static void Describe(engine::TypeBuilder<SceneObjectReference>& type);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    static const SceneObjectReference* Find(std::string_view name);
    static void ResetStatics() { _sReferencesDict.clear(); }
    std::string _pName() const;

    static std::map<std::string, engine::Ref<SceneObjectReference>, std::less<>> _sReferencesDict;
    static const bool _resetRegistered;
};

template <class T>
T* SceneObjectReference::FindComponent(std::string_view name) {
    const SceneObjectReference* reference = Find(name);
    if (reference == nullptr) return nullptr;
    if (T* component = dynamic_cast<T*>(reference->_component.Get())) return component;
    return reference->GetComponent<T>();
}

}  // namespace BraskEngine
