#pragma once

#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include "engine/core/EnumNames.h"

#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// The Singular service's adapter, without the service's library: it answers every call as a stub.
class AnalyticsSystem_Singular final : public AnalyticsSystemStub {
    ENGINE_TYPE(AnalyticsSystem_Singular, AnalyticsSystemStub)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_Singular] ";

    std::string _facebookAppID;
    bool _enableSKAN = false;

    void SetCustomUserID(const std::string& /*userID*/) {}

    std::string_view _pSystemID() const override { return "Singular"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }

    static void Describe(engine::TypeBuilder<AnalyticsSystem_Singular>& type);
};

}  // namespace BraskEngine::Analytics
