#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Kavenor {

namespace KavenorMessaging {

enum class MessagingEventType {
    PushNotificationReceived = 0,
    PushNotificationPresented = 1,
    PushNotificationAcknowledged = 2,
    PushNotificationDismissed = 3,
    PushNotificationIgnored = 4,
    LocalNotificationScheduled = 5,
};
constexpr auto EngineEnumNameTable(const MessagingEventType*) {
    using T = MessagingEventType;
    using Entry = std::pair<T, std::string_view>;
    return std::array{Entry{T::PushNotificationReceived, "PushNotificationReceived"},
                      Entry{T::PushNotificationPresented, "PushNotificationPresented"},
                      Entry{T::PushNotificationAcknowledged, "PushNotificationAcknowledged"},
                      Entry{T::PushNotificationDismissed, "PushNotificationDismissed"},
                      Entry{T::PushNotificationIgnored, "PushNotificationIgnored"},
                      Entry{T::LocalNotificationScheduled, "LocalNotificationScheduled"}};
}

}  // namespace KavenorMessaging

// The platform's messaging feature: the push token, notification events and deep links the game saw.
class IMessaging {
public:
    virtual ~IMessaging() = default;
    virtual void OnPushToken(const std::string& pushDeviceToken) = 0;
    virtual void OnMessagingEvent(KavenorMessaging::MessagingEventType eventType, const std::string& jsonString) = 0;
    virtual void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) = 0;
};

// The layout of a second-screen controller; no platform supports it.
class ISecondScreenInputController {
public:
    virtual ~ISecondScreenInputController() = default;
    virtual void SetActiveLayout(const std::string& layoutName) = 0;
};

// The messaging off the device: log lines only (a link or token by its size).
class FakeMessagingApi final : public IMessaging {
public:
    void OnPushToken(const std::string& pushDeviceToken) override;
    void OnMessagingEvent(KavenorMessaging::MessagingEventType eventType, const std::string& jsonString) override;
    void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) override;
};

class FakeSecondScreenInputController final : public ISecondScreenInputController {
public:
    void SetActiveLayout(const std::string& layoutName) override;
};

// A text of outside input as the SDK's logs name it: by its size.
std::string LoggedSize(std::string_view text);

}  // namespace Kavenor
