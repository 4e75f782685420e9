/*
 * Supplies a start-up step and a proxy target whose behaviour a test scripts through
 * _updatesToFinish. Their calls append the object's name and the method to one trace, so a test
 * can compare the order across several objects.
 */
#include "tests/framework/StartupTestSteps.h"

#include "engine/core/EnumNames.h"
#include "engine/core/TypeBuilder.h"

namespace testing_support {

using BraskEngine::InitialisationState;

std::vector<std::string>& StartupTrace() {
    // The list lasts as long as the process, so entries from one test stay until something clears
    // them.
    static std::vector<std::string> trace;
    return trace;
}

void TestStep::Describe(engine::TypeBuilder<TestStep>& type) { ENGINE_FIELD(type, _updatesToFinish); }

void TestStep::startInitialising() {
    StartupTrace().push_back(GetName() + ".start");
    // The start is recorded even when the step then stays as it was.
    if (_updatesToFinish < 0) return;
    _currentState = _updatesToFinish == 0 ? InitialisationState::FINISHED : InitialisationState::INITIALISING;
}

InitialisationState TestStep::updateInitialisation() {
    StartupTrace().push_back(GetName() + ".update");
    // With 2, the first update returns the current state and the second returns FINISHED.
    return ++_updates >= _updatesToFinish ? InitialisationState::FINISHED : _currentState;
}

ENGINE_REGISTER_TYPE(TestStep)

void TestTarget::Describe(engine::TypeBuilder<TestTarget>& type) { ENGINE_FIELD(type, _updatesToFinish); }

void TestTarget::_pInitialisationState(InitialisationState state) {
    StartupTrace().push_back(GetName() + ".state=" + std::string(engine::EnumName(state)));
    _state = state;
}

void TestTarget::OnStartInitialising() {
    StartupTrace().push_back(GetName() + ".OnStartInitialising");
    _state = _updatesToFinish == 0 ? InitialisationState::FINISHED : InitialisationState::INITIALISING;
}

InitialisationState TestTarget::OnUpdateInitialising() {
    StartupTrace().push_back(GetName() + ".OnUpdateInitialising");
    if (++_updates >= _updatesToFinish) _state = InitialisationState::FINISHED;
    return _state;
}

ENGINE_REGISTER_TYPE(TestTarget)

}  // namespace testing_support
