/*
 * Moves platform events from the delivering thread to the game's receiver. AddKavenorEvent fills
 * the queue, and DispatchEventsToGameApp empties it one event at a time through Dispatch, which
 * picks the receiver's method by event id. The mutex guards the queue alone; the receiver pointer
 * has no lock, so it must stay on the main thread.
 */
#include "platform/sdk/KavenorEventSenderImpl.h"

#include "platform/sdk/KavenorSdkJson.h"
#include "platform/sdk/KvLog.h"
#include "platform/sdk/SdkProvider.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/Log.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace Kavenor::KavenorEventSenderImpl {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<Event::KavenorEvent> events;
};

// Built on first use, so the queue exists even if another file's static initialization reaches it
// first.
Queue& EventQueue() {
    static Queue queue;
    return queue;
}

// Written and read on the main thread.
Event::KavenorEventReceiver*& Receiver() {
    static Event::KavenorEventReceiver* receiver = nullptr;
    return receiver;
}

void ResetStatics() {
    Queue& queue = EventQueue();
    const std::scoped_lock lock(queue.mutex);
    queue.events.clear();
    Receiver() = nullptr;
}

[[maybe_unused]] const bool resetRegistered = (BraskEngine::RunStatics::Register(&ResetStatics), true);

// The lock ends with this call, before the event is dispatched. A receiver may therefore cause a
// new event to be added from its callback without blocking on the non-recursive mutex.
std::optional<Event::KavenorEvent> TakeOldest() {
    Queue& queue = EventQueue();
    const std::scoped_lock lock(queue.mutex);
    if (queue.events.empty()) return std::nullopt;
    Event::KavenorEvent event = std::move(queue.events.front());
    queue.events.pop_front();
    return event;
}

bool IsAbsent(const std::shared_ptr<KavenorSdk::KavenorProfile>& profile) {
    return !profile || !profile->playerId || profile->playerId->empty();
}

std::string PlayerIdText(const std::shared_ptr<KavenorSdk::KavenorProfile>& profile) {
    return profile ? profile->playerId.value_or("null") : std::string("null");
}

void Reject(std::string_view why) { engine::Log::Error("KavenorEventSenderImpl " + std::string(why)); }

// False when the event was rejected, which ends this frame's dispatch.
bool Dispatch(const Event::KavenorEvent& event) {
    // An absent id becomes an empty text, matches none of the known ids and is rejected at the
    // end.
    const std::string id = event.eventId.value_or(std::string());
    KvLog::Log("KavenorEventSenderImpl " + id);
    Event::KavenorEventReceiver* receiver = Receiver();
    if (id == Event::ON_KAVENOR_UI_HIDDEN) {
        KvLog::Log("KavenorEventSenderImpl ON_KAVENOR_UI_HIDDEN");
        // Without a receiver the event is still used up; it is not kept for one registered later.
        if (receiver != nullptr) receiver->OnKavenorUIHidden();
        return true;
    }
    if (id == Event::ON_USER_STATE_CHANGE) {
        KvLog::Log("KavenorEventSenderImpl ON_USER_STATE_CHANGE");
        std::shared_ptr<KavenorSdk::KavenorSdkState> state;
        try {
            state = KavenorSdkJson::ReadState(event.eventMsg.value_or(std::string()));
        } catch (const KavenorSdkJson::FormatError&) {
            Reject("ON_USER_STATE_CHANGE: the user state does not parse");
            return false;
        }
        // Must run before the crash reporter check, which looks only at null pointers. With a
        // current playerId of "" and a previous one of "A", the current profile becomes null and
        // the change counts as a logout; unfixed, both would look present and nothing would be
        // updated.
        FixEmptyObjects(*state);
        KvLog::Log("  currentPlayerId=" + PlayerIdText(state->currentProfile));
        KvLog::Log("  previousPlayerId=" + PlayerIdText(state->previousProfile));
        UpdateCrashReporterConfig(*state);
        if (receiver != nullptr) receiver->OnUserStateChange(state);
        return true;
    }
    if (id == Event::ON_KAVENOR_UI_VISIBLE) {
        KvLog::Log("KavenorEventSenderImpl ON_KAVENOR_UI_VISIBLE");
        if (receiver != nullptr) receiver->OnKavenorUIVisible();
        return true;
    }
    Reject("Not implemented: event id '" + id + "'");
    return false;
}

}  // namespace

void AddKavenorEvent(std::string_view eventText) {
    // Parsing comes before the lock, so a malformed text throws with the queue untouched and a
    // long one does not hold up the dispatch.
    Event::KavenorEvent event = KavenorSdkJson::ReadEvent(eventText);
    Queue& queue = EventQueue();
    const std::scoped_lock lock(queue.mutex);
    queue.events.push_back(std::move(event));
}

void DispatchEventsToGameApp() {
    while (std::optional<Event::KavenorEvent> event = TakeOldest()) {
        // With hidden, unknown, visible queued, this call delivers hidden, drops unknown and
        // returns; visible waits for the next call. Events added during the loop are still taken
        // in the same call.
        if (!Dispatch(*event)) return;
    }
}

void RegisterEventReceiver(Event::KavenorEventReceiver* receiver) { Receiver() = receiver; }

Event::KavenorEventReceiver* _pGameAppEventReceiver() { return Receiver(); }

void FixEmptyObjects(KavenorSdk::KavenorSdkState& state) {
    if (IsAbsent(state.currentProfile)) state.currentProfile = nullptr;
    if (IsAbsent(state.previousProfile)) state.previousProfile = nullptr;
}

void UpdateCrashReporterConfig(const KavenorSdk::KavenorSdkState& state) {
    // True when exactly one profile is present. A switch from player A to player B has both, so it
    // does not re-read the configuration.
    if ((state.currentProfile != nullptr) != (state.previousProfile != nullptr)) {
        SdkProvider::GetSdk()->UpdateCrashReporterConfig();
    }
}

// Expects a state that went through FixEmptyObjects, since a profile with an empty playerId would
// count as present here. A null state gives false.
bool WasLoggedIn(const std::shared_ptr<KavenorSdk::KavenorSdkState>& state) {
    return state && state->currentProfile && !state->previousProfile;
}

bool WasLoggedOut(const std::shared_ptr<KavenorSdk::KavenorSdkState>& state) {
    return state && !state->currentProfile && state->previousProfile;
}

}  // namespace Kavenor::KavenorEventSenderImpl

namespace Kavenor::Event {

void RegisterEventReceiver(KavenorEventReceiver* receiver) { KavenorEventSenderImpl::RegisterEventReceiver(receiver); }

}  // namespace Kavenor::Event
