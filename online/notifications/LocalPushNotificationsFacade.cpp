/*
 * Builds local notifications from a settings asset or from texts given by the caller, and hands
 * them to NotificationCenter. Initialize registers the channel whose id every send uses, and fills
 * a debug page with the test entries. Going to the background schedules the app-closed entries if
 * the stored flag allows it, and coming back cancels what is pending. Entries from the settings
 * pass through a random choice of content and localisation; texts given to the static functions
 * are sent as they are. Both ways meet in SendAndroidNotification.
 */
#include "online/notifications/LocalPushNotificationsFacade.h"

#include "online/time/InternetTime.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/runtime/DeviceStore.h"
#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"
#include "framework/localisation/LocalisationFacade.h"
#include "framework/startup/ScriptableObject.h"

#include <memory>

ENGINE_REGISTER_TYPE(BraskEngine::Notifications::LocalPushNotificationsFacade)
BRASK_REGISTER_SCRIPTABLE_OBJECT(BraskEngine::Notifications::LocalPushNotificationsSettings)

namespace BraskEngine::Notifications {

namespace {

void Error(const std::string& message) {
    engine::Log::Error(std::string(LocalPushNotificationsFacade::LOG_TAG) + message);
}

}  // namespace

void LocalPushNotificationsFacade::AndroidSettings::Describe(engine::RecordBuilder<AndroidSettings>& r) {
    ENGINE_FIELD(r, _channelID);
    ENGINE_FIELD(r, _channelName);
    ENGINE_FIELD(r, _channelDescription);
    ENGINE_FIELD(r, _channelImportance);
}

void LocalPushNotificationsFacade::IOSSettings::Describe(engine::RecordBuilder<IOSSettings>& r) {
    ENGINE_FIELD(r, _authOptions);
    ENGINE_FIELD(r, _showInForeground);
    ENGINE_FIELD(r, _foregroundOptions);
    ENGINE_FIELD(r, _askPermissionOnSend);
}

void LocalPushNotificationsFacade::NotificationContent::Describe(engine::RecordBuilder<NotificationContent>& r) {
    ENGINE_FIELD(r, _title);
    ENGINE_FIELD(r, _localiseTitle);
    ENGINE_FIELD(r, _body);
    ENGINE_FIELD(r, _localiseBody);
    ENGINE_FIELD(r, _smallIcon);
    ENGINE_FIELD(r, _largeIcon);
}

void LocalPushNotificationsFacade::NotificationParams::Describe(engine::RecordBuilder<NotificationParams>& r) {
    // The fields it shares with an alternative, registered as its own.
    const auto shared = [&r]<class M>(const char* name, M NotificationContent::*member) {
        // A pointer such as &NotificationParams::_title has the type of a pointer to a
        // NotificationContent member, because the field is inherited. The cast makes it a member
        // pointer of NotificationParams, the type this builder describes.
        r.template Field<M>(name, static_cast<M NotificationParams::*>(member));
    };
    shared("_title", &NotificationContent::_title);
    shared("_localiseTitle", &NotificationContent::_localiseTitle);
    shared("_body", &NotificationContent::_body);
    shared("_localiseBody", &NotificationContent::_localiseBody);
    shared("_smallIcon", &NotificationContent::_smallIcon);
    shared("_largeIcon", &NotificationContent::_largeIcon);
    ENGINE_FIELD(r, _delayHrs);
    ENGINE_FIELD(r, _delayMins);
    ENGINE_FIELD(r, _delaySecs);
    ENGINE_FIELD(r, _altContent);
}

void LocalPushNotificationsFacade::Settings::Describe(engine::RecordBuilder<Settings>& r) {
    ENGINE_FIELD(r, _androidSettings);
    ENGINE_FIELD(r, _iosSettings);
    ENGINE_FIELD(r, _appClosedNotifications);
    ENGINE_FIELD(r, _testNotifications);
}

void LocalPushNotificationsFacade::Describe(engine::TypeBuilder<LocalPushNotificationsFacade>& type) {
    ENGINE_FIELD(type, _settingsAsset);
}

// With _localiseTitle set, _title is a key and not the text itself. An unknown key gives an empty
// title, which GetTitleText then replaces.
std::string LocalPushNotificationsFacade::NotificationContent::_pTitle() const {
    return GetLocalisedText(_title, _localiseTitle);
}

std::string LocalPushNotificationsFacade::NotificationContent::_pBody() const {
    return GetLocalisedText(_body, _localiseBody);
}

// ---- Life ----------------------------------------------------------------------------------------------

void LocalPushNotificationsFacade::OnCreate() {
    // The first component keeps the role. A later one never enters _instance and asks for its own
    // destruction, so the static functions go on using the first.
    if (_instance) {
        Error("Singleton instance already exists");
        engine::Destroy(this);
        return;
    }
    _instance = this;
}

void LocalPushNotificationsFacade::OnRemove() {
    // A rejected duplicate also passes through here when it is destroyed; the comparison keeps it
    // from clearing the first component's registration.
    if (_instance.Get() == this) _instance.Reset();
}

// Each pause schedules the whole app-closed list anew, and the cancel on return keeps the lists of
// successive pauses from piling up. That cancel is not limited to the app-closed entries: it also
// covers notifications sent through the static functions.
void LocalPushNotificationsFacade::OnApplicationPause(bool paused) {
    if (paused) {
        if (_pIsAppClosedNotificationsEnabled()) ScheduleAppClosedNotifications();
    } else {
        CancelAndroidNotifications();
    }
}

// All the work is done inside this call, so start-up does not wait for later frames. The state
// becomes FINISHED even when Initialize finds no settings, so a missing asset does not block
// start-up.
void LocalPushNotificationsFacade::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    Initialize();
    _initState = InitialisationState::FINISHED;
}

