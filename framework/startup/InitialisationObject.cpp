/*
 * Ties a component's lifetime to the start-up job graph: creation queues it with the facade,
 * removal withdraws it. In between, the job manager's calls to Start and Update are passed to the
 * virtual startInitialising and updateInitialisation, and _currentState carries the result back.
 */
#include "framework/startup/InitialisationObject.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "framework/startup/InitialisationFacade.h"

#include <algorithm>

namespace BraskEngine {

void InitialisationObject::Describe(engine::TypeBuilder<InitialisationObject>& type) {
    ENGINE_FIELD(type, _initDepends);
}

void InitialisationObject::AddInitialisationDependency(InitialisationObject* newDep) {
    if (_currentState == InitialisationState::FINISHED) {
        // The warning does not end the call: the link is still stored in _initDepends.
        engine::Log::Warning(
            "[InitialisationObject] Adding dependency: New dependency will have no effect because initialisaion has "
            "already finished");
    }
    if (std::find(_initDepends.begin(), _initDepends.end(), newDep) == _initDepends.end()) {
        _initDepends.emplace_back(newDep);
    }
}

std::string InitialisationObject::_pName() const { return GetName(); }

bool InitialisationObject::Start() {
    // The outcome is read from _currentState. A startInitialising that leaves WAITING_TO_START in
    // place makes the answer false, so the job manager asks again on its next pass.
    startInitialising();
    return _currentState != InitialisationState::WAITING_TO_START;
}

void InitialisationObject::Update() { _currentState = updateInitialisation(); }

bool InitialisationObject::_pIsFinished() const { return _currentState == InitialisationState::FINISHED; }

void InitialisationObject::OnCreate() {
    if (InitialisationFacade* facade = InitialisationFacade::_pInstance()) facade->addToQueue(this);
    _currentState = InitialisationState::WAITING_TO_START;
}

void InitialisationObject::OnRemove() {
    _currentState = InitialisationState::FINISHED;
    if (InitialisationFacade::_pExists()) InitialisationFacade::_pInstance()->removeFromQueue(this);
}

ENGINE_REGISTER_TYPE(InitialisationObject)

}  // namespace BraskEngine
