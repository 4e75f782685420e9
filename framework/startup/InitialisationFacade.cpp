/*
 * Runs start-up steps in dependency order through a JobManager. OnInitialise makes the manager and
 * listens to its events, OnStart queues the steps found on the direct children, and OnFrame
 * updates the manager. addToQueue records a step in `_objects`, can chain the steps by the number
 * their names start with, and then hands the step to the manager. Once the manager reports all
 * jobs finished, `_onFinished` is raised.
 */
#include "framework/startup/InitialisationFacade.h"

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"
#include "framework/startup/NumberPrefixOrder.h"

#include <algorithm>

namespace BraskEngine {

void InitialisationFacade::Describe(engine::TypeBuilder<InitialisationFacade>& type) {
    ENGINE_FIELD(type, _orderByNumberPrefix);
}

// Without a manager there is nothing to wait for, so this reads as finished before OnInitialise
// has run.
bool InitialisationFacade::_pHasFinished() const { return !_jobManager || _jobManager->_pHasAllJobsFinished(); }

void InitialisationFacade::OnInitialise() {
    BraskMonoSingleton::OnInitialise();
    _jobManager = std::make_unique<JobManager>(this);
    _jobManager->_pOnJobStarting().Subscribe({this, &InitialisationFacade::OnJobStarting});
    _jobManager->_pOnJobStarted().Subscribe({this, &InitialisationFacade::OnJobStarted});
    _jobManager->_pOnJobFinished().Subscribe({this, &InitialisationFacade::OnJobFinished});
    _jobManager->_pOnAllJobsFinished().Subscribe({this, &InitialisationFacade::OnAllJobsFinished});
    _objects.clear();
}

void InitialisationFacade::OnStart() {
    _queueStartTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    _hasQueueStarted = true;
    for (const engine::GameObject* child : GetGameObject().GetChildren()) {
        if (auto* step = child->GetComponent<InitialisationObject>()) addToQueue(step);
    }
}

void InitialisationFacade::OnFrame() {
    if (_jobManager) _jobManager->Update();
}

// Adding a step twice keeps one entry in `_objects`, but its registration, dependencies and
// enabling go to the manager again.
void InitialisationFacade::addToQueue(InitialisationObject* obj) {
    if (obj == nullptr || obj->StaysOutOfGraph()) return;
    if (std::find(_objects.begin(), _objects.end(), obj) == _objects.end()) {
        _objects.emplace_back(obj);
        Log("Added new init job [" + obj->_pName() + "]", obj);
        // Must come before the dependencies are read below, since it may add a predecessor to this
        // step's `_initDepends`.
        if (_orderByNumberPrefix) OrderByNumberPrefix();
    }
    if (!_jobManager) return;
    // The job is registered first and enabled last, so that the manager knows its dependencies by
    // then.
    _jobManager->RegisterJob(obj, false);
    for (const engine::Ref<InitialisationObject>& dependency : obj->_initDepends) {
        if (dependency) _jobManager->AddDependency(obj, dependency.Get());
    }
    _jobManager->EnableJob(obj);
}

void InitialisationFacade::removeFromQueue(InitialisationObject* obj) {
    if (obj == nullptr) return;
    if (_jobManager) _jobManager->UnregisterJob(obj);
    std::erase_if(_objects, [obj](const engine::Ref<InitialisationObject>& entry) { return entry == obj; });
}

void InitialisationFacade::OrderByNumberPrefix() {
    // References to destroyed steps are dropped first, because the code below dereferences each
    // entry.
    std::erase_if(_objects, [](const engine::Ref<InitialisationObject>& entry) { return !entry; });
    std::sort(_objects.begin(), _objects.end(),
              [](const auto& a, const auto& b) { return CompareByNumberPrefix(a->GetName(), b->GetName()) < 0; });
    const auto firstNumbered = std::find_if(_objects.begin(), _objects.end(), [](const auto& entry) {
        const std::string& name = entry->GetName();
        return !name.empty() && name.front() >= '0' && name.front() <= '9';
    });
    if (firstNumbered == _objects.end()) return;
    // Each entry behind the first numbered one depends on the entry before it. With "1_A" and
    // "3_C" queued, C depends on A; once "2_B" sorts between them, B depends on A, and C on both A
    // and B, as older links stay.
    for (auto entry = std::next(firstNumbered); entry != _objects.end(); ++entry) {
        auto& depends = (*entry)->_initDepends;
        const engine::Ref<InitialisationObject>& predecessor = *std::prev(entry);
        // The whole list is linked again for each new step, so this check keeps the same link from
        // piling up.
        if (std::find(depends.begin(), depends.end(), predecessor) == depends.end()) depends.push_back(predecessor);
    }
}

void InitialisationFacade::Log(std::string_view message, const engine::Object* context) {
    // With DO_DEBUG false nothing is logged, though callers still build the message text.
    if constexpr (DO_DEBUG) {
        engine::Log::Info(std::string(message) + (context != nullptr ? " (" + context->ToString() + ")" : ""));
    }
}

void InitialisationFacade::OnJobStarting(JobManager::IJob& job) { Log("Starting job '" + job._pName() + "'", this); }

void InitialisationFacade::OnJobStarted(JobManager::IJob& job) { Log("Job '" + job._pName() + "' started", this); }

void InitialisationFacade::OnJobFinished(JobManager::IJob& job) { Log("Job '" + job._pName() + "' finished", this); }

void InitialisationFacade::OnAllJobsFinished() {
    const double seconds = engine::Time::RealtimeSinceStartup() - _queueStartTime;
    Log("All jobs finished. Time taken: [" + engine::text::FormatDouble(seconds) + "] secs.", this);
    _onFinished.RaiseOnce();
}

ENGINE_REGISTER_TYPE(InitialisationFacade)

}  // namespace BraskEngine
