#pragma once

#include "platform/messaging/Messaging.h"

#include "engine/runtime/JavaBridge.h"

namespace Kavenor {

// The messaging on the device: each call goes to the Java SDK.
class KavenorAndroidMessagingApi final : public IMessaging {
public:
    explicit KavenorAndroidMessagingApi(engine::JavaObject kvgSdk) : _kvgSdk(std::move(kvgSdk)) {}
    void OnPushToken(const std::string& pushDeviceToken) override;
    void OnMessagingEvent(KavenorMessaging::MessagingEventType eventType, const std::string& jsonString) override;
    void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) override;

private:
    engine::JavaObject _kvgSdk;
};

}  // namespace Kavenor
