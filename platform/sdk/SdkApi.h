/*
 * Declares the interface through which SDK calls reach whichever implementation this run uses.
 * Some calls act directly, while the feature getters return references to objects the
 * implementation keeps, so a caller must not hold one beyond the implementation's life. The
 * feature interfaces are only declared here, so code that calls into one must include that
 * feature's own header.
 */
#pragma once

#include "platform/sdk/KavenorSdkTypes.h"

#include <exception>
#include <map>
#include <memory>
#include <string>

namespace Kavenor {

class ICloudSave;
class ILeaderboards;
class IStats;
class IAchievements;
class IPlayerIdentity;
class IMessaging;
class ISecondScreenInputController;
class InGameEvent;

// The one implementation object of the SDK per process (SdkProvider): on the device the Java-backed
// KavenorSdkAndroidImpl, elsewhere the stand-alone KavenorSdkImpl.
class SdkApi {
public:
    struct CrashReporterConfig {
        Text ID;  // the crash-report project id
        Text guid;
    };

    virtual ~SdkApi() = default;

    // The answer comes later as an "onUserStateChange" event.
    virtual void CheckUserAuth() = 0;
    // The location is one of the KavenorSdk constants from TOP_LEFT (1) to CENTER_RIGHT (5); being
    // a plain int, it is not limited to them by its type.
    virtual void ShowKavenorMenu(int location) = 0;
    virtual void HideKavenorMenu() = 0;
    virtual void ShowKavenorAccessButton() = 0;
    virtual void HideKavenorAccessButton() = 0;
    virtual void SetLocale(const KavenorSdk::Locale& locale) = 0;
    // SdkProvider calls this itself on the device implementation, just after publishing it, but
    // not on the stand-alone one.
    virtual void SetupCrashReporter() = 0;
    virtual CrashReporterConfig GetCrashReporterConfig() = 0;
    virtual void LogHandledException(const std::exception& exception) = 0;
    virtual void LeaveBreadcrumb(const std::string& message) = 0;
    virtual void UpdateCrashReporterConfig() = 0;
    virtual void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) = 0;
    virtual void LogInGameEvent(const InGameEvent& inGameEvent) = 0;
    virtual bool IsFeatureSupported(Feature feature) = 0;
    virtual std::string GetNativeSdkVersion() = 0;
    virtual ILeaderboards& GetLeaderboardsApi() = 0;
    virtual IStats& GetStatsApi() = 0;
    virtual IAchievements& GetAchievementsApi() = 0;
    virtual IPlayerIdentity& GetPlayerIdentityApi() = 0;
    virtual ICloudSave& GetCloudSaveApi() = 0;
    virtual IMessaging& GetMessagingApi() = 0;
    virtual ISecondScreenInputController& GetSecondScreenInputControllerApi() = 0;
    virtual std::map<std::string, std::string> GetTestParams() = 0;
    virtual void PublishToEventSink(const std::string& name, const std::string& data) = 0;
};

}  // namespace Kavenor
