#pragma once

#include "platform/sdk/KavenorSdkTypes.h"

#include <exception>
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
std::string GetSdkVersion();

}  // namespace Kavenor::KavenorSdk
