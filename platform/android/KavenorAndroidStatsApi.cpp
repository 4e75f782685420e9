/*
 * Sends stat values to the Java SDK and converts its answers into stats results. SubmitStat is a
 * plain call without an answer, while the other two requests go through RequestWithCallback, which
 * appends a callback proxy to the arguments and returns a task. Both proxies implement the same
 * Java interface and differ in the converter they call, which is one of the two static methods
 * here.
 */
#include "platform/android/KavenorAndroidStatsApi.h"

#include "platform/sdk/KvLog.h"

namespace Kavenor {

using engine::JavaBridge;
using engine::JavaObject;
using StatsStatus = Stats::StatsStatus;

void KavenorAndroidStatsApi::SubmitStat(const Stats::StatItem& stat) {
    KvLog::Log("SubmitStat name: " + stat.name() + ", value: " + std::to_string(stat.value()));
    JavaBridge::Call(_kvgSdk, "submitStat", {stat.name(), stat.value()});
}

Task<Stats::SubmitStatResult> KavenorAndroidStatsApi::SubmitStatNow(const Stats::StatItem& stat) {
    KvLog::Log("SubmitStatNow name: " + stat.name() + ", value: " + std::to_string(stat.value()));
    return RequestWithCallback<Stats::SubmitStatResult, KavenorAndroidSubmitStatCallback>(_kvgSdk, "submitStatNow",
                                                                                          {stat.name(), stat.value()});
}

Task<Stats::AggregatedStatResult> KavenorAndroidStatsApi::GetAggregatedStat(const std::string& statName) {
    KvLog::Log("GetAggregatedStat name: " + statName);
    return RequestWithCallback<Stats::AggregatedStatResult, KavenorAndroidGetAggregatedStatCallback>(
        _kvgSdk, "getAggregatedStat", {statName});
}

Stats::SubmitStatResult KavenorAndroidStatsApi::ToSubmitStatResult(const JavaObject& result) {
    // The default result stands for a null answer, so the field reads below can rely on having an
    // object.
    if (!result) return {};
    const auto status = static_cast<StatsStatus>(JavaBridge::GetInt(result, "status"));
    const std::string statName = JavaBridge::GetString(result, "statName").value_or(std::string());
    const int64_t submitted = JavaBridge::GetLong(result, "submittedStatValue");
    // The aggregate is read before the status is looked at, so an answer must carry this field
    // even when it reports an error; a bridge error here reaches the callback's handler, which
    // completes the task with a default result.
    const int64_t aggregated = JavaBridge::GetLong(result, "aggregatedStatValue");
    KvLog::Log("ToSubmitStatResult status: " + KvLog::NameOrNumber(status) + ", statName: " + statName +
               ", submittedStatValue: " + std::to_string(submitted) +
               ", aggregatedStatValue: " + std::to_string(aggregated));
    Stats::SubmitStatResult converted(status, Stats::StatItem(statName, submitted), std::nullopt);
    // With Ok, name "kills", submitted 5 and aggregated 42, the result holds both 5 and 42; with
    // another status it holds 5 only, and 42 appears just in the log.
    if (status == StatsStatus::Ok) converted.aggregatedStat = Stats::AggregatedStat(statName, aggregated);
    return converted;
}

Stats::AggregatedStatResult KavenorAndroidStatsApi::ToAggregatedStatResult(const JavaObject& result) {
    if (!result) return {};
    const auto status = static_cast<StatsStatus>(JavaBridge::GetInt(result, "status"));
    const std::string statName = JavaBridge::GetString(result, "statName").value_or(std::string());
    const int64_t aggregated = JavaBridge::GetLong(result, "aggregatedStatValue");
    KvLog::Log("ToAggregatedStatResult status: " + KvLog::NameOrNumber(status) + ", statName: " + statName +
               ", aggregatedStatValue: " + std::to_string(aggregated));
    Stats::AggregatedStatResult converted(status, std::nullopt);
    if (status == StatsStatus::Ok) converted.aggregatedStat = Stats::AggregatedStat(statName, aggregated);
    return converted;
}

}  // namespace Kavenor
