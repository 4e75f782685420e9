/*
 * Schedules dependent jobs by polling: each Update walks _jobs in order and moves every unfinished
 * job's record as far through its states as its dependencies allow. _jobs gives the order of
 * visits and _jobDataDict the record of each job, so registering and unregistering change both
 * together. Dependencies are weak links between records, which do not keep an unregistered job's
 * record alive.
 */
#include "framework/startup/JobManager.h"

#include <algorithm>

namespace BraskEngine {

namespace {

// An expired link locks to null and so matches no existing record.
bool SameRecord(const std::weak_ptr<JobManager::JobData>& link, const JobManager::JobData* record) {
    return link.lock().get() == record;
}

}  // namespace

bool JobManager::JobData::_pHasUnfinishedDependencies() const {
    return std::any_of(_dependencies.begin(), _dependencies.end(), [](const std::weak_ptr<JobData>& link) {
        const std::shared_ptr<JobData> dependency = link.lock();
        // A link whose record is gone holds nothing up. A dependency that is registered but not
        // enabled is still NULL_STATE and does hold the job up.
        return dependency != nullptr && dependency->_state != EJobState::FINISHED;
    });
}

JobManager::JobManager(IOwner* owner) : _owner(owner) {}

std::shared_ptr<JobManager::JobData> JobManager::Find(const IJob* job) const {
    const auto found = _jobDataDict.find(job);
    return found != _jobDataDict.end() ? found->second : nullptr;
}

std::optional<JobManager::EJobState> JobManager::GetJobState(const IJob* job) const {
    const std::shared_ptr<JobData> data = Find(job);
    return data != nullptr ? std::optional<EJobState>(data->_state) : std::nullopt;
}

void JobManager::RegisterJob(IJob* job, bool enable) {
    if (job == nullptr) return;
    if (Find(job) == nullptr) {
        _jobs.push_back(job);
        _jobDataDict.emplace(job, std::make_shared<JobData>());
    }
    if (enable) EnableJob(job);
}

void JobManager::EnableJob(IJob* job) {
    const std::shared_ptr<JobData> data = Find(job);
    if (data == nullptr || data->_state != EJobState::NULL_STATE) return;
    data->_state = EJobState::WAITING_TO_START;
    // Counted at once, so _pHasAllJobsFinished() turns false before the next pass has run.
    ++_numUnfinishedJobs;
}

void JobManager::AddDependency(IJob* job, IJob* dep) {
    if (job == nullptr || dep == nullptr) return;
    const std::shared_ptr<JobData> data = Find(job);
    if (data == nullptr) return;
    RegisterJob(dep, false);
    const std::shared_ptr<JobData> depData = Find(dep);
    auto& links = data->_dependencies;
    if (std::none_of(links.begin(), links.end(), [&](const auto& link) { return SameRecord(link, depData.get()); })) {
        links.push_back(depData);
    }
}

void JobManager::RemoveDependency(IJob* job, IJob* dep) {
    const std::shared_ptr<JobData> data = Find(job);
    const std::shared_ptr<JobData> depData = Find(dep);
    if (data == nullptr || depData == nullptr) return;
    auto& links = data->_dependencies;
    const auto found =
        std::find_if(links.begin(), links.end(), [&](const auto& link) { return SameRecord(link, depData.get()); });
    if (found != links.end()) links.erase(found);
}

void JobManager::UnregisterJob(IJob* job) {
    const std::shared_ptr<JobData> data = Find(job);
    if (data == nullptr) return;
    for (auto& [other, otherData] : _jobDataDict) {
        std::erase_if(otherData->_dependencies, [&](const auto& link) { return SameRecord(link, data.get()); });
    }
    _jobs.erase(std::find(_jobs.begin(), _jobs.end(), job));
    _jobDataDict.erase(job);
}

void JobManager::Update() {
    const int32_t previous = _numUnfinishedJobs;
    int32_t unfinished = 0;
    // Order matters for speed: if B waits for A and stands after it, B can start in the very pass
    // in which A finishes; if B stands before A, it starts one pass later.
    for (size_t i = 0; i < _jobs.size(); ++i) {
        IJob& job = *_jobs[i];
        // Held for the whole step: a callback may unregister the job.
        const std::shared_ptr<JobData> data = Find(&job);
        if (data == nullptr || data->_state == EJobState::FINISHED) continue;
        UpdateJob(job, *data);
        // Jobs that were never enabled are counted here too, so they keep the finished event back.
        if (data->_state != EJobState::FINISHED) ++unfinished;
    }
    _numUnfinishedJobs = unfinished;
    // Raised only on the change to 0: with two jobs left that both finish in this pass, previous
    // is 2 and unfinished 0. On the next pass previous is 0 and nothing is raised.
    if (previous != 0 && unfinished == 0) _onAllJobsFinished.Raise();
}

void JobManager::UpdateJob(IJob& job, JobData& data) {
    const bool mayStart = _owner == nullptr || _owner->_pCanStartJobs();
    if (mayStart && data._state == EJobState::WAITING_TO_START && !data._pHasUnfinishedDependencies()) {
        _onJobStarting.Raise(job);
        if (job.Start()) {
            data._state = EJobState::RUNNING;
            _onJobStarted.Raise(job);
        }
    }
    // Not an else branch: a job that has just started gets its first Update, and may finish, in
    // the same pass.
    if (data._state == EJobState::RUNNING) {
        job.Update();
        if (job._pIsFinished()) FinishCheck(job, data);
    } else if (data._state == EJobState::WAITING_TO_FINISH) {
        FinishCheck(job, data);
    }
}

void JobManager::FinishCheck(IJob& job, JobData& data) {
    if (data._pHasUnfinishedDependencies()) {
        // Reached when a dependency was added after the job had started. The job gets no more
        // Update calls; each pass only checks its dependencies again until they are finished.
        data._state = EJobState::WAITING_TO_FINISH;
        return;
    }
    data._state = EJobState::FINISHED;
    _onJobFinished.Raise(job);
}

}  // namespace BraskEngine
