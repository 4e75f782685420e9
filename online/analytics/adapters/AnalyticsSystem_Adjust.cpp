/*
 * Registers the Adjust adapter and describes its two app tokens and two environment choices as
 * fields of the type.
 */
#include "online/analytics/adapters/AnalyticsSystem_Adjust.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine::Analytics {

void AnalyticsSystem_Adjust::Describe(engine::TypeBuilder<AnalyticsSystem_Adjust>& type) {
    ENGINE_FIELD(type, _appToken_Android);
    ENGINE_FIELD(type, _appToken_iOS);
    ENGINE_FIELD(type, _envInternal);
    ENGINE_FIELD(type, _envSubmission);
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_Adjust)

}  // namespace BraskEngine::Analytics
