#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace BraskEngine {

// Runs a set of jobs that depend on one another. A job starts once every job it depends on has finished
// and the owner allows starting; from then on it is updated once per scheduling pass (Update) until it
// reports that it has finished. The manager knows nothing of what a job does: it holds its jobs by
// reference (whoever registers a job unregisters it before the job goes away) and owns only their
// records.
//
// One pass walks the jobs by position, reading their number again before each step, so a job registered
// during the pass is visited in it, and unregistering the job being visited (or one before it) makes the
// job that stood right after it wait for the next pass. There is no cycle detection: the jobs of a
// dependency cycle, or those waiting for a job that is never enabled, never start.
class JobManager {
public:
    enum class EJobState {
        NULL_STATE = 0,  // registered, not enabled
        WAITING_TO_START = 1,
        RUNNING = 2,
        WAITING_TO_FINISH = 3,
        FINISHED = 4,
    };

    class IJob {
    public:
        virtual ~IJob() = default;
        virtual std::string _pName() const = 0;
        // True: the job has started; false: ask again on the next pass.
        virtual bool Start() = 0;
        virtual void Update() = 0;
        virtual bool _pIsFinished() const = 0;
    };

    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual std::string _pName() const = 0;
        // While false no job is started; running jobs go on.
        virtual bool _pCanStartJobs() const = 0;
    };

    // One registered job's state and the records of the jobs it waits for.
    class JobData {
    public:
        EJobState _state = EJobState::NULL_STATE;
        std::vector<std::weak_ptr<JobData>> _dependencies;

        bool _pHasUnfinishedDependencies() const;
    };

    explicit JobManager(IOwner* owner);
    JobManager(const JobManager&) = delete;
    JobManager& operator=(const JobManager&) = delete;

    // A job registered again keeps its record; `enable` then enables it only while it is NULL_STATE.
    void RegisterJob(IJob* job, bool enable);
    void EnableJob(IJob* job);
    // An unregistered `dep` is registered first, not enabled.
    void AddDependency(IJob* job, IJob* dep);
    void RemoveDependency(IJob* job, IJob* dep);
    // Drops every link to the job, then the job; the count of unfinished jobs is redone by the next pass.
    void UnregisterJob(IJob* job);

    // One scheduling pass.
    void Update();

    bool _pHasAllJobsFinished() const { return _numUnfinishedJobs == 0; }
    int32_t NumUnfinishedJobs() const { return _numUnfinishedJobs; }
    // The state of a registered job; nothing for a job the manager does not know.
    std::optional<EJobState> GetJobState(const IJob* job) const;

    engine::Event<IJob&>& _pOnJobStarting() { return _onJobStarting; }
    engine::Event<IJob&>& _pOnJobStarted() { return _onJobStarted; }
    engine::Event<IJob&>& _pOnJobFinished() { return _onJobFinished; }
    engine::Event<>& _pOnAllJobsFinished() { return _onAllJobsFinished; }

private:
    std::shared_ptr<JobData> Find(const IJob* job) const;
    void UpdateJob(IJob& job, JobData& data);
    void FinishCheck(IJob& job, JobData& data);

    IOwner* _owner;
    std::vector<IJob*> _jobs;
    // Shared, so that the record of a job unregistered while the pass visits it lives to the end of its step.
    std::unordered_map<const IJob*, std::shared_ptr<JobData>> _jobDataDict;
    engine::Event<IJob&> _onJobStarting;
    engine::Event<IJob&> _onJobStarted;
    engine::Event<IJob&> _onJobFinished;
    engine::Event<> _onAllJobsFinished;
    int32_t _numUnfinishedJobs = 0;
};

}  // namespace BraskEngine
