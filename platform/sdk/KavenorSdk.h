#pragma once

#include "platform/sdk/KavenorSdkTypes.h"

#include <exception>

namespace Kavenor {
class InGameEvent;
class Stats;
}  // namespace Kavenor
#include <string>

// The SDK's static facade: every call goes to the one implementation (SdkProvider::GetSdk), which a
// call other than IsInitialized makes when it does not exist yet.
//   if (KavenorSdk::IsInitialized()) KavenorSdk::CheckUserAuth();
namespace Kavenor::KavenorSdk {

bool IsInitialized();
void CheckUserAuth();
void ShowKavenorMenu(int location);
void HideKavenorMenu();
void ShowKavenorAccessButton();
void HideKavenorAccessButton();
void SetLocale(const Locale& locale);
void LogHandledException(const std::exception& exception);
void LeaveBreadcrumb(const std::string& message);
void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson);
// The event's type name and JSON body through SendCLEvent.
void LogInGameEvent(const InGameEvent& inGameEvent);
std::string GetSdkVersion();
// A new object of the stats API; it touches nothing else.
Stats GetKavenorStats();

}  // namespace Kavenor::KavenorSdk
