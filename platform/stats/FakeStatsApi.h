#pragma once

#include "platform/stats/Stats.h"

namespace Kavenor {

// The stats off the device: each request logs its operation; the two with an answer answer Ok on the
// task pool with no stat in it.
class FakeStatsApi final : public IStats {
public:
    Task<Stats::SubmitStatResult> SubmitStatNow(const Stats::StatItem& stat) override;
    void SubmitStat(const Stats::StatItem& stat) override;
    Task<Stats::AggregatedStatResult> GetAggregatedStat(const std::string& statName) override;
};

}  // namespace Kavenor
