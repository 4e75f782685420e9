/*
 * Drives a job manager by hand, one Update per pass, and checks when registered jobs start, update
 * and finish. Jobs are visited in registration order, and a job starts once its dependencies have
 * finished and the owner, if there is one, allows starts. The fixture's jobs and its event
 * subscribers write to one trace, so a test can compare job calls and manager events as a single
 * sequence. Jobs are registered by pointer and stay owned by the tests.
 */
#include "framework/startup/JobManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::JobManager;
using State = JobManager::EJobState;
using Trace = std::vector<std::string>;

namespace {

// A job that records its calls, refuses to start a given number of times and reports finished after a
// given number of updates.
class TestJob final : public JobManager::IJob {
public:
    TestJob(std::string name, Trace& trace) : _name(std::move(name)), _trace(trace) {}

    // Each refused Start uses one up, so with 2 the third call succeeds.
    int startRefusals = 0;
    // Compared with the number of Update calls; INT_MAX keeps a job running for the whole test.
    int updatesToFinish = 1;
    // Runs inside Update after the count has gone up, so a test can change the manager's job list
    // in the middle of a pass.
    std::function<void()> onUpdate;

    std::string _pName() const override { return _name; }
    bool Start() override {
        _trace.push_back(_name + ".Start");
        if (startRefusals == 0) return true;
        --startRefusals;
        return false;
    }
    void Update() override {
        _trace.push_back(_name + ".Update");
        ++_updates;
        if (onUpdate) onUpdate();
    }
    bool _pIsFinished() const override { return _updates >= updatesToFinish; }

private:
    std::string _name;
    Trace& _trace;
    int _updates = 0;
};

class TestOwner final : public JobManager::IOwner {
public:
    bool canStart = true;
    std::string _pName() const override { return "Owner"; }
    bool _pCanStartJobs() const override { return canStart; }
};

class JobManagerTests : public ::testing::Test {
protected:
    JobManagerTests() {
        _manager._pOnJobStarting().Subscribe(
            [this](JobManager::IJob& job) { _trace.push_back("starting " + job._pName()); });
        _manager._pOnJobStarted().Subscribe(
            [this](JobManager::IJob& job) { _trace.push_back("started " + job._pName()); });
        _manager._pOnJobFinished().Subscribe(
            [this](JobManager::IJob& job) { _trace.push_back("finished " + job._pName()); });
        _manager._pOnAllJobsFinished().Subscribe([this] { _trace.push_back("all finished"); });
    }

    // Each job has its own heap allocation, so the returned reference and the pointer registered
    // with the manager stay valid when the vector grows.
    TestJob& Job(const std::string& name) { return *_jobs.emplace_back(std::make_unique<TestJob>(name, _trace)); }
    // value() throws for a job that is not registered; tests for that case ask GetJobState
    // directly.
    State StateOf(const TestJob& job) const { return _manager.GetJobState(&job).value(); }
    // Leaves the trace empty, so the next comparison sees only what happened since.
    Trace Take() { return std::exchange(_trace, {}); }
    // Runs at least one pass and answers -1 when the limit is reached, so a job that never
    // finishes fails the test instead of hanging it.
    int PassesUntilAllFinished(int limit = 10) {
        for (int pass = 1; pass <= limit; ++pass) {
            _manager.Update();
            if (_manager._pHasAllJobsFinished()) return pass;
        }
        return -1;
    }

    Trace _trace;
    TestOwner _owner;
    JobManager _manager{&_owner};
    std::vector<std::unique_ptr<TestJob>> _jobs;
};

}  // namespace

TEST_F(JobManagerTests, AnEmptyManagerHasFinishedAndNeverReportsIt) {
    EXPECT_TRUE(_manager._pHasAllJobsFinished());
    _manager.Update();
    _manager.Update();
    EXPECT_TRUE(_manager._pHasAllJobsFinished());
    EXPECT_TRUE(Take().empty());
}

