/*
 * Hands each global value to a setter with an empty body, and describes the adapter's settings to
 * the engine.
 */
#include "online/analytics/adapters/AnalyticsSystem_Flurry.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine::Analytics {

void AnalyticsSystem_Flurry::SetAllGlobalData(const AnalyticsDictionary& globalData) {
    for (const auto& [key, value] : globalData) SetGlobalDataStatic(key, value);
}

void AnalyticsSystem_Flurry::SetGlobalDataStatic(const std::string& /*key*/, const AnalyticsValue& /*value*/) {}

// A setting is described only if it is listed here, so a new field in the class needs its own
// line.
void AnalyticsSystem_Flurry::Describe(engine::TypeBuilder<AnalyticsSystem_Flurry>& type) {
    ENGINE_FIELD(type, _androidApiKey);
    ENGINE_FIELD(type, _iOSApiKey);
    ENGINE_FIELD(type, _crashReporting);
    ENGINE_FIELD(type, _logEnabled);
    ENGINE_FIELD(type, _logLevel);
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_Flurry)

}  // namespace BraskEngine::Analytics
