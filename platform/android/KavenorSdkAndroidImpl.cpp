/*
 * Drives the platform's SDK through a single cached Java object that kvgSdk creates, initialises
 * and connects to an event proxy on first need. Operations fetch that object and make their Java
 * call on it, adding the current activity where the Java method takes one. The feature APIs are
 * built around the same object and keep their own handle to it. In the other direction, Java calls
 * the event proxy, which passes event texts to KavenorEventSenderImpl. The cached object and its
 * proxy sit behind a mutex and are cleared by a registered reset function.
 */
#include "platform/android/KavenorSdkAndroidImpl.h"

#include "platform/android/KavenorAndroidAchievementsApi.h"
#include "platform/android/KavenorAndroidCloudSaveApi.h"
#include "platform/android/KavenorAndroidLeaderboardsApi.h"
#include "platform/android/KavenorAndroidMessagingApi.h"
#include "platform/android/KavenorAndroidPlayerIdentitiesApi.h"
#include "platform/android/KavenorAndroidStatsApi.h"
#include "platform/sdk/KavenorEventSenderImpl.h"
#include "platform/sdk/KavenorSdkJson.h"
#include "platform/sdk/KvLog.h"

#include "framework/haptics/HapticManager.h"
#include "framework/startup/RunStatics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace Kavenor {

using engine::JavaBridge;
using engine::JavaObject;

namespace {

// The mutex guards both handles, which are set together and cleared together.
struct JavaSide {
    std::mutex mutex;
    JavaObject kvgSdkImpl;
    std::shared_ptr<KavenorAndroidCallback> gKavenorCallback;
};

// A function-local static is built on first use, so it is ready whatever order the program's
// global objects are initialised in.
JavaSide& GetJavaSide() {
    static JavaSide side;
    return side;
}

// After a reset, the next kvgSdk call creates and initialises a new Java object. Feature APIs made
// earlier keep the handle they were given, so they go on using the old one.
void ResetStatics() {
    JavaSide& side = GetJavaSide();
    const std::scoped_lock lock(side.mutex);
    side.kvgSdkImpl = {};
    side.gKavenorCallback = nullptr;
}

// The comma expression performs the registration while globals are initialised and then yields
// true; the variable exists only to give that call a place to run.
[[maybe_unused]] const bool resetRegistered = (BraskEngine::RunStatics::Register(&ResetStatics), true);

void LogOperation(std::string_view name) { KvLog::Log("KavenorSdkAndroidImpl " + std::string(name)); }

}  // namespace

JavaObject KavenorSdkAndroidImpl::CurrentActivity() {
    return JavaBridge::GetStatic(BraskEngine::HapticManager::ANDROID_PLAYER_CLASS, "currentActivity");
}

// Returns the cached object if there is one. Otherwise it creates the Java object, calls init,
// registers the event proxy and only then stores both handles. If one of those Java calls throws,
// nothing is stored and the next call starts again from the beginning.
JavaObject KavenorSdkAndroidImpl::kvgSdk() {
    JavaSide& side = GetJavaSide();
    {
        const std::scoped_lock lock(side.mutex);
        if (side.kvgSdkImpl) return side.kvgSdkImpl;
    }
    JavaObject sdk = JavaBridge::NewObject(KV_HALVO_SDK_JAVA_OBJECT_NAME);
    // The application context lives as long as the process, whereas an activity can be destroyed
    // and recreated while the SDK object remains in use.
    const JavaObject context = JavaBridge::Call(CurrentActivity(), "getApplicationContext");
    KvLog::Log("SdkBridge calling init");
    JavaBridge::Call(sdk, "init", {context});
    auto callback = std::make_shared<KavenorAndroidCallback>();
    JavaBridge::Call(sdk, "registerKavenorCallback", {std::shared_ptr<engine::JavaProxy>(callback)});
    KvLog::Log("SdkBridge init called");
    const std::scoped_lock lock(side.mutex);
    side.gKavenorCallback = std::move(callback);
    side.kvgSdkImpl = sdk;
    return sdk;
}

// Serves the Java methods whose only argument is the activity. The activity is looked up per call
// because Android may replace it, so it must not be cached beside the SDK object.
void KavenorSdkAndroidImpl::CallWithActivity(std::string_view method) {
    JavaBridge::Call(kvgSdk(), method, {CurrentActivity()});
}

void KavenorSdkAndroidImpl::CheckUserAuth() {
    LogOperation("CheckUserAuth");
    CallWithActivity("checkUserAuth");
}

void KavenorSdkAndroidImpl::ShowKavenorMenu(int location) {
    LogOperation("ShowKavenorMenu");
    // The braces fix the argument as a 32-bit integer for the bridge; the location is passed on
    // without a range check.
    JavaBridge::Call(kvgSdk(), "showKavenorMenu", {CurrentActivity(), int32_t{location}});
}

void KavenorSdkAndroidImpl::HideKavenorMenu() {
    LogOperation("HideKavenorMenu");
    CallWithActivity("hideKavenorMenu");
}

void KavenorSdkAndroidImpl::ShowKavenorAccessButton() {
    LogOperation("ShowKavenorAccessButton");
    CallWithActivity("showKavenorAccessButton");
}

void KavenorSdkAndroidImpl::HideKavenorAccessButton() {
    LogOperation("HideKavenorAccessButton");
    CallWithActivity("hideKavenorAccessButton");
}

void KavenorSdkAndroidImpl::SetLocale(const KavenorSdk::Locale& locale) {
    LogOperation("SetLocale");
    JavaBridge::Call(
        kvgSdk(), "setLocale",
        {engine::JavaString(locale.language), engine::JavaString(locale.country), engine::JavaString(locale.variant)});
}

