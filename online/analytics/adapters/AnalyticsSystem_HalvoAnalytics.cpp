/*
 * Turns the engine's built-in analytics on and reports completion before Initialise returns.
 */
#include "online/analytics/adapters/AnalyticsSystem_HalvoAnalytics.h"

#include "online/analytics/adapters/EngineAnalytics.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine::Analytics {

bool AnalyticsSystem_HalvoAnalytics::Initialise(DOnComplete onComplete) {
    EngineAnalytics::_pEnabled(true);
    // With the setting on, the service starts with the application and needs no request to resume.
    if (!EngineAnalytics::_pInitializeOnStartup()) EngineAnalytics::ResumeInitialization();
    onComplete();
    return true;
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_HalvoAnalytics)

}  // namespace BraskEngine::Analytics
