/*
 * Implements the SDK without a platform behind it: menu and locale calls only log, feature getters
 * hand out fakes, and the user check reports a fixed profile. That report takes the same path as a
 * platform event: it is written as JSON, queued in KavenorEventSenderImpl and parsed again at
 * dispatch. The last sent profile and the crash reporter client are shared by all instances under
 * one mutex, while the features belong to each instance and are created on first request under a
 * separate lock.
 */
#include "platform/sdk/KavenorSdkImpl.h"

#include "platform/achievements/FakeAchievementsApi.h"
#include "platform/cloudsave/FakeCloudSaveApi.h"
#include "platform/identity/FakePlayerIdentityApi.h"
#include "platform/leaderboards/FakeLeaderboardsApi.h"
#include "platform/sdk/Event.h"
#include "platform/sdk/KavenorEventSenderImpl.h"
#include "platform/sdk/KavenorSdkJson.h"
#include "platform/sdk/KvLog.h"
#include "platform/stats/FakeStatsApi.h"

#include "framework/startup/RunStatics.h"

#include "engine/runtime/Application.h"

#include <atomic>

namespace Kavenor {

namespace {

// The playerId must not be empty: the event dispatch drops a profile without one, and the check
// would then report nobody as logged in.
std::shared_ptr<const KavenorSdk::KavenorProfile> MakeEditorProfile() {
    auto profile = std::make_shared<KavenorSdk::KavenorProfile>();
    profile->playerId = "PLAYER_ID";
    profile->gamerProfileId = "GAMER_PROFILE_ID";
    profile->kavenorAccessToken = "DUMMY_BEARER";
    profile->locale = std::make_shared<KavenorSdk::Locale>(KavenorSdk::Locale{"en", "US", std::nullopt});
    return profile;
}

// The mutex guards both pointers. It is not recursive, so code that holds it must not call
// _pCrashReporterClient, which locks it again.
struct Statics {
    std::mutex mutex;
    std::shared_ptr<const KavenorSdk::KavenorProfile> lastSentProfile;
    std::shared_ptr<CrashReporterClient> crashReporterClient;
};

Statics& GetStatics() {
    static Statics statics;
    return statics;
}

// Forgetting the last sent profile makes the next CheckUserAuth look like a first login again. A
// caller that still holds the client keeps it alive through its own pointer.
void ResetStatics() {
    Statics& statics = GetStatics();
    const std::scoped_lock lock(statics.mutex);
    statics.lastSentProfile = nullptr;
    statics.crashReporterClient = nullptr;
}

[[maybe_unused]] const bool resetRegistered = (BraskEngine::RunStatics::Register(&ResetStatics), true);

void DummyLog(std::string_view operation) { KvLog::Log("KavenorSdkDummyImpl " + std::string(operation) + "."); }

// The state takes pointers to non-const profiles, so it gets its own copies and the shared
// constant profile cannot be changed through them. Null stays null.
std::shared_ptr<KavenorSdk::KavenorProfile> Copy(const std::shared_ptr<const KavenorSdk::KavenorProfile>& profile) {
    return profile ? std::make_shared<KavenorSdk::KavenorProfile>(*profile) : nullptr;
}

}  // namespace

std::shared_ptr<const KavenorSdk::KavenorProfile> KavenorSdkImpl::_pEditorCurrentProfile() {
    static const std::shared_ptr<const KavenorSdk::KavenorProfile> profile = MakeEditorProfile();
    return profile;
}

// Null until SetupCrashReporter has run. The returned pointer shares ownership, so the client
// stays valid for the caller even if another thread replaces it meanwhile.
std::shared_ptr<CrashReporterClient> KavenorSdkImpl::_pCrashReporterClient() {
    Statics& statics = GetStatics();
    const std::scoped_lock lock(statics.mutex);
    return statics.crashReporterClient;
}

KavenorSdkImpl::~KavenorSdkImpl() = default;

// One lock for all features and all instances. It is not recursive, so a creation function must
// not ask for another feature through a getter.
std::mutex& KavenorSdkImpl::ApiInitializationLock() {
    static std::mutex lock;
    return lock;
}

// The first call sends the fixed profile as current and none as previous, which reads as a login.
// A second call sends the profile as both, which is neither a login nor a logout.
void KavenorSdkImpl::CheckUserAuth() {
    KvLog::Log("KavenorSdkImpl FakeCheckUserAuth");
    KavenorSdk::KavenorSdkState state;
    {
        Statics& statics = GetStatics();
        const std::scoped_lock lock(statics.mutex);
        // Reading the previous profile and storing the new one happen under one lock, so of two
        // simultaneous calls only one can see no previous profile.
        state.currentProfile = Copy(_pEditorCurrentProfile());
        state.previousProfile = Copy(statics.lastSentProfile);
        statics.lastSentProfile = _pEditorCurrentProfile();
    }
    // Queued after the lock is released, so the two mutexes are never held together here. The
    // receiver hears of it only at the next dispatch, not before this method returns.
    KavenorEventSenderImpl::AddKavenorEvent(
        KavenorSdkJson::WriteEvent(Event::ON_USER_STATE_CHANGE, KavenorSdkJson::WriteState(state)));
}

void KavenorSdkImpl::ShowKavenorMenu(int) { DummyLog("ShowKavenorMenu"); }
void KavenorSdkImpl::HideKavenorMenu() { DummyLog("HideKavenorMenu"); }
void KavenorSdkImpl::ShowKavenorAccessButton() { DummyLog("ShowKavenorAccessButton"); }
void KavenorSdkImpl::HideKavenorAccessButton() { DummyLog("HideKavenorAccessButton"); }
void KavenorSdkImpl::SetLocale(const KavenorSdk::Locale&) { DummyLog("SetLocale"); }

SdkApi::CrashReporterConfig KavenorSdkImpl::GetCrashReporterConfig() { return {"projectId", "guid"}; }

// Runs at setup and again when a dispatched state shows a login or logout. It replaces only the
// stored configuration; an existing client keeps the one it was built with.
void KavenorSdkImpl::UpdateCrashReporterConfig() {
    _crashReporterConfig = GetCrashReporterConfig();
    KvLog::Log("UpdateCrashReporterConfig guid: " + _crashReporterConfig.guid.value_or(std::string()));
}

void KavenorSdkImpl::SetupCrashReporter() {
    UpdateCrashReporterConfig();
    std::map<std::string, std::string> attributes{{"CaptureNativeCrashes", "true"},
                                                  {"nativeSDKVersion", GetNativeSdkVersion()}};
    CrashReporterClient::Configuration configuration;
    // An absent ID leaves an empty path segment between the two slashes and does not throw.
    configuration.submissionUrl =
        "https://crashes.invalid/api/" + GetCrashReporterConfig().ID.value_or(std::string()) + "/submit";
    configuration.databasePath = (engine::Application::PersistentDataPath() / "crashreports").string();
    auto client = std::make_shared<CrashReporterClient>(std::move(configuration), std::move(attributes));
    // The client is complete before the lock is taken, so other threads see either the old one or
    // the finished new one. Reports and breadcrumbs held by a replaced client are not carried
    // over.
    Statics& statics = GetStatics();
    const std::scoped_lock lock(statics.mutex);
    statics.crashReporterClient = std::move(client);
}

void KavenorSdkImpl::LogHandledException(const std::exception& exception) {
    // The client stores only the text of what(), not the exception object. Before setup there is
    // no client, and the log line is the only trace.
    if (const auto client = _pCrashReporterClient()) client->Send(exception.what());
    KvLog::Log(std::string("Crash Reporter LogHandledException: ") + exception.what());
}

void KavenorSdkImpl::LeaveBreadcrumb(const std::string& message) {
    if (const auto client = _pCrashReporterClient()) client->AddBreadcrumb(message);
    KvLog::Log("Crash Reporter LeaveBreadcrumb:" + message);
}

void KavenorSdkImpl::SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) {
    KvLog::Log("KavenorSdkDummyImpl SendCLEvent: " + clTypeName + " " + eventDataJson);
}

