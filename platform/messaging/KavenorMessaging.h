#pragma once

#include "platform/messaging/Messaging.h"

#include <stdexcept>
#include <string>

// The SDK's static messaging API: each call logs and goes to the implementation's messaging feature.
// Logs never hold a token or a link, only its size.
namespace Kavenor::KavenorMessaging {

void OnPushToken(const std::string& pushDeviceToken);
void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString);
void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame);

}  // namespace Kavenor::KavenorMessaging

namespace Kavenor::SecondScreenInputController {

// A feature object that is not implemented (logic_error "not implemented") logs that the platform does not
// support it; other errors pass on.
class NotImplementedError : public std::logic_error {
    using std::logic_error::logic_error;
};

void SetActiveLayout(const std::string& layoutName);

}  // namespace Kavenor::SecondScreenInputController
