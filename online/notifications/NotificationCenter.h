#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BraskEngine::Notifications {

// The phone's local-notifications package as this platform has it: channels and notifications are kept
// in memory (fire times in UTC), so that tests and the debug tools can read what would show. A new
// engine starts with none.
//   NotificationCenter::RegisterChannel({"reminders", "Reminders", "Come back", 3});
//   NotificationCenter::SendNotification(notification, "reminders");
class NotificationCenter {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int32_t importance = 0;  // none 0, low 2, default 3, high 4
    };
    struct Notification {
        std::string title;
        std::string text;
        engine::DateTime fireTime;  // UTC
        std::optional<std::string> smallIcon;
        std::optional<std::string> largeIcon;
        std::string channelId;
    };

    NotificationCenter() = delete;

    // A channel of an id registered again replaces the earlier one.
    static void RegisterChannel(const Channel& channel);
    static void SendNotification(Notification notification, const std::string& channelId);
    // Every scheduled and shown notification goes.
    static void CancelAllNotifications();

    static const std::vector<Channel>& Channels();
    static const std::vector<Notification>& Scheduled();
    static int32_t CancelCount();
    static void ResetStatics();
};

}  // namespace BraskEngine::Notifications
