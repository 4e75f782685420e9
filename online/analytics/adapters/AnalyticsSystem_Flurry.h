#pragma once

#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// The Flurry service's adapter, without the service's library: it answers every call as a stub.
class AnalyticsSystem_Flurry final : public AnalyticsSystemStub {
    ENGINE_TYPE(AnalyticsSystem_Flurry, AnalyticsSystemStub)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_Flurry] ";

    std::string _androidApiKey;
    std::string _iOSApiKey;
    bool _crashReporting = false;
    bool _logEnabled = false;
    int32_t _logLevel = 0;

    std::string_view _pSystemID() const override { return "Flurry"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::SET_ONE; }
    void SetAllGlobalData(const AnalyticsDictionary& globalData) override;

    // The design's static SetGlobalData: the library would take one global value; it does nothing.
    static void SetGlobalDataStatic(const std::string& key, const AnalyticsValue& value);

    static void Describe(engine::TypeBuilder<AnalyticsSystem_Flurry>& type);
};

}  // namespace BraskEngine::Analytics
