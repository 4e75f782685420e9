/*
 * Declares the Adjust adapter's settings and its answers to the facade, while starting and event
 * handling come from the stub base.
 */
#pragma once

#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include "engine/core/EnumNames.h"

#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// The Adjust service's adapter, without the service's library: it answers every call as a stub.
class AnalyticsSystem_Adjust final : public AnalyticsSystemStub {
    ENGINE_TYPE(AnalyticsSystem_Adjust, AnalyticsSystemStub)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_Adjust] ";

    enum class EAdjustEnvironment { SANDBOX = 0, PRODUCTION = 1 };
    ENGINE_ENUM_NAMES(EAdjustEnvironment, SANDBOX, PRODUCTION)

    std::string _appToken_Android;
    std::string _appToken_iOS;
    // Internal and submission settings are held separately, so they start out with different
    // environments.
    EAdjustEnvironment _envInternal = EAdjustEnvironment::SANDBOX;
    EAdjustEnvironment _envSubmission = EAdjustEnvironment::PRODUCTION;

    // Does nothing with the token it is given.
    void InitAdjust(const std::string& /*adjustAppToken*/) {}

    std::string_view _pSystemID() const override { return "Adjust"; }
    // With NONE the facade merges the global data into the parameters passed to this adapter's
    // CustomEvent.
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }

    static void Describe(engine::TypeBuilder<AnalyticsSystem_Adjust>& type);
};

}  // namespace BraskEngine::Analytics
