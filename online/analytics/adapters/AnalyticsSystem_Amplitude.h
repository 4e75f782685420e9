#pragma once

#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include "engine/core/EnumNames.h"

#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// The Amplitude service's adapter, without the service's library: it answers every call as a stub.
class AnalyticsSystem_Amplitude final : public AnalyticsSystemStub {
    ENGINE_TYPE(AnalyticsSystem_Amplitude, AnalyticsSystemStub)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_Amplitude] ";

    std::string _apiKey;
    bool _trackSessionEvents = false;

    std::string_view _pSystemID() const override { return "Amplitude"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::SET_ALL; }

    static void Describe(engine::TypeBuilder<AnalyticsSystem_Amplitude>& type);
};

}  // namespace BraskEngine::Analytics
