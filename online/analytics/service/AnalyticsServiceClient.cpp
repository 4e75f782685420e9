/*
 * Implements a static library interface over one shared State: events go in through RecordEvent,
 * are formatted as lines and are handed to the queue. StartSDK must come first, since it creates
 * the queue and the updater object and sets the flag that lets events through. Update then does
 * the deferred work: it raises the notification owed by the last start and passes the queue the
 * current address and sender. Stopping closes the intake and the posting but keeps the queue, so a
 * later start carries on with the same lines.
 */
#include "online/analytics/service/AnalyticsServiceClient.h"

#include "online/analytics/service/AnalyticsEventLine.h"
#include "online/analytics/service/AnalyticsServiceUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "framework/services/GameClock.h"
#include "framework/startup/RunStatics.h"

#include <utility>

namespace BraskEngine::Analytics {

namespace {

// Everything that one run of the game remembers. The reset assigns the members in this order, so
// the old queue is written and destroyed before the old sender is released; failures which that
// sender then reports find no queue and do nothing.
struct State {
    AnalyticsServiceClient::ELogLevel logLevel = AnalyticsServiceClient::ELogLevel::WARNING;
    bool configurationRead = false;
    std::optional<AnalyticsServiceConfiguration> configuration;
    engine::Event<bool> onConfigured;
    engine::Event<> onConfigurationFailed;
    bool started = false;
    bool notificationDue = false;
    bool warnedNotStarted = false;
    std::optional<std::string> userId;
    std::unique_ptr<AnalyticsEventQueue> queue;
    std::shared_ptr<IAnalyticsBatchSender> sender;
    engine::Ref<AnalyticsServiceUpdater> updater;
    engine::DateTime lastEventTime;
    std::string lastEventTimeText;
};

State& Statics() {
    // Created at the first call, so static initialisers in other files can use it whatever order
    // they run in.
    static State state;
    return state;
}

// The library belongs to one run of the game: a new engine starts it afresh (what was queued stays in
// the file and is taken over at the next start).
[[maybe_unused]] const bool resetRegistered = (RunStatics::Register([] { Statics() = State(); }), true);

void Info(const std::string& text) {
    // Shown at DEBUG (0) and INFO (1); the default WARNING (2) hides it. The warning in
    // RecordEvent does not pass through this check.
    if (Statics().logLevel <= AnalyticsServiceClient::ELogLevel::INFO) {
        engine::Log::Info(std::string(AnalyticsServiceClient::LOG_TAG) + text);
    }
}

void EnsureUpdater() {
    State& state = Statics();
    // Without a running engine no object can be made; a later StartSDK tries again.
    if (state.updater || engine::Engine::TryCurrent() == nullptr) return;
    engine::GameObject& object = engine::GameObject::Create(AnalyticsServiceClient::UPDATER_NAME);
    object.SetHideFlags(engine::HideFlags::HideAndDontSave);
    engine::DontDestroyOnLoad(&object);
    state.updater = object.AddComponent<AnalyticsServiceUpdater>();
}

void EnsureQueue() {
    State& state = Statics();
    if (state.queue) return;
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    // The constructor loads the lines left by an earlier run. Without a persistent folder the
    // empty path keeps the events in memory only.
    state.queue = std::make_unique<AnalyticsEventQueue>(folder.empty() ? std::filesystem::path()
                                                                       : folder / AnalyticsServiceClient::EVENTS_FILE);
}

}  // namespace

void AnalyticsServiceClient::SetLoggingLevel(ELogLevel level) { Statics().logLevel = level; }

AnalyticsServiceClient::ELogLevel AnalyticsServiceClient::_pLoggingLevel() { return Statics().logLevel; }

AnalyticsServiceConfiguration* AnalyticsServiceClient::GetConfiguration() {
    State& state = Statics();
    // The read is marked as done only with an engine running, so an earlier call returns null
    // without fixing that result. Afterwards a missing or refused record is remembered too, and
    // its error is not logged again. The pointer refers into State and must not be kept past a
    // reset.
    if (!state.configurationRead && engine::Engine::TryCurrent() != nullptr) {
        state.configuration = AnalyticsServiceConfiguration::FromSettings(engine::Engine::Current().Settings());
        state.configurationRead = true;
    }
    return state.configuration ? &*state.configuration : nullptr;
}

engine::Event<bool>& AnalyticsServiceClient::OnConfigured() { return Statics().onConfigured; }

engine::Event<>& AnalyticsServiceClient::OnConfigurationFailed() { return Statics().onConfigurationFailed; }

void AnalyticsServiceClient::StartSDK(const std::optional<std::string>& userId) {
    State& state = Statics();
    // The queue must exist before started is set, because RecordEvent uses it without a null
    // check.
    EnsureQueue();
    EnsureUpdater();
    // A repeated start with another id affects later events only; lines already queued carry the
    // id they were formatted with.
    state.userId = userId;
    state.started = true;
    // Raised by the next Update and not here, so a caller may still subscribe after StartSDK
    // returns.
    state.notificationDue = true;
    Info(std::string("StartSDK: started") + (userId ? "" : " without a user id"));
}

void AnalyticsServiceClient::StopSDK() {
    State& state = Statics();
    if (!state.started) return;
    Flush();
    state.started = false;
    // A start followed by a stop before the next update therefore raises no notification.
    state.notificationDue = false;
    Info("StopSDK: stopped");
}

bool AnalyticsServiceClient::_pIsStarted() { return Statics().started; }

const std::optional<std::string>& AnalyticsServiceClient::_pUserId() { return Statics().userId; }

void AnalyticsServiceClient::RecordEvent(const std::string& eventName, const AnalyticsDictionary& eventParams) {
    State& state = Statics();
    if (!state.started) {
        if (!state.warnedNotStarted) {
            engine::Log::Warning(std::string(LOG_TAG) +
                                 "RecordEvent: the library is not started; events are not recorded");
        }
        state.warnedNotStarted = true;
        return;
    }
    // Events of one frame share their time: its text is made once.
    const engine::DateTime now = GameClock::Now();
    // The test for empty text covers the first event, whose time could equal the default value of
    // lastEventTime.
    if (now != state.lastEventTime || state.lastEventTimeText.empty()) {
        state.lastEventTime = now;
        state.lastEventTimeText = now.ToRoundTripString();
    }
    state.queue->Append(AnalyticsEventLine::Format(state.lastEventTimeText, state.userId, eventName, eventParams));
}

void AnalyticsServiceClient::InstallBatchSender(std::shared_ptr<IAnalyticsBatchSender> sender) {
    // Update passes the current sender each time, so a replacement is used from the next batch on.
    Statics().sender = std::move(sender);
}

AnalyticsEventQueue* AnalyticsServiceClient::_pQueue() { return Statics().queue.get(); }

void AnalyticsServiceClient::Update() {
    State& state = Statics();
    if (state.notificationDue) {
        // Cleared before raising, so that a handler calling StartSDK gets its own notification at
        // the following update.
        state.notificationDue = false;
        if (GetConfiguration() != nullptr) {
            state.onConfigured.Raise(false);
        } else {
            state.onConfigurationFailed.Raise();
        }
    }
    if (!state.queue) return;
    const AnalyticsServiceConfiguration* configuration = GetConfiguration();
    // While stopped the address is empty: the queue still writes its lines to the file but starts
    // no new batch. It is asked for at every update, so a change of environment takes effect at
    // the next batch.
    const std::string url = (state.started && configuration != nullptr) ? configuration->_pCollectUrl() : std::string();
    state.queue->Update(engine::Time::RealtimeSinceStartup(), url, state.sender.get());
}

void AnalyticsServiceClient::Flush() {
    if (AnalyticsEventQueue* queue = _pQueue()) queue->Flush();
}

}  // namespace BraskEngine::Analytics
