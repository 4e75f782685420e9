/*
 * Passes the calls of the job graph on to a component that implements ITarget and copies the state
 * it reports into the proxy's own _currentState, which the graph reads. OnCreate settles the
 * target before it joins the graph, since the other methods work only through _target.
 */
#include "framework/startup/InitialisationProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "framework/startup/InitialisationFacade.h"

namespace BraskEngine {

void InitialisationProxy::Describe(engine::TypeBuilder<InitialisationProxy>& type) {
    ENGINE_FIELD(type, _targetScript);
}

bool InitialisationProxy::IsProxied(const engine::Component& script) {
    for (const InitialisationProxy* proxy : script.GetGameObject().GetComponents<InitialisationProxy>()) {
        if (proxy->_targetScript.Get() == &script) return true;
    }
    return false;
}

void InitialisationProxy::OnCreate() {
    if (_targetScript) {
        _target = dynamic_cast<ITarget*>(_targetScript.Get());
        if (!_target) {
            engine::Log::Error("[InitialisationProxy] Target script '" + _targetScript->ToString() +
                               "' does not implement ITarget interface");
            _targetRefused = true;
            // The facade may have listed this child already, before its creation ran.
            if (InitialisationFacade::_pExists()) InitialisationFacade::_pInstance()->removeFromQueue(this);
            return;
        }
    }
    if (_target) _target->_pInitialisationState(InitialisationState::WAITING_TO_START);
    InitialisationObject::OnCreate();
}

void InitialisationProxy::OnRemove() {
    if (_target) _target->_pInitialisationState(InitialisationState::FINISHED);
    InitialisationObject::OnRemove();
}

void InitialisationProxy::startInitialising() {
    // Without a target _currentState stays WAITING_TO_START, so Start keeps answering false.
    if (!_target) return;
    _target->OnStartInitialising();
    // A target that finished at once gives FINISHED here, which also counts as started. The same
    // pass still calls Update, so OnUpdateInitialising is reached even then.
    _currentState = _target->_pInitialisationState();
}

InitialisationState InitialisationProxy::updateInitialisation() {
    if (_target) _currentState = _target->OnUpdateInitialising();
    return _currentState;
}

ENGINE_REGISTER_TYPE(InitialisationProxy)

}  // namespace BraskEngine
