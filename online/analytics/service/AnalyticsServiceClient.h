#pragma once

#include "online/analytics/AnalyticsDictionary.h"
#include "online/analytics/service/AnalyticsEventQueue.h"
#include "online/analytics/service/AnalyticsServiceConfiguration.h"
#include "online/analytics/service/IAnalyticsBatchSender.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// The analytics service's client library, as the analytics adapter uses it: a logging level, the
// configuration record of the settings, the configured and configuration-failed notifications, start
// with a user id, stop, and recording an event. Once started it records each event as one JSON line
// (time, user id, name, typed parameters) in "Analytics/events.jsonl" of the persistent data folder and,
// when the selected environment has a collect address and a batch sender is installed, posts the lines in
// batches from its per-frame update, keeping them in the file until the endpoint has taken them. Each
// start raises the configured notification at the next update (there is no configuration to fetch), so
// a start-up that waits for it always goes on.
//   AnalyticsServiceClient::StartSDK(UserTrackingFacade::_pUserID());
//   AnalyticsServiceClient::RecordEvent("level_start", data);
class AnalyticsServiceClient {
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsServiceClient] ";
    static constexpr std::string_view EVENTS_FILE = "Analytics/events.jsonl";
    static constexpr const char* UPDATER_NAME = "AnalyticsServiceClient";

    enum class ELogLevel { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };
    ENGINE_ENUM_NAMES(ELogLevel, DEBUG, INFO, WARNING, ERROR)

    AnalyticsServiceClient() = delete;

    static void SetLoggingLevel(ELogLevel level);
    static ELogLevel _pLoggingLevel();
    // The record of the running engine's settings (read once per run), or null when they carry none.
    static AnalyticsServiceConfiguration* GetConfiguration();

    // Raised once after every start: configured (with whether the configuration came from the library's
    // cache), or configuration failed (no configuration record).
    static engine::Event<bool>& OnConfigured();
    static engine::Event<>& OnConfigurationFailed();

    static void StartSDK(const std::optional<std::string>& userId);
    static void StopSDK();
    static bool _pIsStarted();
    static const std::optional<std::string>& _pUserId();

    // Records the event while started; before that it is not recorded (one warning per run).
    static void RecordEvent(const std::string& eventName, const AnalyticsDictionary& eventParams);

    // The HTTP seam: the sender that posts batches; none keeps them queued.
    static void InstallBatchSender(std::shared_ptr<IAnalyticsBatchSender> sender);
    // The queue of events not yet delivered (made at the first start), for the per-frame update and tests.
    static AnalyticsEventQueue* _pQueue();

    // The per-frame step: the pending notification, then the queue's write and send.
    static void Update();
    // Writes what was recorded (the application pauses or quits).
    static void Flush();
};

}  // namespace BraskEngine::Analytics
