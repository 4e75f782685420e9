#include "framework/screens/SceneObjectReference.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "framework/startup/RunStatics.h"

namespace BraskEngine {

std::map<std::string, engine::Ref<SceneObjectReference>, std::less<>> SceneObjectReference::_sReferencesDict;
const bool SceneObjectReference::_resetRegistered = (RunStatics::Register(&SceneObjectReference::ResetStatics), true);

void SceneObjectReference::Describe(engine::TypeBuilder<SceneObjectReference>& type) {
    ENGINE_FIELD(type, _nameOverride);
    ENGINE_FIELD(type, _component);
}

std::string SceneObjectReference::_pName() const { return _nameOverride.empty() ? GetName() : _nameOverride; }

const SceneObjectReference* SceneObjectReference::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto found = _sReferencesDict.find(name);
    return found != _sReferencesDict.end() ? found->second.Get() : nullptr;
}

engine::GameObject* SceneObjectReference::FindSceneObject(std::string_view name) {
    const SceneObjectReference* reference = Find(name);
    return reference != nullptr ? &reference->GetGameObject() : nullptr;
}

void SceneObjectReference::OnCreate() {
    const std::string name = _pName();
    const auto found = _sReferencesDict.find(name);
    if (found != _sReferencesDict.end() && found->second) {
        engine::Log::Error("[SceneObjectReference] Already registered reference named '" + name + "'");
        return;
    }
    // An entry whose reference is gone holds the name no longer.
    _sReferencesDict.insert_or_assign(name, engine::Ref<SceneObjectReference>(this));
}

void SceneObjectReference::OnRemove() {
    const std::string name = _pName();
    const auto found = _sReferencesDict.find(name);
    // Only the reference that holds the entry removes it: a duplicate that was turned away leaves the
    // registered one findable.
    if (found == _sReferencesDict.end() || found->second.Get() != this) {
        engine::Log::Warning("[SceneObjectReference] Reference named '" + name + "' not registered");
    }
    // Under whatever name it was registered (it may have been renamed since), its entry goes with it.
    std::erase_if(_sReferencesDict, [this](const auto& entry) { return entry.second.Get() == this; });
}

ENGINE_REGISTER_TYPE(SceneObjectReference)

}  // namespace BraskEngine
