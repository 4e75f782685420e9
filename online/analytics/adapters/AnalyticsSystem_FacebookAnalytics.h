#pragma once

#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include "engine/core/EnumNames.h"

#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// The Facebook service's adapter, without the service's library: it answers every call as a stub.
class AnalyticsSystem_FacebookAnalytics final : public AnalyticsSystemStub {
    ENGINE_TYPE(AnalyticsSystem_FacebookAnalytics, AnalyticsSystemStub)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_FacebookAnalytics] ";

    std::string_view _pSystemID() const override { return "Facebook"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }

    static void Describe(engine::TypeBuilder<AnalyticsSystem_FacebookAnalytics>& type);
};

}  // namespace BraskEngine::Analytics
