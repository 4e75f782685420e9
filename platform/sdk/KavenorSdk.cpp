/*
 * Turns the facade's free functions into calls on the object that SdkHolder::kvsdk() returns, and
 * keeps no state of its own. IsInitialized asks SdkProvider instead, so that the question does not
 * itself create the implementation.
 */
#include "platform/sdk/KavenorSdk.h"

#include "platform/events/InGameEvent.h"
#include "platform/sdk/SdkHolder.h"
#include "platform/stats/Stats.h"

namespace Kavenor::KavenorSdk {

bool IsInitialized() { return SdkProvider::IsInitialized(); }
void CheckUserAuth() { SdkHolder::kvsdk().CheckUserAuth(); }
void ShowKavenorMenu(int location) { SdkHolder::kvsdk().ShowKavenorMenu(location); }
void HideKavenorMenu() { SdkHolder::kvsdk().HideKavenorMenu(); }
void ShowKavenorAccessButton() { SdkHolder::kvsdk().ShowKavenorAccessButton(); }
void HideKavenorAccessButton() { SdkHolder::kvsdk().HideKavenorAccessButton(); }
void SetLocale(const Locale& locale) { SdkHolder::kvsdk().SetLocale(locale); }
void LogHandledException(const std::exception& exception) { SdkHolder::kvsdk().LogHandledException(exception); }
void LeaveBreadcrumb(const std::string& message) { SdkHolder::kvsdk().LeaveBreadcrumb(message); }
void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) {
    SdkHolder::kvsdk().SendCLEvent(clTypeName, eventDataJson);
}
// Goes through SendCLEvent and not through the implementation's own LogInGameEvent, so
// KavenorSdkImpl logs the event under the SendCLEvent name.
void LogInGameEvent(const InGameEvent& inGameEvent) {
    SdkHolder::kvsdk().SendCLEvent(inGameEvent.name, inGameEvent.ToJson());
}
std::string GetSdkVersion() { return SdkHolder::kvsdk().GetNativeSdkVersion(); }
Stats GetKavenorStats() { return Stats{}; }

}  // namespace Kavenor::KavenorSdk
