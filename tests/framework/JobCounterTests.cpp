/*
 * Checks how a counter of open jobs turns overlapping jobs into busy periods. The first open job
 * runs the begin action; when the count falls back to zero, the one-shots given to BeginJob run in
 * order, then the end action. A shared trace records the sequence that each test compares.
 */
#include "framework/startup/JobCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using BraskEngine::JobCounter;
using Trace = std::vector<std::string>;

namespace {

class JobCounterTests : public ::testing::Test {
protected:
    JobCounter::Action Record(std::string text) {
        return [this, text = std::move(text)] { _trace.push_back(text); };
    }

    Trace _trace;
    JobCounter _counter{Record("begin"), Record("end")};
};

}  // namespace

TEST_F(JobCounterTests, OneBusyPeriodCallsBeginOnceAndItsOneShotsBeforeTheEndAction) {
    _counter.BeginJob(Record("a"));
    _counter.BeginJob(Record("b"));
    EXPECT_TRUE(_counter._pHasJobs());
    _counter.EndJob();
    EXPECT_EQ(_trace, (Trace{"begin"}));
    _counter.EndJob();
    EXPECT_EQ(_trace, (Trace{"begin", "a", "b", "end"}));
    EXPECT_FALSE(_counter._pHasJobs());
    _counter.EndJob();  // no matching BeginJob
    EXPECT_EQ(_trace.size(), 4u);
}

TEST_F(JobCounterTests, AOneShotThatBeginsAJobStartsANewPeriodAndTheEndedOneStillEnds) {
    // The count is already zero when the one-shot runs, so its BeginJob opens a second period:
    // another "begin" comes before the first "end", and "next" waits for the second EndJob.
    _counter.BeginJob([this] {
        _trace.push_back("a");
        _counter.BeginJob(Record("next"));
    });
    _counter.EndJob();
    EXPECT_EQ(_trace, (Trace{"begin", "a", "begin", "end"}));
    EXPECT_TRUE(_counter._pHasJobs());
    _counter.EndJob();
    EXPECT_EQ(_trace, (Trace{"begin", "a", "begin", "end", "next", "end"}));
}

TEST_F(JobCounterTests, OneShotsBelongToTheirPeriodAndTheOneArgumentFormHasNoBegin) {
    JobCounter counter(Record("end"));
    counter.BeginJob(Record("first"));
    counter.EndJob();
    // This period has no one-shot; a kept "first" would show up again.
    counter.BeginJob();
    counter.EndJob();
    EXPECT_EQ(_trace, (Trace{"first", "end", "end"}));
}
