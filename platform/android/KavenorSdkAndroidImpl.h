#pragma once

#include "platform/sdk/KavenorSdkImpl.h"

#include "engine/runtime/JavaBridge.h"

#include <memory>
#include <string_view>

namespace Kavenor {

// The SDK on the device: one Java object of the platform's SDK ("com.kavenor.halvo.api.KvHalvoSdk"),
// made on first need with the application context and the event proxy, and one Java call per operation.
// A failing Java call (a missing class or method, an exception in Java) fails the managed call that made
// it with engine::JavaBridgeError.
class KavenorSdkAndroidImpl final : public KavenorSdkImpl {
public:
    static constexpr const char* KV_HALVO_SDK_JAVA_OBJECT_NAME = "com.kavenor.halvo.api.KvHalvoSdk";

    struct TestParams {
        Text explicitCheckUserAuth;
    };

    // The Java SDK object, made (once) on first use.
    static engine::JavaObject kvgSdk();
    // The engine's current activity, fetched anew for each call.
    static engine::JavaObject CurrentActivity();

    void CheckUserAuth() override;
    void ShowKavenorMenu(int location) override;
    void HideKavenorMenu() override;
    void ShowKavenorAccessButton() override;
    void HideKavenorAccessButton() override;
    void SetLocale(const KavenorSdk::Locale& locale) override;
    CrashReporterConfig GetCrashReporterConfig() override;
    void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) override;
    void LogInGameEvent(const InGameEvent& inGameEvent) override;
    std::string GetHalvoSdkVersion() override;
    std::string GetNativeSdkVersion() override;
    std::map<std::string, std::string> GetTestParams() override;
    void PublishToEventSink(const std::string& name, const std::string& data) override;

protected:
    std::unique_ptr<ILeaderboards> CreateLeaderboardsApi() override;
    std::unique_ptr<IStats> CreateStatsApi() override;
    std::unique_ptr<IPlayerIdentity> CreatePlayerIdentityApi() override;
    std::unique_ptr<IAchievements> CreateAchievementsApi() override;
    std::unique_ptr<ICloudSave> CreateCloudSaveApi() override;
    std::unique_ptr<IMessaging> CreateMessagingApi() override;

private:
    static void CallWithActivity(std::string_view method);
};

// The proxy of "com.kavenor.halvo.api.KavenorPluginCallback": queues the platform's event texts. A text
// that is not an event is logged and dropped on the platform's thread.
class KavenorAndroidCallback final : public engine::JavaProxy {
public:
    KavenorAndroidCallback() : JavaProxy("com.kavenor.halvo.api.KavenorPluginCallback") {}
    engine::JavaValue Invoke(std::string_view method, std::span<const engine::JavaValue> arguments) override;
    void onKvEvent(const std::optional<std::string>& eventMessage);
};

}  // namespace Kavenor