// Loads the settings at first need and keeps them. Returns null when no asset is named or the load
// fails; a failed load is not remembered, so the next call tries again. Callers have to check for
// null.
const LocalPushNotificationsFacade::Settings* LocalPushNotificationsFacade::_pSettings() {
    if (!_settings && !_settingsAsset.empty()) {
        if (const std::shared_ptr<LocalPushNotificationsSettings> asset =
                ScriptableObject::Load<LocalPushNotificationsSettings>(_settingsAsset)) {
            _settings = asset->_pData();
        }
    }
    return _settings ? &*_settings : nullptr;
}

bool LocalPushNotificationsFacade::_pIsAppClosedNotificationsEnabled() const {
    // The default of 0 means the app-closed notifications stay off on a device until they have
    // been enabled once.
    return engine::DeviceStore::GetInt(APP_CLOSED_NOTIFICATIONS_KEY, 0) != 0;
}

void LocalPushNotificationsFacade::_pIsAppClosedNotificationsEnabled(bool enabled) {
    engine::DeviceStore::SetInt(APP_CLOSED_NOTIFICATIONS_KEY, enabled ? 1 : 0);
}

// Has to run before anything is sent, since it sets the channel id that SendAndroidNotification
// passes on. Without settings it returns early and leaves _channel as it was.
void LocalPushNotificationsFacade::Initialize() {
    const Settings* settings = _pSettings();
    if (settings == nullptr) {
        Error("Initialize: No settings asset: no channel, no app-closed notifications");
        return;
    }
    const AndroidSettings& android = settings->_androidSettings;
    // The importance serves as an index into the lookup table. As an unsigned number a negative
    // value becomes very large, so the single size check below covers both ends; a value outside
    // the table gives importance 0.
    const auto importance = static_cast<size_t>(android._channelImportance);
    _channel = {android._channelID, android._channelName, android._channelDescription,
                importance < ANDROID_IMPORTANCE_LOOKUP.size() ? ANDROID_IMPORTANCE_LOOKUP.at(importance) : 0};
    NotificationCenter::RegisterChannel(_channel);
    CreateDebugMenu();
}

