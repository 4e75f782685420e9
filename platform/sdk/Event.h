#pragma once

#include "platform/sdk/KavenorSdkTypes.h"

#include <memory>

namespace Kavenor::Event {

inline constexpr const char* ON_USER_STATE_CHANGE = "onUserStateChange";
inline constexpr const char* ON_KAVENOR_UI_VISIBLE = "onKavenorUiVisible";
inline constexpr const char* ON_KAVENOR_UI_HIDDEN = "onKavenorUiHidden";

// One platform event: its id and its message (for a user-state change, the state's JSON text).
struct KavenorEvent {
    Text eventId;
    Text eventMsg;
};

// The game side's receiver of the platform's events, called on the main thread.
class KavenorEventReceiver {
public:
    virtual ~KavenorEventReceiver() = default;
    virtual void OnKavenorUIVisible() = 0;
    virtual void OnKavenorUIHidden() = 0;
    virtual void OnUserStateChange(const std::shared_ptr<KavenorSdk::KavenorSdkState>& state) = 0;
};

// Sets the one receiver; a later registration replaces an earlier one. The receiver must outlive its
// registration or register none (nullptr) as it goes.
void RegisterEventReceiver(KavenorEventReceiver* receiver);

}  // namespace Kavenor::Event
