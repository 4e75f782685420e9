#pragma once

#include "platform/sdk/Task.h"
#include "platform/stats/SerializableStatModels.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Kavenor {

// The platform's stats: named numbers the player submits, and their aggregate over every player. An
// object of the class has nothing but the static operations (KavenorSdk::GetKavenorStats hands one out).
//   Stats::SubmitStatNow(Stats::StatItem("hands", 3)).ContinueWith(onSubmitted);
class Stats {
public:
    // A number outside the table passes through unchanged.
    enum class StatsStatus {
        Ok = 0,
        ErrorUnknown = 1000,
        ErrorStatValueNotFound = 1001,
        ErrorNetwork = 1003,
        ErrorPlatformNotInitialized = 1004,
        ErrorUserProfileNotSelected = 1005,
        ErrorInterruptedByProfileSwitch = 1006,
        ErrorInternal = 1009,
        ErrorTimedOut = 1011,
        ErrorUnavailable = 1012,
        ErrorUnknownStat = 2000,
        ErrorArchivedStat = 2001,
    };

    // A named value, read-only once made.
    template <class Kind>
    class NamedValue {
    public:
        NamedValue(std::string statName, int64_t statValue) : _name(std::move(statName)), _value(statValue) {}
        const std::string& name() const { return _name; }
        int64_t value() const { return _value; }
        friend bool operator==(const NamedValue&, const NamedValue&) = default;

    private:
        std::string _name;
        int64_t _value;
    };
    using StatItem = NamedValue<struct StatItemKind>;
    using AggregatedStat = NamedValue<struct AggregatedStatKind>;

    struct SubmitStatResult {
        SubmitStatResult() = default;
        SubmitStatResult(StatsStatus answered, std::optional<StatItem> submitted,
                         std::optional<AggregatedStat> aggregated)
            : status(answered), submittedStat(std::move(submitted)), aggregatedStat(std::move(aggregated)) {}
        // Each stat only when its record exists and has a name.
        explicit SubmitStatResult(const SerializableStatModels::SerializedSubmitStatResponse& response);

        StatsStatus status = StatsStatus::ErrorUnknown;
        std::optional<StatItem> submittedStat;
        std::optional<AggregatedStat> aggregatedStat;
    };

    struct AggregatedStatResult {
        AggregatedStatResult() = default;
        AggregatedStatResult(StatsStatus answered, std::optional<AggregatedStat> aggregated)
            : status(answered), aggregatedStat(std::move(aggregated)) {}
        // The stat only when its record exists and has a name.
        explicit AggregatedStatResult(const SerializableStatModels::SerializedAggregatedStatResult& result);

        StatsStatus status = StatsStatus::ErrorUnknown;
        std::optional<AggregatedStat> aggregatedStat;
    };

    // Hands the value to the platform without waiting for an answer.
    static void SubmitStat(const StatItem& stat);
    static Task<SubmitStatResult> SubmitStatNow(const StatItem& stat);
    static Task<AggregatedStatResult> GetAggregatedStat(const std::string& statName);
};

ENGINE_ENUM_NAMES(Stats::StatsStatus, Ok, ErrorUnknown, ErrorStatValueNotFound, ErrorNetwork,
                  ErrorPlatformNotInitialized, ErrorUserProfileNotSelected, ErrorInterruptedByProfileSwitch,
                  ErrorInternal, ErrorTimedOut, ErrorUnavailable, ErrorUnknownStat, ErrorArchivedStat)

// The platform's stats feature.
class IStats {
public:
    virtual ~IStats() = default;
    virtual Task<Stats::SubmitStatResult> SubmitStatNow(const Stats::StatItem& stat) = 0;
    virtual void SubmitStat(const Stats::StatItem& stat) = 0;
    virtual Task<Stats::AggregatedStatResult> GetAggregatedStat(const std::string& statName) = 0;
};

}  // namespace Kavenor