void LocalPushNotificationsFacade::CreateDebugMenu() {
    const Settings* settings = _pSettings();
    if (settings == nullptr) return;
    // Removing the page of the same name first lets a repeated Initialize replace it instead of
    // adding a second one.
    BraskDebugMenuManager::UnregisterRootDebugMenu(DEBUG_MENU_NAME);
    auto page = std::make_shared<BraskDebugMenu>(DEBUG_MENU_NAME, false);
    for (size_t i = 0; i < settings->_testNotifications.size(); ++i) {
        page->AddButton(std::make_shared<BraskDebugMenuButton>(
            *page, settings->_testNotifications[i]._title,
            BraskDebugMenuButton::Action{this, [this, i] {
                                             // The button holds the entry's index, not a reference
                                             // to it, and looks the entry up when pressed. If the
                                             // settings are gone or the list has become shorter,
                                             // the press does nothing.
                                             if (const Settings* current = _pSettings();
                                                 current && i < current->_testNotifications.size()) {
                                                 SendNotification(current->_testNotifications[i]);
                                             }
                                         }}));
    }
    BraskDebugMenuManager::RegisterRootDebugMenu(page);
}

// ---- Sending ---------------------------------------------------------------------------------------------

void LocalPushNotificationsFacade::ScheduleAppClosedNotifications() {
    const Settings* settings = _pSettings();
    if (settings == nullptr) return;
    // Every entry has its own delay, counted from this moment and not from the entry before it:
    // delays of 1 and 3 hours fire 1 and 3 hours after the pause.
    for (const NotificationParams& params : settings->_appClosedNotifications) SendNotification(params);
}

// Returns a reference to the entry itself or to one of its alternatives, so the result must not
// outlive params. Without a random choice, or without alternatives, it is the entry itself.
const INotificationContent& LocalPushNotificationsFacade::GetNotificationContent(const NotificationParams& params,
                                                                                 bool randomChoice) const {
    if (!randomChoice || params._altContent.empty()) return params;
    // -1 stands for the entry's own content, 0 and up for an alternative. The indexing relies on
    // Range leaving out its upper bound: with two alternatives, Range(-1, 2) may give -1, 0 or 1,
    // so the entry itself takes part in the draw.
    const int choice = engine::Random::Range(-1, static_cast<int>(params._altContent.size()));
    return choice < 0 ? static_cast<const INotificationContent&>(params)
                      : params._altContent[static_cast<size_t>(choice)];
}

// Title, body and icons each fall back to the entry separately, so an alternative may fill in only
// some of them. One with a title but no body is sent with its own title and the entry's body. If
// the entry itself was chosen, the fallback yields the same text again.
std::string LocalPushNotificationsFacade::GetTitleText(const NotificationParams& params,
                                                       const INotificationContent& content) {
    std::string title = content._pTitle();
    return title.empty() ? params._pTitle() : title;
}

std::string LocalPushNotificationsFacade::GetBodyText(const NotificationParams& params,
                                                      const INotificationContent& content) {
    std::string body = content._pBody();
    return body.empty() ? params._pBody() : body;
}

std::string LocalPushNotificationsFacade::GetSmallIcon(const NotificationParams& params,
                                                       const INotificationContent& content) {
    // If the entry has no icon either, the result is empty and SendAndroidNotification leaves the
    // icon unset.
    return content._pSmallIcon().empty() ? params._pSmallIcon() : content._pSmallIcon();
}

std::string LocalPushNotificationsFacade::GetLargeIcon(const NotificationParams& params,
                                                       const INotificationContent& content) {
    return content._pLargeIcon().empty() ? params._pLargeIcon() : content._pLargeIcon();
}

std::string LocalPushNotificationsFacade::GetLocalisedText(const std::string& text, bool localiseText) {
    return localiseText ? GetLocalisedString(text) : text;
}

// A key the table does not know gives the empty text, so that the entry's own text stands in.
std::string LocalPushNotificationsFacade::GetLocalisedString(const std::string& key) {
    return LocalisationFacade::Instance().GetString(key).value_or("");
}

