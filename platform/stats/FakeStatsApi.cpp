/*
 * Answers stat requests with fixed results, ignoring the arguments. Nothing is stored, so a
 * submitted stat does not show up in a later GetAggregatedStat. The log line is written on the
 * calling thread, before the task is queued.
 */
#include "platform/stats/FakeStatsApi.h"

#include "platform/sdk/KvLog.h"

namespace Kavenor {

Task<Stats::SubmitStatResult> FakeStatsApi::SubmitStatNow(const Stats::StatItem&) {
    KvLog::Log("SubmitStatNow");
    return Task<Stats::SubmitStatResult>::Run(
        [] { return Stats::SubmitStatResult(Stats::StatsStatus::Ok, std::nullopt, std::nullopt); });
}

void FakeStatsApi::SubmitStat(const Stats::StatItem&) { KvLog::Log("SubmitStat"); }

Task<Stats::AggregatedStatResult> FakeStatsApi::GetAggregatedStat(const std::string&) {
    KvLog::Log("GetAggregatedStat");
    return Task<Stats::AggregatedStatResult>::Run(
        [] { return Stats::AggregatedStatResult(Stats::StatsStatus::Ok, std::nullopt); });
}

}  // namespace Kavenor