void KavenorSdkImpl::LogInGameEvent(const InGameEvent& inGameEvent) {
    KvLog::Log("KavenorSdkDummyImpl LogInGameEvent: " + inGameEvent.name + " " + inGameEvent.ToJson());
}

std::string KavenorSdkImpl::GetNativeSdkVersion() { return "unversioned"; }
std::string KavenorSdkImpl::GetHalvoSdkVersion() { return "unversioned"; }

std::map<std::string, std::string> KavenorSdkImpl::GetTestParams() {
    KvLog::Log("GetTestParams");
    return {};
}

void KavenorSdkImpl::PublishToEventSink(const std::string&, const std::string&) { KvLog::Log("PublishToEventSink"); }

// The check and the creation share the lock, so two threads asking at once get the same object and
// the factory runs once. If the factory throws, the field stays empty and the next call tries
// again. The reference is to an object this instance owns and must not outlive it.
template <class T, class Factory>
T& KavenorSdkImpl::LazyFeature(std::unique_ptr<T>& field, Factory create) {
    const std::scoped_lock lock(ApiInitializationLock());
    if (!field) field = create();
    return *field;
}

ILeaderboards& KavenorSdkImpl::GetLeaderboardsApi() {
    return LazyFeature(_leaderboardsApi, [this] { return CreateLeaderboardsApi(); });
}

