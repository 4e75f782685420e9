/*
 * Copies a template on each request and passes what is given back to the engine's destroy call.
 * The template may be a scene object or a component, so both directions branch on the runtime
 * type.
 */
#include "framework/pooling/BasicPrefabInstantiator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>

namespace BraskEngine {

void BasicPrefabInstantiator::Describe(engine::TypeBuilder<BasicPrefabInstantiator>& type) {
    ENGINE_FIELD(type, _prefab);
}

ENGINE_REGISTER_TYPE(BasicPrefabInstantiator)

engine::Object* BasicPrefabInstantiator::CreateInstance() {
    engine::Object* prefab = _prefab.Get();
    if (auto* object = dynamic_cast<engine::GameObject*>(prefab)) return &engine::Instantiate(*object);
    if (auto* component = dynamic_cast<engine::Component*>(prefab)) {
        const auto& originals = component->GetGameObject().GetAllComponents();
        // A component cannot be copied alone here: its whole object is copied and the counterpart
        // is found by position. If the template is the third component, index 2 of the copy is
        // returned.
        const auto at = std::find_if(originals.begin(), originals.end(),
                                     [component](const auto& original) { return original.get() == component; });
        engine::GameObject& copy = engine::Instantiate(component->GetGameObject());
        // The copy's components stand in the original's order.
        const auto index = static_cast<size_t>(at - originals.begin());
        return index < copy.GetAllComponents().size() ? copy.GetAllComponents()[index].get() : nullptr;
    }
    return nullptr;
}

// Null fails both casts, so nothing happens.
void BasicPrefabInstantiator::DestroyInstance(engine::Object* inst) {
    if (auto* object = dynamic_cast<engine::GameObject*>(inst)) {
        engine::Destroy(object);
    } else if (auto* component = dynamic_cast<engine::Component*>(inst)) {
        engine::Destroy(component);
    }
}

}  // namespace BraskEngine
