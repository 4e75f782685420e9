/*
 * Keeps the registered channels, the scheduled notifications and a cancel counter in one
 * process-wide state that the static methods reach through Current(). A channel has to be
 * registered before a notification names it, because sending looks the id up first. A fire time
 * passing removes nothing here: an entry stays in the list until a cancel or a reset.
 */
#include "online/notifications/NotificationCenter.h"

#include "engine/core/Log.h"
#include "framework/startup/RunStatics.h"

#include <algorithm>
#include <utility>

namespace BraskEngine::Notifications {

namespace {

struct State {
    std::vector<NotificationCenter::Channel> channels;
    std::vector<NotificationCenter::Notification> scheduled;
    int32_t cancels = 0;
};

// Built on first use, so a static initialiser in another file can call in before this file's own
// have run.
State& Current() {
    static State state;
    return state;
}

[[maybe_unused]] const bool resetRegistered = (RunStatics::Register(&NotificationCenter::ResetStatics), true);

}  // namespace

void NotificationCenter::ResetStatics() { Current() = State{}; }

void NotificationCenter::RegisterChannel(const Channel& channel) {
    std::vector<Channel>& channels = Current().channels;
    const auto found =
        std::find_if(channels.begin(), channels.end(), [&](const Channel& c) { return c.id == channel.id; });
    if (found != channels.end()) {
        *found = channel;
    } else {
        channels.push_back(channel);
    }
}

void NotificationCenter::SendNotification(Notification notification, const std::string& channelId) {
    const std::vector<Channel>& channels = Current().channels;
    if (std::none_of(channels.begin(), channels.end(), [&](const Channel& c) { return c.id == channelId; })) {
        engine::Log::Warning("[NotificationCenter] No channel '" + channelId + "': the notification is dropped");
        return;
    }
    // The argument wins over any channelId the caller had already set in the notification.
    notification.channelId = channelId;
    Current().scheduled.push_back(std::move(notification));
}

// Registered channels stay, and the counter rises even when nothing was scheduled.
void NotificationCenter::CancelAllNotifications() {
    Current().scheduled.clear();
    ++Current().cancels;
}

const std::vector<NotificationCenter::Channel>& NotificationCenter::Channels() { return Current().channels; }
const std::vector<NotificationCenter::Notification>& NotificationCenter::Scheduled() { return Current().scheduled; }
int32_t NotificationCenter::CancelCount() { return Current().cancels; }

}  // namespace BraskEngine::Notifications
