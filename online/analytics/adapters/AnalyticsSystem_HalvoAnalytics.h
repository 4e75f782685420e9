/*
 * Declares an adapter that does its work in Initialise alone; the data and event calls of the
 * interface are answered with empty bodies.
 */
#pragma once

#include "online/analytics/IAnalyticsSystem.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
// A declaration is enough here, since Describe takes the builder by reference and does not use it.
template <class T>
class TypeBuilder;
}

namespace BraskEngine::Analytics {

// Switches the engine's built-in analytics on at start-up; it processes no events.
class AnalyticsSystem_HalvoAnalytics final : public engine::Component, public IAnalyticsSystem {
    ENGINE_TYPE(AnalyticsSystem_HalvoAnalytics, engine::Component)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_HalvoAnalytics] ";

    std::string_view _pSystemID() const override { return "Halvo"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    // Calls onComplete before it returns true, so the caller must be ready for completion during
    // the call.
    bool Initialise(DOnComplete onComplete) override;
    void SetGlobalData(const std::string& /*key*/, const AnalyticsValue& /*value*/) override {}
    void SetAllGlobalData(const AnalyticsDictionary& /*globalData*/) override {}
    // False reports the event as not handled.
    bool CustomEvent(const std::string& /*eventId*/, const AnalyticsDictionary& /*eventData*/) override {
        return false;
    }

    static void Describe(engine::TypeBuilder<AnalyticsSystem_HalvoAnalytics>& /*type*/) {}
};

}  // namespace BraskEngine::Analytics
