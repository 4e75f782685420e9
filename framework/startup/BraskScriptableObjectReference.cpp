/*
 * Moves the registry object's list of data assets into the static store that GetScriptableObject
 * searches, leaving the object's own list empty. OnRemove drops that store, so the next lookup
 * asks _pInstance again.
 */
#include "framework/startup/BraskScriptableObjectReference.h"

#include <utility>

namespace BraskEngine {

void BraskScriptableObjectReference::Describe(engine::TypeBuilder<BraskScriptableObjectReference>& type) {
    ENGINE_FIELD(type, _scriptableObjects);
}

std::vector<std::shared_ptr<ScriptableObject>> BraskScriptableObjectReference::GetAllScriptableObjects() {
    BraskScriptableObjectReference* registry = _pInstance();
    if (registry == nullptr) return {};
    return std::exchange(registry->_scriptableObjects, {});
}

void BraskScriptableObjectReference::OnRemove() {
    BraskMonoSingleton::OnRemove();
    _scriptableObjectsArray.reset();
}

ENGINE_REGISTER_TYPE(BraskScriptableObjectReference)

}  // namespace BraskEngine