TEST_F(JobManagerTests, AJobStartsUpdatesAndFinishesInOnePassWithItsEventsInOrder) {
    TestJob& a = Job("A");
    _manager.RegisterJob(&a, true);
    _manager.Update();
    EXPECT_EQ(Take(), (Trace{"starting A", "A.Start", "started A", "A.Update", "finished A", "all finished"}));
    EXPECT_EQ(StateOf(a), State::FINISHED);
    _manager.Update();
    EXPECT_TRUE(Take().empty());  // finished jobs are skipped; the all-finished event fires once
}

TEST_F(JobManagerTests, AChainNeedsOnePassInDependencyOrderAndOnePerJobInReverse) {
    struct Case {
        std::vector<std::string> registrationOrder;
        int passes;
    };
    // Jobs are visited in registration order. With C, B, A the first pass finishes only A, the
    // second B and the third C. With B, A, C the first pass finishes A, and the second finishes B
    // in time for C, which comes later in the same pass.
    for (const Case& c : {Case{{"A", "B", "C"}, 1}, Case{{"C", "B", "A"}, 3}, Case{{"B", "A", "C"}, 2}}) {
        JobManager manager(nullptr);
        Trace trace;
        std::vector<std::unique_ptr<TestJob>> jobs;
        int allFinished = 0;
        manager._pOnAllJobsFinished().Subscribe([&allFinished] { ++allFinished; });
        TestJob* byName[3] = {};
        for (const std::string& name : c.registrationOrder) {
            jobs.push_back(std::make_unique<TestJob>(name, trace));
            byName[name[0] - 'A'] = jobs.back().get();
            manager.RegisterJob(jobs.back().get(), true);
        }
        manager.AddDependency(byName[2], byName[1]);  // C waits for B
        manager.AddDependency(byName[1], byName[0]);  // B waits for A
        int passes = 0;
        // The cap of 10 ends the loop if a chain gets stuck; the check on the pass count then
        // fails.
        while (!manager._pHasAllJobsFinished() && passes < 10) {
            manager.Update();
            ++passes;
        }
        EXPECT_EQ(passes, c.passes) << c.registrationOrder[0];
        EXPECT_EQ(allFinished, 1);
        EXPECT_EQ(trace, (Trace{"A.Start", "A.Update", "B.Start", "B.Update", "C.Start", "C.Update"}));
    }
}

TEST_F(JobManagerTests, WhileTheOwnerHoldsStartsBackRunningJobsGoOnAndMayFinish) {
    TestJob& running = Job("Running");
    running.updatesToFinish = 2;
    TestJob& waiting = Job("Waiting");
    _manager.RegisterJob(&running, true);
    _manager.Update();
    Take();

    _owner.canStart = false;
    _manager.RegisterJob(&waiting, true);
    _manager.Update();
    _manager.Update();
    // Waiting does not even raise a starting event: the owner is asked before a start is
    // attempted.
    EXPECT_EQ(Take(), (Trace{"Running.Update", "finished Running"}));
    EXPECT_EQ(StateOf(waiting), State::WAITING_TO_START);

    _owner.canStart = true;
    _manager.Update();
    EXPECT_EQ(StateOf(waiting), State::FINISHED);
}

TEST_F(JobManagerTests, TheCountHoldsEnabledJobsBeforeTheFirstPassAndEveryUnfinishedOneAfter) {
    TestJob& enabled = Job("Enabled");
    enabled.updatesToFinish = INT_MAX;
    TestJob& disabled = Job("Disabled");
    _manager.RegisterJob(&enabled, true);
    _manager.RegisterJob(&disabled, false);
    // Before the first pass the count covers enabled jobs, so it is 1; the pass recounts and
    // includes the disabled job, which has not finished either, giving 2.
    EXPECT_EQ(_manager.NumUnfinishedJobs(), 1);
    _manager.Update();
    EXPECT_EQ(_manager.NumUnfinishedJobs(), 2);
    EXPECT_EQ(StateOf(disabled), State::NULL_STATE);
}

