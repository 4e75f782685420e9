#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/startup/BraskMonoSingleton.h"
#include "framework/startup/InitialisationObject.h"
#include "framework/startup/JobManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

// The start-up job graph. Every start-up step registers itself here when it is created; when the facade
// starts it registers its direct children's steps again (chained in number order when
// _orderByNumberPrefix is set, each numbered step waiting for the one before), and from then on runs one
// scheduling pass per frame. When the last step has finished it raises its one-shot finished event.
//   InitialisationFacade::_pInstance()->_pOnFinished().Subscribe(&OnStartupFinished);  // game/main.cpp
class InitialisationFacade final : public BraskMonoSingleton<InitialisationFacade>, public JobManager::IOwner {
    ENGINE_TYPE(InitialisationFacade, BraskMonoSingleton<InitialisationFacade>)
public:
    static constexpr const char* TYPE_NAME = "InitialisationFacade";
    static constexpr const char* FULL_TYPE_NAME = "BraskEngine::InitialisationFacade";

    // Editor value.
    bool _orderByNumberPrefix = false;

    // Raised once when every registered step has finished; its subscribers are then cleared.
    engine::Event<>& _pOnFinished() { return _onFinished; }
    bool _pHasFinished() const;

    // A step that stays out of the graph (a proxy that refused its target) is ignored.
    void addToQueue(InitialisationObject* obj);
    void removeFromQueue(InitialisationObject* obj);

    // As owner of the job graph: jobs may start once the facade has started (also when that was at
    // real time 0, on a first frame of zero length).
    std::string _pName() const override { return TYPE_NAME; }
    bool _pCanStartJobs() const override { return _hasQueueStarted; }

    static void Describe(engine::TypeBuilder<InitialisationFacade>& type);

protected:
    void OnInitialise() override;
    void OnStart() override;
    void OnFrame() override;

private:
    static constexpr bool DO_DEBUG = false;

    // The facade's debug trace, shown only with DO_DEBUG.
    static void Log(std::string_view message, const engine::Object* context);
    void OnJobStarting(JobManager::IJob& job);
    void OnJobStarted(JobManager::IJob& job);
    void OnJobFinished(JobManager::IJob& job);
    void OnAllJobsFinished();
    void OrderByNumberPrefix();

    float _queueStartTime = 0;
    bool _hasQueueStarted = false;
    std::unique_ptr<JobManager> _jobManager;
    std::vector<engine::Ref<InitialisationObject>> _objects;
    engine::Event<> _onFinished;
};

}  // namespace BraskEngine
