/*
 * Registers the Facebook adapter with the engine's type system; it has no settings to describe.
 */
#include "online/analytics/adapters/AnalyticsSystem_FacebookAnalytics.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine::Analytics {

void AnalyticsSystem_FacebookAnalytics::Describe(engine::TypeBuilder<AnalyticsSystem_FacebookAnalytics>& type) {
    (void)type;
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_FacebookAnalytics)

}  // namespace BraskEngine::Analytics
