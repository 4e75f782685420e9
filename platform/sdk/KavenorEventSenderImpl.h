#pragma once

#include "platform/sdk/Event.h"

#include <memory>
#include <string_view>

// The platform's events on their way to the game: AddKavenorEvent parses an event text on whatever thread
// delivers it and queues it; the SDK provider's per-frame update dispatches the queue on the main thread,
// in arrival order, to the one registered receiver. An event of an unknown id, or a user state that does
// not parse, is logged as an error and dropped, and ends the dispatch for this frame.
//   KavenorEventSenderImpl::AddKavenorEvent(text);   // any thread
//   KavenorEventSenderImpl::DispatchEventsToGameApp();  // main thread
namespace Kavenor::KavenorEventSenderImpl {

// Throws KavenorSdkJson::FormatError (nothing queued) for a text that is not an event object.
void AddKavenorEvent(std::string_view eventText);
void DispatchEventsToGameApp();
void RegisterEventReceiver(Event::KavenorEventReceiver* receiver);
Event::KavenorEventReceiver* _pGameAppEventReceiver();

// Drops the profiles whose playerId is none or empty.
void FixEmptyObjects(KavenorSdk::KavenorSdkState& state);
// Re-reads the crash reporter's configuration after a login or a logout.
void UpdateCrashReporterConfig(const KavenorSdk::KavenorSdkState& state);
bool WasLoggedIn(const std::shared_ptr<KavenorSdk::KavenorSdkState>& state);
bool WasLoggedOut(const std::shared_ptr<KavenorSdk::KavenorSdkState>& state);

}  // namespace Kavenor::KavenorEventSenderImpl
