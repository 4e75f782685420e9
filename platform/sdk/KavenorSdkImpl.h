#pragma once

#include "platform/achievements/AchievementTypes.h"
#include "platform/cloudsave/CloudSaveTypes.h"
#include "platform/events/InGameEvent.h"
#include "platform/identity/PlayerIdentity.h"
#include "platform/leaderboards/LeaderboardTypes.h"
#include "platform/messaging/Messaging.h"
#include "platform/sdk/CrashReporterClient.h"
#include "platform/sdk/SdkApi.h"
#include "platform/stats/Stats.h"

#include <memory>
#include <mutex>

namespace Kavenor {

// The SDK's implementation off the device, and the base of the device's (KavenorSdkAndroidImpl). Its
// feature objects are made on first request, under ApiInitializationLock, by virtual factories; the
// stand-alone factories give fixed-result objects that answer at once. A login check logs in the
// built-in placeholder profile through the normal event path; the menu, button and locale calls only log.
class KavenorSdkImpl : public SdkApi {
public:
    KavenorSdkImpl() = default;
    KavenorSdkImpl(const KavenorSdkImpl&) = delete;
    KavenorSdkImpl& operator=(const KavenorSdkImpl&) = delete;
    ~KavenorSdkImpl() override;

    void CheckUserAuth() override;
    void ShowKavenorMenu(int location) override;
    void HideKavenorMenu() override;
    void ShowKavenorAccessButton() override;
    void HideKavenorAccessButton() override;
    void SetLocale(const KavenorSdk::Locale& locale) override;
    void SetupCrashReporter() override;
    CrashReporterConfig GetCrashReporterConfig() override;
    void LogHandledException(const std::exception& exception) override;
    void LeaveBreadcrumb(const std::string& message) override;
    void UpdateCrashReporterConfig() override;
    void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) override;
    void LogInGameEvent(const InGameEvent& inGameEvent) override;
    bool IsFeatureSupported(Feature feature) final;
    std::string GetNativeSdkVersion() override;
    virtual std::string GetHalvoSdkVersion();
    ILeaderboards& GetLeaderboardsApi() final;
    IStats& GetStatsApi() final;
    IAchievements& GetAchievementsApi() final;
    IPlayerIdentity& GetPlayerIdentityApi() final;
    ICloudSave& GetCloudSaveApi() final;
    IMessaging& GetMessagingApi() final;
    ISecondScreenInputController& GetSecondScreenInputControllerApi() override;
    std::map<std::string, std::string> GetTestParams() override;
    void PublishToEventSink(const std::string& name, const std::string& data) override;

    // The placeholder profile of the stand-alone login, and the profile its last state sent as current.
    static std::shared_ptr<const KavenorSdk::KavenorProfile> _pEditorCurrentProfile();
    static std::shared_ptr<CrashReporterClient> _pCrashReporterClient();
    const CrashReporterConfig& _pCrashReporterConfig() const { return _crashReporterConfig; }

protected:
    virtual std::unique_ptr<ILeaderboards> CreateLeaderboardsApi();
    virtual std::unique_ptr<IStats> CreateStatsApi();
    virtual std::unique_ptr<IPlayerIdentity> CreatePlayerIdentityApi();
    virtual std::unique_ptr<IAchievements> CreateAchievementsApi();
    virtual std::unique_ptr<ICloudSave> CreateCloudSaveApi();
    virtual std::unique_ptr<IMessaging> CreateMessagingApi();
    virtual std::unique_ptr<ISecondScreenInputController> CreateSecondScreenInputControllerApi();

private:
    template <class T, class Factory>
    T& LazyFeature(std::unique_ptr<T>& field, Factory create);

    static std::mutex& ApiInitializationLock();

    CrashReporterConfig _crashReporterConfig;
    std::unique_ptr<ILeaderboards> _leaderboardsApi;
    std::unique_ptr<IStats> _statsApi;
    std::unique_ptr<IPlayerIdentity> _playerIdentityApi;
    std::unique_ptr<ICloudSave> _cloudSaveApi;
    std::unique_ptr<IMessaging> _messagingApi;
    std::unique_ptr<IAchievements> _achievementsApi;
    std::unique_ptr<ISecondScreenInputController> _secondScreenInputControllerApi;
};

}  // namespace Kavenor
