/*
 * Forwards the static stat calls to the current implementation's stats object, making the SDK if
 * none exists yet, and turns the platform's raw answers into the game's result records.
 */
#include "platform/stats/Stats.h"

#include "platform/sdk/SdkHolder.h"

namespace Kavenor {

namespace {

template <class Stat, class Serialized>
std::optional<Stat> Named(const std::optional<Serialized>& serialized) {
    // A stat without a usable name is dropped whole: an empty name with value 5 gives none, while
    // "wins" with 5 gives a stat.
    if (!serialized || !serialized->name || serialized->name->empty()) return std::nullopt;
    return Stat(*serialized->name, serialized->value);
}

}  // namespace

// The status number is cast without a table check, so the platform's number is kept rather than
// mapped to a general error.
Stats::SubmitStatResult::SubmitStatResult(const SerializableStatModels::SerializedSubmitStatResponse& response)
    : status(static_cast<StatsStatus>(response.status)),
      submittedStat(Named<StatItem>(response.submittedStat)),
      aggregatedStat(Named<AggregatedStat>(response.aggregatedStat)) {}

Stats::AggregatedStatResult::AggregatedStatResult(const SerializableStatModels::SerializedAggregatedStatResult& result)
    : status(static_cast<StatsStatus>(result.status)), aggregatedStat(Named<AggregatedStat>(result.aggregatedStat)) {}

void Stats::SubmitStat(const StatItem& stat) { SdkHolder::kvsdk().GetStatsApi().SubmitStat(stat); }

Task<Stats::SubmitStatResult> Stats::SubmitStatNow(const StatItem& stat) {
    return SdkHolder::kvsdk().GetStatsApi().SubmitStatNow(stat);
}

Task<Stats::AggregatedStatResult> Stats::GetAggregatedStat(const std::string& statName) {
    return SdkHolder::kvsdk().GetStatsApi().GetAggregatedStat(statName);
}

}  // namespace Kavenor
