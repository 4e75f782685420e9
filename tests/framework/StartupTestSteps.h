#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/startup/InitialisationObject.h"
#include "framework/startup/InitialisationProxy.h"

#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace testing_support {

// Start-up steps and targets for the job-graph tests; they record their calls in one shared trace.
std::vector<std::string>& StartupTrace();

// A step that starts when asked and finishes after _updatesToFinish updates (0: at once; -1: it never
// leaves WAITING_TO_START).
class TestStep final : public BraskEngine::InitialisationObject {
    ENGINE_TYPE(TestStep, BraskEngine::InitialisationObject)
public:
    int _updatesToFinish = 0;

    static void Describe(engine::TypeBuilder<TestStep>& type);

protected:
    void startInitialising() override;
    BraskEngine::InitialisationState updateInitialisation() override;

private:
    int _updates = 0;
};

// A component driven through a proxy; it finishes after _updatesToFinish updates.
class TestTarget final : public engine::Component, public BraskEngine::InitialisationProxy::ITarget {
    ENGINE_TYPE(TestTarget, engine::Component)
public:
    int _updatesToFinish = 0;
    BraskEngine::InitialisationState _state = BraskEngine::InitialisationState::INITIALISING;

    BraskEngine::InitialisationState _pInitialisationState() const override { return _state; }
    void _pInitialisationState(BraskEngine::InitialisationState state) override;
    void OnStartInitialising() override;
    BraskEngine::InitialisationState OnUpdateInitialising() override;

    static void Describe(engine::TypeBuilder<TestTarget>& type);

private:
    int _updates = 0;
};

}  // namespace testing_support
