#pragma once

#include "platform/sdk/KavenorSdkTypes.h"

#include <cstdint>
#include <optional>

// The stat records as the platform's Java answers hold them (a name may be null, a record absent).
namespace Kavenor::SerializableStatModels {

template <class Kind>
struct SerializedStat {
    Text name;
    int64_t value = 0;
};
using SerializedStatItem = SerializedStat<struct SerializedStatItemKind>;
using SerializedAggregatedStat = SerializedStat<struct SerializedAggregatedStatKind>;

// The status is the platform's number.
struct SerializedSubmitStatResponse {
    int status = 1000;
    std::optional<SerializedStatItem> submittedStat;
    std::optional<SerializedAggregatedStat> aggregatedStat;
};

struct SerializedAggregatedStatResult {
    int status = 1000;
    std::optional<SerializedAggregatedStat> aggregatedStat;
};

}  // namespace Kavenor::SerializableStatModels
