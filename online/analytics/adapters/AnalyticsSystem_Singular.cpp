/*
 * Describes the Singular adapter's two settings to the engine and registers its type.
 */
#include "online/analytics/adapters/AnalyticsSystem_Singular.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine::Analytics {

void AnalyticsSystem_Singular::Describe(engine::TypeBuilder<AnalyticsSystem_Singular>& type) {
    ENGINE_FIELD(type, _facebookAppID);
    ENGINE_FIELD(type, _enableSKAN);
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_Singular)

}  // namespace BraskEngine::Analytics
