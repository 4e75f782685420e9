#pragma once

#include "online/analytics/IAnalyticsSystem.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine::Analytics {

// The adapter that records the game's events with the analytics service, through the service's client
// library (AnalyticsServiceClient). It starts the library with the user id of UserTrackingFacade, counts as
// ready once the library has reported its configuration (or that it has none), and restarts the library
// whenever the user id changes. While the user has refused tracking, events are not recorded.
class AnalyticsSystem_DeltaDNA final : public engine::Component, public IAnalyticsSystem {
    ENGINE_TYPE(AnalyticsSystem_DeltaDNA, engine::Component)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_DeltaDNA] ";
    // The library's live environment, of its development and live pair.
    static constexpr int LIVE_ENVIRONMENT = 1;

    std::string_view _pSystemID() const override { return "DeltaDNA"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    // False (no wait) when the library has no configuration record.
    bool Initialise(DOnComplete onComplete) override;
    void SetGlobalData(const std::string& /*key*/, const AnalyticsValue& /*value*/) override {}
    void SetAllGlobalData(const AnalyticsDictionary& /*globalData*/) override {}
    bool CustomEvent(const std::string& eventId, const AnalyticsDictionary& eventData) override;

    static void Describe(engine::TypeBuilder<AnalyticsSystem_DeltaDNA>& /*type*/) {}

private:
    // The one handler of user-id changes for the whole program: restarts the library with the new id.
    static void OnUserIDChanged();
};

}  // namespace BraskEngine::Analytics