IStats& KavenorSdkImpl::GetStatsApi() {
    return LazyFeature(_statsApi, [this] { return CreateStatsApi(); });
}

IAchievements& KavenorSdkImpl::GetAchievementsApi() {
    return LazyFeature(_achievementsApi, [this] { return CreateAchievementsApi(); });
}

IPlayerIdentity& KavenorSdkImpl::GetPlayerIdentityApi() {
    return LazyFeature(_playerIdentityApi, [this] { return CreatePlayerIdentityApi(); });
}

ICloudSave& KavenorSdkImpl::GetCloudSaveApi() {
    return LazyFeature(_cloudSaveApi, [this] { return CreateCloudSaveApi(); });
}

IMessaging& KavenorSdkImpl::GetMessagingApi() {
    return LazyFeature(_messagingApi, [this] { return CreateMessagingApi(); });
}

ISecondScreenInputController& KavenorSdkImpl::GetSecondScreenInputControllerApi() {
    return LazyFeature(_secondScreenInputControllerApi, [this] { return CreateSecondScreenInputControllerApi(); });
}

std::unique_ptr<IMessaging> KavenorSdkImpl::CreateMessagingApi() { return std::make_unique<FakeMessagingApi>(); }

std::unique_ptr<ISecondScreenInputController> KavenorSdkImpl::CreateSecondScreenInputControllerApi() {
    return std::make_unique<FakeSecondScreenInputController>();
}

std::unique_ptr<ILeaderboards> KavenorSdkImpl::CreateLeaderboardsApi() {
    return std::make_unique<FakeLeaderboardsApi>();
}

std::unique_ptr<IStats> KavenorSdkImpl::CreateStatsApi() { return std::make_unique<FakeStatsApi>(); }

std::unique_ptr<IAchievements> KavenorSdkImpl::CreateAchievementsApi() {
    return std::make_unique<FakeAchievementsApi>();
}

std::unique_ptr<IPlayerIdentity> KavenorSdkImpl::CreatePlayerIdentityApi() {
    return std::make_unique<FakePlayerIdentityApi>();
}

std::unique_ptr<ICloudSave> KavenorSdkImpl::CreateCloudSaveApi() { return std::make_unique<FakeCloudSaveApi>(); }

// A feature counts as supported when its object is not the fake one, so the fakes created above
// give false. Asking is not free of effects: the getter creates the feature if it does not exist
// yet.
bool KavenorSdkImpl::IsFeatureSupported(Feature feature) {
    switch (feature) {
        case Feature::PlayerIdentity: return dynamic_cast<FakePlayerIdentityApi*>(&GetPlayerIdentityApi()) == nullptr;
        case Feature::CloudSave: return dynamic_cast<FakeCloudSaveApi*>(&GetCloudSaveApi()) == nullptr;
        case Feature::Messaging: return dynamic_cast<FakeMessagingApi*>(&GetMessagingApi()) == nullptr;
        case Feature::SecondScreenInputController:
            return dynamic_cast<FakeSecondScreenInputController*>(&GetSecondScreenInputControllerApi()) == nullptr;
        case Feature::Stats: return dynamic_cast<FakeStatsApi*>(&GetStatsApi()) == nullptr;
        case Feature::Leaderboards: return dynamic_cast<FakeLeaderboardsApi*>(&GetLeaderboardsApi()) == nullptr;
        case Feature::Achievements: return dynamic_cast<FakeAchievementsApi*>(&GetAchievementsApi()) == nullptr;
    }
    // Reached only by a value outside the listed cases, which counts as unsupported.
    return false;
}

}  // namespace Kavenor
