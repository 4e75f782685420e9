/*
 * Forwards push tokens, notification events and deep links to the messaging feature of the SDK
 * implementation, logging before each call. The fake features only log, so with them one forwarded
 * call leaves two log lines. SetActiveLayout differs: it forwards first and logs itself only when
 * the feature reports that it is not implemented.
 */
#include "platform/messaging/KavenorMessaging.h"

#include "platform/sdk/KvLog.h"
#include "platform/sdk/SdkHolder.h"

#include "engine/core/EnumNames.h"

namespace Kavenor {

// A text of 12 bytes gives "(12 characters)"; size() counts bytes, so a non-ASCII letter in UTF-8
// counts more than once.
std::string LoggedSize(std::string_view text) { return "(" + std::to_string(text.size()) + " characters)"; }

void FakeMessagingApi::OnPushToken(const std::string&) { KvLog::Log("OnPushToken: "); }

void FakeMessagingApi::OnMessagingEvent(KavenorMessaging::MessagingEventType eventType, const std::string&) {
    KvLog::Log("OnMessagingEvent: " + std::string(engine::EnumName(eventType)));
}

void FakeMessagingApi::OnDeeplinkReceived(const std::string& deepLinkURL, bool) {
    KvLog::Log("OnDeeplinkReceived: " + LoggedSize(deepLinkURL));
}

void FakeSecondScreenInputController::SetActiveLayout(const std::string& layoutName) {
    KvLog::Log("SetActiveLayout: " + layoutName);
}

namespace KavenorMessaging {

void OnPushToken(const std::string& pushDeviceToken) {
    KvLog::Log("OnPushToken ");
    SdkHolder::kvsdk().GetMessagingApi().OnPushToken(pushDeviceToken);
}

void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) {
    KvLog::Log("onMessagingEvent " + std::string(engine::EnumName(eventType)));
    SdkHolder::kvsdk().GetMessagingApi().OnMessagingEvent(eventType, jsonString);
}

void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) {
    KvLog::Log("OnDeeplinkReceived deepLinkURL=" + LoggedSize(deepLinkURL) +
               " processedByGame=" + (processedByGame ? "True" : "False"));
    SdkHolder::kvsdk().GetMessagingApi().OnDeeplinkReceived(deepLinkURL, processedByGame);
}

}  // namespace KavenorMessaging

namespace SecondScreenInputController {

void SetActiveLayout(const std::string& layoutName) {
    try {
        // Fetching the feature sits inside the try as well, so a NotImplementedError thrown while
        // it is obtained is also caught.
        SdkHolder::kvsdk().GetSecondScreenInputControllerApi().SetActiveLayout(layoutName);
    } catch (const NotImplementedError&) {
        KvLog::Log("SecondScreenInputController - Not supported on current platform");
    }
}

}  // namespace SecondScreenInputController

}  // namespace Kavenor
