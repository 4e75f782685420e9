#pragma once

#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// The Firebase service's adapter, without the service's library: it answers every call as a stub.
class AnalyticsSystem_Firebase final : public AnalyticsSystemStub {
    ENGINE_TYPE(AnalyticsSystem_Firebase, AnalyticsSystemStub)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_Firebase] ";

    bool _setUserID = false;

    std::string_view _pSystemID() const override { return "Firebase"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::SET_ONE; }
    void SetAllGlobalData(const AnalyticsDictionary& globalData) override;

    // The ad-impression parameters, as they would be sent; nothing is sent.
    static AnalyticsDictionary SendAdImpression(const std::string& adPlatform, const std::string& adSource,
                                                const std::string& adUnitName, const std::string& adFormat,
                                                const std::string& currency, double value);
    // The design's static SetGlobalData: the library would take one global value; it does nothing.
    static void SetGlobalDataStatic(const std::string& key, const AnalyticsValue& value);

    static void Describe(engine::TypeBuilder<AnalyticsSystem_Firebase>& type);
};

}  // namespace BraskEngine::Analytics
