/*
 * Forwards push tokens, messaging events and deep links to the Java SDK object given at
 * construction, logging before the Java call and handing no answer back.
 */
#include "platform/android/KavenorAndroidMessagingApi.h"

#include "platform/sdk/KvLog.h"

#include "engine/core/EnumNames.h"

namespace Kavenor {

using engine::JavaBridge;

void KavenorAndroidMessagingApi::OnPushToken(const std::string& pushDeviceToken) {
    // The line is only a label: the token itself is kept out of the log.
    KvLog::Log("Android OnPushToken:");
    JavaBridge::Call(_kvgSdk, "onPushToken", {pushDeviceToken});
}

void KavenorAndroidMessagingApi::OnMessagingEvent(KavenorMessaging::MessagingEventType eventType,
                                                  const std::string& jsonString) {
    // Java is given the enumerator's number, not its name, so renumbering MessagingEventType
    // changes what the Java side receives.
    const auto number = static_cast<int32_t>(eventType);
    KvLog::Log("Android OnMessagingEvent: " + std::string(engine::EnumName(eventType)) +
               " intVal=" + std::to_string(number));
    JavaBridge::Call(_kvgSdk, "onMessagingEvent", {number, jsonString});
}

void KavenorAndroidMessagingApi::OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) {
    KvLog::Log("Android OnDeeplinkReceived:" + LoggedSize(deepLinkURL) +
               " processedByGame:" + (processedByGame ? "True" : "False"));
    JavaBridge::Call(_kvgSdk, "onDeeplinkReceived", {deepLinkURL, processedByGame});
}

}  // namespace Kavenor
