#pragma once

#include "online/analytics/IAnalyticsSystem.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <map>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine::Analytics {

// The base of the adapters whose service library the game does not carry: starting needs no wait,
// every event is left unprocessed and global data is ignored. Each adapter adds its id, its global-data
// handling, its scene settings and its own operations.
class AnalyticsSystemStub : public engine::Component, public IAnalyticsSystem {
    ENGINE_TYPE(AnalyticsSystemStub, engine::Component)
public:
    bool Initialise(DOnComplete /*onComplete*/) override { return false; }
    void SetGlobalData(const std::string& /*key*/, const AnalyticsValue& /*value*/) override {}
    void SetAllGlobalData(const AnalyticsDictionary& /*globalData*/) override {}
    bool CustomEvent(const std::string& /*eventId*/, const AnalyticsDictionary& /*eventData*/) override {
        return false;
    }

    // The event's keys with each value as text (a null value as the empty text), for libraries that take
    // texts only.
    static std::map<std::string, std::string> CopyEventDataFrom(const AnalyticsDictionary& eventData);

    static void Describe(engine::TypeBuilder<AnalyticsSystemStub>& /*type*/) {}
};

}  // namespace BraskEngine::Analytics
