#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/startup/InitialisationState.h"
#include "framework/startup/JobManager.h"

#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// A start-up step: a component that registers itself with the start-up facade when it is created, waits
// for the steps in _initDepends, starts its own initialisation when the job graph lets it
// (startInitialising: INITIALISING, or FINISHED when done at once) and reports its state every frame
// (updateInitialisation) until it reads FINISHED. Destroying a step finishes it and takes it out of the
// graph.
class InitialisationObject : public engine::Component, public JobManager::IJob {
    ENGINE_TYPE(InitialisationObject, engine::Component)
public:
    // Editor value: the steps this one waits for.
    std::vector<engine::Ref<InitialisationObject>> _initDepends;

    InitialisationState _pInitialisationState() const { return _currentState; }

    // The link reaches the job graph at the step's next registration; on a finished step it has no
    // effect (logged).
    void AddInitialisationDependency(InitialisationObject* newDep);

    // As a job: named after its object; started when it has left WAITING_TO_START.
    std::string _pName() const override;
    bool Start() override;
    void Update() override;
    bool _pIsFinished() const override;

    static void Describe(engine::TypeBuilder<InitialisationObject>& type);

    // A step that refused its set-up never joins the graph: the facade ignores it.
    virtual bool StaysOutOfGraph() const { return false; }

protected:
    void OnCreate() override;
    void OnRemove() override;

    virtual void startInitialising() {}
    virtual InitialisationState updateInitialisation() { return _currentState; }

    InitialisationState _currentState = InitialisationState::WAITING_TO_START;
};

}  // namespace BraskEngine
