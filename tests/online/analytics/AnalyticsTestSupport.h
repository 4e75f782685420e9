#pragma once

#include "online/analytics/AnalyticsDictionary.h"
#include "online/analytics/IAnalyticsSystem.h"

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/EngineSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace analytics_testing {

// An adapter that records what the facade hands it; its answers are set by the test.
class RecordingSystem final : public engine::Component, public BraskEngine::Analytics::IAnalyticsSystem {
    ENGINE_TYPE_INLINE(RecordingSystem, engine::Component, "RecordingSystem")
public:
    struct Received {
        std::string eventId;
        BraskEngine::Analytics::AnalyticsDictionary data;
    };

    std::string id = "Recording";
    BraskEngine::Analytics::EGlobalDataHandling handling = BraskEngine::Analytics::EGlobalDataHandling::NONE;
    bool startsAsync = false;  // Initialise answers true and keeps onComplete for the test
    bool processes = true;     // CustomEvent's answer
    int initialised = 0;
    DOnComplete onComplete;
    std::vector<Received> events;
    std::vector<std::pair<std::string, BraskEngine::Analytics::AnalyticsValue>> globalSets;
    std::vector<BraskEngine::Analytics::AnalyticsDictionary> globalTables;
    std::vector<std::string> calls;  // "SetAllGlobalData" and "CustomEvent:<id>", in order

    std::string_view _pSystemID() const override { return id; }
    BraskEngine::Analytics::EGlobalDataHandling _pGlobalDataHandling() const override { return handling; }
    bool Initialise(DOnComplete complete) override {
        ++initialised;
        onComplete = std::move(complete);
        return startsAsync;
    }
    void SetGlobalData(const std::string& key, const BraskEngine::Analytics::AnalyticsValue& value) override {
        globalSets.emplace_back(key, value);
    }
    void SetAllGlobalData(const BraskEngine::Analytics::AnalyticsDictionary& table) override {
        globalTables.push_back(table);
        calls.emplace_back("SetAllGlobalData");
    }
    bool CustomEvent(const std::string& eventId, const BraskEngine::Analytics::AnalyticsDictionary& data) override {
        events.push_back({eventId, data});
        calls.push_back("CustomEvent:" + eventId);
        return processes;
    }

    static void Describe(engine::TypeBuilder<RecordingSystem>& /*type*/) {}
};

// Settings of an engine whose persistent folder is `folder`, with the analytics service's record (one
// development and one live environment; the live one posts to `liveUrl`) unless `withService` is false.
engine::EngineSettings AnalyticsSettings(const std::filesystem::path& folder, bool withService = true,
                                         const std::string& liveUrl = "");

// The lines of the events file below `folder`, each read as JSON.
std::vector<nlohmann::json> ReadEventLines(const std::filesystem::path& folder);
// The events' names, in order.
std::vector<std::string> EventNames(const std::vector<nlohmann::json>& lines);

}  // namespace analytics_testing
