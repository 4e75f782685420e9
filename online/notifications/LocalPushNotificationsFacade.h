#pragma once

#include "online/notifications/NotificationCenter.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/TimeSpan.h"
#include "framework/startup/InitialisationProxy.h"
#include "framework/startup/SerializableWrapper.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;
}  // namespace engine

namespace BraskEngine::Notifications {

enum class EAndroidNotificationImportance { NULL_IMPORTANCE = 0, LOW = 2, DEFAULT = 3, HIGH = 4 };
[[maybe_unused]] constexpr auto EngineEnumNameTable(const EAndroidNotificationImportance*) {
    using E = EAndroidNotificationImportance;
    using Entry = std::pair<E, std::string_view>;
    return std::array{Entry{E::NULL_IMPORTANCE, "NULL"}, Entry{E::LOW, "LOW"}, Entry{E::DEFAULT, "DEFAULT"},
                      Entry{E::HIGH, "HIGH"}};
}

// Flags.
enum class EIOSNotificationOption { NONE = 0, BADGE = 1, SOUND = 2, ALERT = 4 };
ENGINE_ENUM_NAMES(EIOSNotificationOption, NONE, BADGE, SOUND, ALERT)

// The texts and icons of a notification.
class INotificationContent {
public:
    virtual ~INotificationContent() = default;
    // The title and body as shown: looked up in the localisation table when their flag is set.
    virtual std::string _pTitle() const = 0;
    virtual std::string _pBody() const = 0;
    virtual const std::string& _pSmallIcon() const = 0;
    virtual const std::string& _pLargeIcon() const = 0;
};

// The device's local notifications: the app-closed notifications of the settings asset are scheduled
// when the application goes to the background (only while the device flag "LPNF_ACNE" is set) and every
// notification is cancelled when it starts or comes back. As a start-up target it registers the channel
// and the debug page "NOTIFICATIONS", which sends the settings' test notifications. Fire times are the
// game clock's UTC time plus the delay.
class LocalPushNotificationsFacade final : public engine::Component, public InitialisationProxy::ITarget {
    ENGINE_TYPE(LocalPushNotificationsFacade, engine::Component)
public:
    static constexpr const char* LOG_TAG = "[LocalPushNotificationsFacade] ";
    static constexpr const char* APP_CLOSED_NOTIFICATIONS_KEY = "LPNF_ACNE";
    static constexpr const char* DEBUG_MENU_NAME = "NOTIFICATIONS";
    static constexpr std::array<int32_t, 5> ANDROID_IMPORTANCE_LOOKUP = {0, 0, 2, 3, 4};

    struct AndroidSettings {
        std::string _channelID;
        std::string _channelName;
        std::string _channelDescription;
        EAndroidNotificationImportance _channelImportance = EAndroidNotificationImportance::DEFAULT;
        static void Describe(engine::RecordBuilder<AndroidSettings>& r);
    };
    struct IOSSettings {
        int32_t _authOptions = 5;  // BADGE and ALERT
        bool _showInForeground = true;
        int32_t _foregroundOptions = 6;  // SOUND and ALERT
        bool _askPermissionOnSend = false;
        static void Describe(engine::RecordBuilder<IOSSettings>& r);
    };
    struct NotificationContent : INotificationContent {
        std::string _title;
        bool _localiseTitle = false;
        std::string _body;
        bool _localiseBody = false;
        std::string _smallIcon;
        std::string _largeIcon;
        std::string _pTitle() const override;
        std::string _pBody() const override;
        const std::string& _pSmallIcon() const override { return _smallIcon; }
        const std::string& _pLargeIcon() const override { return _largeIcon; }
        static void Describe(engine::RecordBuilder<NotificationContent>& r);
    };
    struct NotificationParams : NotificationContent {
        int32_t _delayHrs = 0;
        int32_t _delayMins = 0;
        int32_t _delaySecs = 0;
        std::vector<NotificationContent> _altContent;
        static void Describe(engine::RecordBuilder<NotificationParams>& r);
    };
    struct Settings {
        AndroidSettings _androidSettings;
        IOSSettings _iosSettings;
        std::vector<NotificationParams> _appClosedNotifications;
        std::vector<NotificationParams> _testNotifications;
        static void Describe(engine::RecordBuilder<Settings>& r);
    };

    // Editor value: the resource path of the settings asset (LocalPushNotificationsSettings).
    std::string _settingsAsset;

    static LocalPushNotificationsFacade* _pInstance() { return _instance.Get(); }

    static void SendNotification(const std::string& titleText, const std::string& bodyText);
    static void SendNotification(const std::string& titleText, const std::string& bodyText,
                                 const std::string& smallIcon, const std::string& largeIcon);
    static void SendNotification(const std::string& titleText, const std::string& bodyText, engine::TimeSpan delay);
    static void SendNotification(const std::string& titleText, const std::string& bodyText, engine::TimeSpan delay,
                                 const std::string& smallIcon, const std::string& largeIcon);
    static void EnableAppClosedNotifications();
    static void RequestAuthorization(const engine::Delegate<void(bool)>& onResult);

    // A copy of the asset's settings, made on first use; none without an asset.
    const Settings* _pSettings();
    bool _pIsAppClosedNotificationsEnabled() const;
    void _pIsAppClosedNotificationsEnabled(bool enabled);

    void SendNotification(const NotificationParams& params);
    void SendNotificationInternal(const std::string& titleText, const std::string& bodyText, engine::TimeSpan delay,
                                  const std::string& smallIcon, const std::string& largeIcon);
    void SendAndroidNotification(const std::string& titleText, const std::string& bodyText, engine::TimeSpan delay,
                                 const std::string& smallIcon, const std::string& largeIcon);
    void CancelNotifications() { CancelAndroidNotifications(); }
    void CancelAndroidNotifications();
    // With randomChoice, each alternative and the parameter set itself are equally likely.
    const INotificationContent& GetNotificationContent(const NotificationParams& params, bool randomChoice) const;
    static std::string GetTitleText(const NotificationParams& params, const INotificationContent& content);
    static std::string GetBodyText(const NotificationParams& params, const INotificationContent& content);
    static std::string GetSmallIcon(const NotificationParams& params, const INotificationContent& content);
    static std::string GetLargeIcon(const NotificationParams& params, const INotificationContent& content);
    static std::string GetLocalisedText(const std::string& text, bool localiseText);
    static std::string GetLocalisedString(const std::string& key);
    void Initialize();
    void CreateDebugMenu();
    void ScheduleAppClosedNotifications();

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

    static void Describe(engine::TypeBuilder<LocalPushNotificationsFacade>& type);

protected:
    void OnCreate() override;
    void OnStart() override { CancelAndroidNotifications(); }
    void OnRemove() override;
    void OnApplicationPause(bool paused) override;

private:
    inline static engine::Ref<LocalPushNotificationsFacade> _instance;
    std::optional<Settings> _settings;
    NotificationCenter::Channel _channel;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
};

// The data asset of the notifications' settings (its member "_data").
class LocalPushNotificationsSettings final : public SerializableWrapper<LocalPushNotificationsFacade::Settings> {
public:
    static constexpr const char* TYPE_NAME = "LocalPushNotificationsSettings";
    static constexpr const char* FULL_TYPE_NAME = "BraskEngine::Notifications::LocalPushNotificationsSettings";
    static void Describe(engine::RecordBuilder<LocalPushNotificationsSettings>& r) { DescribeData(r); }
};

}  // namespace BraskEngine::Notifications