TEST_F(JobManagerTests, RegisteringAgainKeepsTheRecordAndEnablesOnlyANullJob) {
    TestJob& a = Job("A");
    TestJob& dep = Job("Dep");
    dep.updatesToFinish = INT_MAX;
    _manager.RegisterJob(&a, false);
    _manager.AddDependency(&a, &dep);  // registers Dep, not enabled
    EXPECT_EQ(StateOf(dep), State::NULL_STATE);
    _manager.RegisterJob(&a, true);
    _manager.RegisterJob(&a, true);
    EXPECT_EQ(_manager.NumUnfinishedJobs(), 1);  // enabled once
    _manager.Update();
    EXPECT_EQ(StateOf(a), State::WAITING_TO_START);  // still waits for the never-enabled Dep
    // The dependency check comes before the starting event, so a blocked job leaves no trace.
    EXPECT_TRUE(Take().empty());

    _manager.EnableJob(&dep);
    _manager.RegisterJob(&dep, true);  // already enabled: nothing changes
    _manager.Update();
    EXPECT_EQ(StateOf(dep), State::RUNNING);
    // A running dependency is not enough; it has to finish.
    EXPECT_EQ(StateOf(a), State::WAITING_TO_START);
}

TEST_F(JobManagerTests, JobsThatCanNeverStartKeepTheAllFinishedEventBack) {
    struct Case {
        const char* name;
        std::function<void(JobManager&, TestJob&, TestJob&)> link;
    };
    const Case cases[] = {
        {"self", [](JobManager& m, TestJob& a, TestJob&) { m.AddDependency(&a, &a); }},
        {"cycle",
         [](JobManager& m, TestJob& a, TestJob& b) {
             m.AddDependency(&a, &b);
             m.AddDependency(&b, &a);
         }},
    };
    for (const Case& c : cases) {
        JobManager manager(nullptr);
        Trace trace;
        TestJob a("A", trace);
        TestJob b("B", trace);
        // Both jobs are registered before they are linked, because AddDependency ignores an
        // unregistered dependent.
        manager.RegisterJob(&a, true);
        manager.RegisterJob(&b, true);
        c.link(manager, a, b);
        // Five passes are more than two jobs in the worst order would need, so a job still waiting
        // here is stuck.
        for (int i = 0; i < 5; ++i) manager.Update();
        EXPECT_EQ(manager.GetJobState(&a), State::WAITING_TO_START) << c.name;
        EXPECT_FALSE(manager._pHasAllJobsFinished()) << c.name;
    }
}

TEST_F(JobManagerTests, UnregisteringADependencyLetsItsDependentsStartOnTheNextPass) {
    TestJob& dep = Job("Dep");
    dep.updatesToFinish = INT_MAX;
    TestJob& a = Job("A");
    _manager.RegisterJob(&a, true);
    _manager.AddDependency(&a, &dep);
    _manager.Update();
    EXPECT_EQ(StateOf(a), State::WAITING_TO_START);
    // The state lookup is empty at once, and the link to Dep goes too: without it A starts,
    // updates and finishes in the next pass.
    _manager.UnregisterJob(&dep);
    EXPECT_FALSE(_manager.GetJobState(&dep).has_value());
    EXPECT_EQ(_manager.NumUnfinishedJobs(), 2);  // not recounted until the next pass
    _manager.Update();
    EXPECT_EQ(StateOf(a), State::FINISHED);
}

TEST_F(JobManagerTests, RemovingADependencyUnblocksAndUnknownLinksAreIgnored) {
    TestJob& dep = Job("Dep");
    dep.updatesToFinish = INT_MAX;
    TestJob& a = Job("A");
    TestJob& stranger = Job("Stranger");
    _manager.RegisterJob(&a, true);
    _manager.RegisterJob(&dep, true);
    _manager.AddDependency(&a, &dep);
    _manager.AddDependency(&a, &dep);       // once only
    _manager.AddDependency(&stranger, &a);  // unregistered job: ignored
    _manager.AddDependency(nullptr, &a);
    _manager.RemoveDependency(&a, &stranger);
    _manager.RegisterJob(nullptr, true);
    // AddDependency registers an unknown dependency but not an unknown dependent, so Stranger has
    // no record.
    EXPECT_FALSE(_manager.GetJobState(&stranger).has_value());
    _manager.Update();
    EXPECT_EQ(StateOf(a), State::WAITING_TO_START);
    // One removal must be enough although the link was added twice; a second stored copy would
    // still block A.
    _manager.RemoveDependency(&a, &dep);
    _manager.Update();
    EXPECT_EQ(StateOf(a), State::FINISHED);
}

