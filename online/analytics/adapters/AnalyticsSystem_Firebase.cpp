/*
 * Hands global data on one key at a time and builds the parameters of an ad impression. The setter
 * that takes each key has an empty body, so SetAllGlobalData leaves no trace, whatever the
 * dictionary holds.
 */
#include "online/analytics/adapters/AnalyticsSystem_Firebase.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine::Analytics {

void AnalyticsSystem_Firebase::SetAllGlobalData(const AnalyticsDictionary& globalData) {
    for (const auto& [key, value] : globalData) SetGlobalDataStatic(key, value);
}

// The dictionary goes back to the caller and is stored nowhere. The value is passed as a double,
// not as text, so 0.02 stays a number beside the string entries.
AnalyticsDictionary AnalyticsSystem_Firebase::SendAdImpression(const std::string& adPlatform,
                                                               const std::string& adSource,
                                                               const std::string& adUnitName,
                                                               const std::string& adFormat, const std::string& currency,
                                                               double value) {
    return AnalyticsDictionary{{"ad_platform", adPlatform}, {"ad_source", adSource}, {"ad_unit_name", adUnitName},
                               {"ad_format", adFormat},     {"currency", currency},  {"value", value}};
}

void AnalyticsSystem_Firebase::SetGlobalDataStatic(const std::string& /*key*/, const AnalyticsValue& /*value*/) {}

void AnalyticsSystem_Firebase::Describe(engine::TypeBuilder<AnalyticsSystem_Firebase>& type) {
    ENGINE_FIELD(type, _setUserID);
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_Firebase)

}  // namespace BraskEngine::Analytics
