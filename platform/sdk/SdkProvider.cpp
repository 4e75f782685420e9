/*
 * Creates, publishes and resets the one SDK implementation, and drains the SDK's queues each
 * frame. OnCreate makes the implementation early; a GetSdk call that comes sooner makes it on
 * demand through the same locked path. Later reads take an atomic pointer without the lock. The
 * reset registered with RunStatics returns everything to the unmade state, after which the next
 * GetSdk builds a new implementation.
 */
#include "platform/sdk/SdkProvider.h"

#include "platform/android/KavenorSdkAndroidImpl.h"
#include "platform/sdk/KavenorEventSenderImpl.h"
#include "platform/sdk/KavenorSdkImpl.h"
#include "platform/sdk/KvLog.h"
#include "platform/sdk/ResponseManager.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"

#include <atomic>
#include <mutex>

namespace Kavenor {

ENGINE_REGISTER_TYPE(SdkProvider)

namespace {

// The implementation belongs to one run of the game: a new engine is a new application.
struct Statics {
    std::mutex initializationLock;
    std::shared_ptr<SdkApi> sdkImpl;
    // A non-owning copy of sdkImpl's pointer for reads without the lock; what it points to lives
    // only as long as sdkImpl holds it.
    std::atomic<SdkApi*> published{nullptr};
    std::thread::id mainThread;
};

Statics& GetStatics() {
    static Statics statics;
    return statics;
}

void ResetStatics() {
    Statics& statics = GetStatics();
    const std::scoped_lock lock(statics.initializationLock);
    // Cleared before the owner lets go, so a later reader does not pick up a pointer to a
    // destroyed object.
    statics.published = nullptr;
    statics.sdkImpl = nullptr;
    statics.mainThread = {};
}

[[maybe_unused]] const bool resetRegistered = (BraskEngine::RunStatics::Register(&ResetStatics), true);

}  // namespace

bool SdkProvider::IsAndroid() {
    const engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return false;
    const nlohmann::json* value = engine->Settings().Find(EMULATE_DEVICE_SETTING);
    // Only a JSON true counts: a missing setting, 1 or "true" all select the stand-alone
    // implementation.
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

void SdkProvider::InitializeSdkImpl() {
    Statics& statics = GetStatics();
    const std::scoped_lock lock(statics.initializationLock);
    // Two threads can both find nothing published and come here; the second waits for the lock,
    // then finds the first one's object and leaves.
    if (statics.sdkImpl) return;
    if (IsAndroid()) {
        auto android = std::make_shared<KavenorSdkAndroidImpl>();
        statics.sdkImpl = android;
        // Published before the crash reporter is set up, so a GetSdk call made during the setup
        // returns at once instead of trying to take the lock this thread already holds.
        statics.published = android.get();
        android->SetupCrashReporter();
    } else {
        statics.sdkImpl = std::make_shared<KavenorSdkImpl>();
        statics.published = statics.sdkImpl.get();
    }
}

SdkApi* SdkProvider::GetSdk() {
    if (SdkApi* sdk = GetStatics().published.load()) return sdk;
    InitializeSdkImpl();
    return GetStatics().published.load();
}

bool SdkProvider::IsInitialized() { return GetStatics().published.load() != nullptr; }

std::thread::id SdkProvider::GetMainThread() { return GetStatics().mainThread; }

void SdkProvider::OnKvEvent(std::string_view eventMessage) {
    // Only the size is logged, as the text of a state event can carry a profile's
    // kavenorAccessToken.
    KvLog::Log("SdkBridge OnKvEvent msg=(" + std::to_string(eventMessage.size()) + " characters)");
    KavenorEventSenderImpl::AddKavenorEvent(eventMessage);
}

void SdkProvider::OnCreate() {
    // Set first, so GetMainThread already answers while the implementation is being made.
    GetStatics().mainThread = std::this_thread::get_id();
    InitializeSdkImpl();
    KvLog::Log("SdkProvider created on " + GetGameObject().GetName());
}

void SdkProvider::OnFrame() {
    ResponseManager::DispatchResponseOnUiThread();
    KavenorEventSenderImpl::DispatchEventsToGameApp();
}

SdkApi& SdkHolder::kvsdk() { return *SdkProvider::GetSdk(); }

}  // namespace Kavenor