TEST_F(JobManagerTests, AJobWhoseStartRefusesIsAskedAgainOnEveryPass) {
    TestJob& a = Job("A");
    a.startRefusals = 2;
    _manager.RegisterJob(&a, true);
    // Two refused passes, then a third that starts, updates and finishes A. The starting event
    // comes before every attempt, the started event only after Start returns true.
    EXPECT_EQ(PassesUntilAllFinished(), 3);
    EXPECT_EQ(Take(), (Trace{"starting A", "A.Start", "starting A", "A.Start", "starting A", "A.Start", "started A",
                             "A.Update", "finished A", "all finished"}));
}

TEST_F(JobManagerTests, AJobThatFinishesBeforeALateDependencyWaitsToFinishWithoutUpdates) {
    TestJob& a = Job("A");
    a.updatesToFinish = 2;
    TestJob& late = Job("Late");
    late.updatesToFinish = 2;
    _manager.RegisterJob(&a, true);
    _manager.Update();  // A runs
    _manager.RegisterJob(&late, true);
    // Linked after A has started, so the dependency can no longer delay its start, only its
    // finish.
    _manager.AddDependency(&a, &late);
    _manager.Update();  // A reports finished while Late runs
    EXPECT_EQ(StateOf(a), State::WAITING_TO_FINISH);
    Take();
    _manager.Update();  // Late finishes after A's turn in this pass
    EXPECT_EQ(StateOf(a), State::WAITING_TO_FINISH);
    // The fourth pass: Late is finished by now, so A finishes without a third Update call.
    _manager.Update();
    EXPECT_EQ(Take(), (Trace{"Late.Update", "finished Late", "finished A", "all finished"}));
}

TEST_F(JobManagerTests, AJobRegisteredDuringAPassIsVisitedInThatPass) {
    TestJob& a = Job("A");
    TestJob& added = Job("Added");
    // The new record goes behind A, where the running pass still reaches it.
    a.onUpdate = [this, &added] { _manager.RegisterJob(&added, true); };
    _manager.RegisterJob(&a, true);
    _manager.Update();
    EXPECT_EQ(StateOf(added), State::FINISHED);
    EXPECT_EQ(Take().back(), "all finished");
}

TEST_F(JobManagerTests, UnregisteringDuringAPassDefersTheJobThatStoodRightAfter) {
    struct Case {
        const char* removed;  // unregistered while B is updated
        bool nextStartsInThisPass;
    };
    // The order is A, B, C, D. Taking out A or B moves C into the place the pass has just handled,
    // so C waits for the next pass; D stands behind C, so taking it out does not move C.
    for (const Case& c : {Case{"A", false}, Case{"B", false}, Case{"D", true}}) {
        JobManager manager(nullptr);
        Trace trace;
        TestJob a("A", trace), b("B", trace), next("C", trace), d("D", trace);
        a.updatesToFinish = INT_MAX;
        TestJob* removed = std::string(c.removed) == "A" ? &a : std::string(c.removed) == "B" ? &b : &d;
        b.onUpdate = [&manager, removed] { manager.UnregisterJob(removed); };
        for (TestJob* job : {&a, &b, &next, &d}) manager.RegisterJob(job, true);
        manager.Update();
        EXPECT_EQ(manager.GetJobState(&next) == State::FINISHED, c.nextStartsInThisPass) << c.removed;
        manager.Update();
        EXPECT_EQ(manager.GetJobState(&next), State::FINISHED) << c.removed;
    }
}

TEST_F(JobManagerTests, TheAllFinishedEventFiresAgainWhenALaterJobFinishes) {
    TestJob& first = Job("First");
    _manager.RegisterJob(&first, true);
    _manager.Update();
    TestJob& later = Job("Later");
    _manager.RegisterJob(&later, true);
    // An enabled job counts as unfinished from its registration, before a pass has seen it.
    EXPECT_FALSE(_manager._pHasAllJobsFinished());
    _manager.Update();
    const Trace trace = Take();
    // The trace was not taken in between, so it holds one event from each pass.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "all finished"), 2);
}