void LocalPushNotificationsFacade::SendNotification(const NotificationParams& params) {
    // The content is drawn once and passed to all four getters, so title, body and icons come from
    // the same choice.
    const INotificationContent& content = GetNotificationContent(params, true);
    // The three parts add up, so 1 hour, 30 minutes and 15 seconds make 5415 seconds. The delay is
    // taken from the entry, whichever alternative was drawn.
    const engine::TimeSpan delay = engine::TimeSpan::FromHours(params._delayHrs) +
                                   engine::TimeSpan::FromMinutes(params._delayMins) +
                                   engine::TimeSpan::FromSeconds(params._delaySecs);
    SendAndroidNotification(GetTitleText(params, content), GetBodyText(params, content), delay,
                            GetSmallIcon(params, content), GetLargeIcon(params, content));
}

void LocalPushNotificationsFacade::SendNotificationInternal(const std::string& titleText, const std::string& bodyText,
                                                            engine::TimeSpan delay, const std::string& smallIcon,
                                                            const std::string& largeIcon) {
    SendAndroidNotification(titleText, bodyText, delay, smallIcon, largeIcon);
}

void LocalPushNotificationsFacade::SendAndroidNotification(const std::string& titleText, const std::string& bodyText,
                                                           engine::TimeSpan delay, const std::string& smallIcon,
                                                           const std::string& largeIcon) {
    NotificationCenter::Notification notification;
    notification.title = titleText;
    notification.text = bodyText;
    // The notification carries a moment and not a delay, so the delay is added to the time of this
    // call.
    notification.fireTime = InternetTime::_pFallbackNow() + delay;
    // An empty name means that no icon was chosen; skipping the assignment keeps the default of
    // the notification.
    if (!smallIcon.empty()) notification.smallIcon = smallIcon;
    if (!largeIcon.empty()) notification.largeIcon = largeIcon;
    NotificationCenter::SendNotification(std::move(notification), _channel.id);
}

void LocalPushNotificationsFacade::CancelAndroidNotifications() { NotificationCenter::CancelAllNotifications(); }

// ---- Statics --------------------------------------------------------------------------------------------

void LocalPushNotificationsFacade::SendNotification(const std::string& titleText, const std::string& bodyText) {
    // Without a delay from the caller, the notification is due one second from now. The empty icon
    // names keep the default icons.
    SendNotification(titleText, bodyText, engine::TimeSpan::FromSeconds(1), "", "");
}

void LocalPushNotificationsFacade::SendNotification(const std::string& titleText, const std::string& bodyText,
                                                    const std::string& smallIcon, const std::string& largeIcon) {
    SendNotification(titleText, bodyText, engine::TimeSpan::FromSeconds(1), smallIcon, largeIcon);
}

void LocalPushNotificationsFacade::SendNotification(const std::string& titleText, const std::string& bodyText,
                                                    engine::TimeSpan delay) {
    SendNotification(titleText, bodyText, delay, "", "");
}

void LocalPushNotificationsFacade::SendNotification(const std::string& titleText, const std::string& bodyText,
                                                    engine::TimeSpan delay, const std::string& smallIcon,
                                                    const std::string& largeIcon) {
    // The other static overloads end up here, so this one check covers them all. Without an
    // instance the notification is logged as an error and dropped, not kept for later.
    if (!_instance) {
        Error("SendNotification: No instance");
        return;
    }
    _instance->SendAndroidNotification(titleText, bodyText, delay, smallIcon, largeIcon);
}

void LocalPushNotificationsFacade::EnableAppClosedNotifications() {
    if (!_instance) {
        Error("EnableAppClosedNotifications: No instance");
        return;
    }
    // Only the stored flag changes here; nothing is scheduled until the next pause reads it.
    _instance->_pIsAppClosedNotificationsEnabled(true);
}

// The callback runs before this function returns, so the caller must be ready for it at the time
// of the call. An instance gives true and a missing one false; an empty callback is allowed.
void LocalPushNotificationsFacade::RequestAuthorization(const engine::Delegate<void(bool)>& onResult) {
    if (!_instance) {
        Error("RequestAuthorization: No instance");
        if (onResult) onResult(false);
        return;
    }
    if (onResult) onResult(true);
}

}  // namespace BraskEngine::Notifications
