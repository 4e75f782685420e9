#include "framework/startup/InitialisationProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

void InitialisationProxy::Describe(engine::TypeBuilder<InitialisationProxy>& type) {
    ENGINE_FIELD(type, _targetScript);
}

bool InitialisationProxy::IsProxied(const engine::Component& script) {
    for (const InitialisationProxy* proxy : script.GetGameObject().GetComponents<InitialisationProxy>()) {
        if (dynamic_cast<const engine::Component*>(proxy->_targetScript.Get()) == &script) return true;
    }
    return false;
}

void InitialisationProxy::OnCreate() {
    if (_targetScript) _target = _targetScript;
    if (_target) _target->_pInitialisationState(InitialisationState::WAITING_TO_START);
    InitialisationObject::OnCreate();
}

void InitialisationProxy::OnRemove() {
    if (_target) _target->_pInitialisationState(InitialisationState::FINISHED);
    InitialisationObject::OnRemove();
}

void InitialisationProxy::startInitialising() {
    if (!_target) return;
    _target->OnStartInitialising();
    _currentState = _target->_pInitialisationState();
}

InitialisationState InitialisationProxy::updateInitialisation() {
    if (_target) _currentState = _target->OnUpdateInitialising();
    return _currentState;
}

ENGINE_REGISTER_TYPE(InitialisationProxy)

}  // namespace BraskEngine
