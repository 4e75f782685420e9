/*
 * Registers the Amplitude adapter and describes its API key and session-event switch as fields of
 * the type.
 */
#include "online/analytics/adapters/AnalyticsSystem_Amplitude.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine::Analytics {

void AnalyticsSystem_Amplitude::Describe(engine::TypeBuilder<AnalyticsSystem_Amplitude>& type) {
    ENGINE_FIELD(type, _apiKey);
    ENGINE_FIELD(type, _trackSessionEvents);
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_Amplitude)

}  // namespace BraskEngine::Analytics