SdkApi::CrashReporterConfig KavenorSdkAndroidImpl::GetCrashReporterConfig() {
    LogOperation("GetCrashReporterConfig");
    const JavaObject answer = JavaBridge::Call(kvgSdk(), "getCrashReporterConfig");
    CrashReporterConfig config;
    // A null answer leaves the config at its defaults, and the guid is then logged as "null" if it
    // has no default value.
    if (answer) {
        config.ID = JavaBridge::CallString(answer, "getProjectId");
        config.guid = JavaBridge::CallString(answer, "getGuid");
    }
    KvLog::Log("KavenorSdkAndroidImpl GetCrashReporterConfig guid: " + config.guid.value_or("null"));
    return config;
}

void KavenorSdkAndroidImpl::SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) {
    LogOperation("SendInGameEvent");
    JavaBridge::Call(kvgSdk(), "sendCLEvent", {clTypeName, eventDataJson});
}

void KavenorSdkAndroidImpl::LogInGameEvent(const InGameEvent& inGameEvent) {
    LogOperation("LogInGameEvent");
    // In-game events travel through the same Java method as SendCLEvent, with the event's name as
    // the type and its JSON as the data.
    JavaBridge::Call(kvgSdk(), "sendCLEvent", {inGameEvent.name, inGameEvent.ToJson()});
}

std::string KavenorSdkAndroidImpl::GetHalvoSdkVersion() {
    // A null version from Java becomes an empty string, so callers cannot tell a missing version
    // from an empty one.
    return JavaBridge::CallString(kvgSdk(), "getHalvoSdkVersion").value_or(std::string());
}

std::string KavenorSdkAndroidImpl::GetNativeSdkVersion() {
    return JavaBridge::CallString(kvgSdk(), "getKvgSdkVersion").value_or(std::string());
}

std::map<std::string, std::string> KavenorSdkAndroidImpl::GetTestParams() {
    const std::optional<std::string> text = JavaBridge::CallString(kvgSdk(), "getTestParams");
    KvLog::Log("GetTestParams() returned " + text.value_or("null"));
    std::map<std::string, std::string> params;
    if (!text || text->empty()) return params;
    // The false argument turns off parse exceptions: malformed text gives a discarded value, which
    // fails the is_object test, and the map comes back empty.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_object()) {
        const auto found = json.find("explicitCheckUserAuth");
        // Only this key is copied, and only as a string: {"explicitCheckUserAuth":"true","x":"1"}
        // gives one entry, while an unquoted true gives none. A new test parameter needs its own
        // lookup here.
        if (found != json.end() && found->is_string()) params["explicitCheckUserAuth"] = found->get<std::string>();
    }
    return params;
}

void KavenorSdkAndroidImpl::PublishToEventSink(const std::string& name, const std::string& data) {
    // Only the size of the data is logged, not its content.
    KvLog::Log("LogToEventSink(" + name + ", (" + std::to_string(data.size()) + " characters))");
    JavaBridge::Call(kvgSdk(), "logToEventSink", {name, data});
}

std::unique_ptr<ILeaderboards> KavenorSdkAndroidImpl::CreateLeaderboardsApi() {
    // Asking for the Java object here means that creating a feature API can be what triggers the
    // SDK's initialisation, and a bridge error from it leaves the API uncreated.
    return std::make_unique<KavenorAndroidLeaderboardsApi>(kvgSdk());
}

std::unique_ptr<IStats> KavenorSdkAndroidImpl::CreateStatsApi() {
    return std::make_unique<KavenorAndroidStatsApi>(kvgSdk());
}

std::unique_ptr<IAchievements> KavenorSdkAndroidImpl::CreateAchievementsApi() {
    return std::make_unique<KavenorAndroidAchievementsApi>(kvgSdk());
}

std::unique_ptr<IPlayerIdentity> KavenorSdkAndroidImpl::CreatePlayerIdentityApi() {
    return std::make_unique<KavenorAndroidPlayerIdentitiesApi>(kvgSdk());
}

std::unique_ptr<IMessaging> KavenorSdkAndroidImpl::CreateMessagingApi() {
    return std::make_unique<KavenorAndroidMessagingApi>(kvgSdk());
}

std::unique_ptr<ICloudSave> KavenorSdkAndroidImpl::CreateCloudSaveApi() {
    return std::make_unique<KavenorAndroidCloudSaveApi>(kvgSdk());
}

engine::JavaValue KavenorAndroidCallback::Invoke(std::string_view method,
                                                 std::span<const engine::JavaValue> arguments) {
    // Rejects a call that does not match the one expected method and argument count, so a changed
    // Java interface shows up as an exception and not as a lost event.
    if (method != "onKvEvent" || arguments.size() != 1) {
        throw engine::JavaBridgeError("KavenorPluginCallback has no method " + std::string(method));
    }
    onKvEvent(JavaBridge::AsString(arguments[0], "eventMessage"));
    return {};
}

void KavenorAndroidCallback::onKvEvent(const std::optional<std::string>& eventMessage) {
    KvLog::Log("KavenorAndroidCallback onKvEvent ");
    try {
        // A null message is handed on as an empty text, so it takes the same path as any other
        // text and is dropped if the parser refuses it.
        KavenorEventSenderImpl::AddKavenorEvent(eventMessage.value_or(std::string()));
    } catch (const KavenorSdkJson::FormatError&) {
        engine::Log::Error("KavenorAndroidCallback onKvEvent: an event text of " +
                           std::to_string(eventMessage.value_or(std::string()).size()) +
                           " characters is not an event; dropped");
    }
}

}  // namespace Kavenor
