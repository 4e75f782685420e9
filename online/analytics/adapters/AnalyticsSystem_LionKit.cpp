/*
 * Keeps the shared _instance in step with the component's life, and merges the facade's global
 * data into a caller's dictionary.
 */
#include "online/analytics/adapters/AnalyticsSystem_LionKit.h"

#include "online/analytics/AnalyticsFacade.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "framework/startup/SingleInstance.h"

namespace BraskEngine::Analytics {

void AnalyticsSystem_LionKit::OnCreate() {
    ClaimSingleInstance(_instance, *this,
                        SingleInstancePolicy{engine::LogType::Log, LOG_TAG, "Instance already exists", false,
                                             SingleInstancePolicy::eRemove::COMPONENT});
}

void AnalyticsSystem_LionKit::OnRemove() { ReleaseSingleInstance(_instance, *this); }

void AnalyticsSystem_LionKit::AddGlobalDataToDict(AnalyticsDictionary& dict) {
    const AnalyticsFacade* facade = AnalyticsFacade::_pInstance();
    // Without a facade there is no global data to copy, and dict stays as it was.
    if (facade == nullptr) return;
    for (const auto& [key, value] : facade->_pGlobalData()) {
        if (dict.ContainsKey(key)) {
            engine::Log::Warning(std::string(LOG_TAG) + "AddGlobalDataToDict: Dict already contains key: " + key);
        }
        // Runs for a clashing key too, so a caller whose own value must win has to set it after
        // this call.
        dict.Set(key, value);
    }
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_LionKit)

}  // namespace BraskEngine::Analytics
