#pragma once

#include "platform/android/KavenorAndroidRequest.h"
#include "platform/stats/Stats.h"

#include "engine/runtime/JavaBridge.h"

namespace Kavenor {

// The platform's stats on the device: SubmitStat hands the value to the Java SDK and returns; the other
// two requests call it with a callback proxy and answer the task at once, which the platform completes on
// its thread.
class KavenorAndroidStatsApi final : public IStats {
public:
    explicit KavenorAndroidStatsApi(engine::JavaObject kvgSdk) : _kvgSdk(std::move(kvgSdk)) {}

    Task<Stats::SubmitStatResult> SubmitStatNow(const Stats::StatItem& stat) override;
    void SubmitStat(const Stats::StatItem& stat) override;
    Task<Stats::AggregatedStatResult> GetAggregatedStat(const std::string& statName) override;

    // The converters of the Java answers; a null answer is ErrorUnknown with nothing else. The submitted
    // stat is always there, the aggregate only with Ok.
    static Stats::SubmitStatResult ToSubmitStatResult(const engine::JavaObject& result);
    static Stats::AggregatedStatResult ToAggregatedStatResult(const engine::JavaObject& result);

private:
    engine::JavaObject _kvgSdk;
};

inline constexpr const char* STATS_CALLBACK_INTERFACE = "com.kavenor.halvo.api.stats.StatsCallback";

class KavenorAndroidSubmitStatCallback final : public KavenorAndroidResultCallback<Stats::SubmitStatResult> {
public:
    explicit KavenorAndroidSubmitStatCallback(TaskCompletionSource<Stats::SubmitStatResult> source)
        : KavenorAndroidResultCallback(STATS_CALLBACK_INTERFACE, std::move(source)) {}

private:
    Stats::SubmitStatResult Convert(const engine::JavaObject& result) override {
        return KavenorAndroidStatsApi::ToSubmitStatResult(result);
    }
};

class KavenorAndroidGetAggregatedStatCallback final : public KavenorAndroidResultCallback<Stats::AggregatedStatResult> {
public:
    explicit KavenorAndroidGetAggregatedStatCallback(TaskCompletionSource<Stats::AggregatedStatResult> source)
        : KavenorAndroidResultCallback(STATS_CALLBACK_INTERFACE, std::move(source)) {}

private:
    Stats::AggregatedStatResult Convert(const engine::JavaObject& result) override {
        return KavenorAndroidStatsApi::ToAggregatedStatResult(result);
    }
};

}  // namespace Kavenor
