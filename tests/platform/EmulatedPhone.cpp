#include "tests/platform/EmulatedPhone.h"

#include "platform/sdk/SdkProvider.h"

#include "savedata/slots/SaveSlotFacade.h"

#include "framework/startup/InitialisationFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/JavaBridge.h"

#include <thread>

namespace platform_testing {

using Kavenor::Emulation::EmulatedJavaVm;
using Kavenor::Emulation::KvHalvoSdkStandIn;

namespace {

// Writes six fields of a profile, with language and country nested under "locale". The seventh
// value that TestProfiles fills in is not passed on here.
nlohmann::json ProfilesJson(const std::vector<KvHalvoSdkStandIn::Profile>& profiles) {
    nlohmann::json list = nlohmann::json::array();
    for (const KvHalvoSdkStandIn::Profile& profile : profiles) {
        list.push_back({{"gamerProfileId", profile.gamerProfileId},
                        {"playerId", profile.playerId},
                        {"handle", profile.handle},
                        {"accessToken", profile.accessToken},
                        {"locale", {{"language", profile.language}, {"country", profile.country}}}});
    }
    return list;
}

}  // namespace

// Two profiles share a language and country and the third differs, so a switch can be made with or
// without a change of locale.
std::vector<KvHalvoSdkStandIn::Profile> TestProfiles() {
    return {{"A", "player-a", "Ann", "token-of-a-secret", "en", "GB", std::nullopt},
            {"B", "player-b", "Bob", "token-of-b-secret", "en", "GB", std::nullopt},
            {"C", "player-c", "Cleo", "token-of-c-secret", "fr", "FR", std::nullopt}};
}

EmulatedPhone::EmulatedPhone(const std::filesystem::path& folder, Options options)
    : _vm(std::make_shared<EmulatedJavaVm>()) {
    // The class has to be gone before the engine boots, as the SDK objects are created during the
    // boot.
    if (options.removeSdkClass) _vm->RemoveClass(KvHalvoSdkStandIn::CLASS_NAME);
    // Installed before the engine exists, so that the bridge has its host when the first component
    // needs it.
    engine::JavaBridge::InstallHost(_vm);
    engine::EngineSettings settings;
    settings.persistentDataPath = folder;
    settings.values["device"] = {{"locale", {{"languageId", "en-GB"}, {"language", "English"}, {"region", "GB"}}}};
    settings.values["platform"] = {{"emulateDevice", true},
                                   {"cloudSaveTimeoutSeconds", options.cloudSaveTimeoutSeconds},
                                   {"device",
                                    {{"profiles", ProfilesJson(options.profiles)},
                                     {"loggedInProfile", options.loggedIn.value_or(std::string())}}}};
    _engine = std::make_unique<engine::Engine>(std::move(settings));
    // Only registers the scene; the builder runs in Boot below. It captures nothing, so it does
    // not depend on the constructor's locals.
    _engine->GetScenes().RegisterBuilder("Phone", [](engine::Scene&) {
        engine::GameObject& startup = engine::GameObject::Create("Startup");
        startup.AddComponent<BraskEngine::InitialisationFacade>();
        engine::GameObject& platform = engine::World::Current().CreateChild(startup, "1 Platform", false);
        engine::GameObject& sdk = engine::World::Current().CreateChild(platform, "KavenorSDK", false);
        // Switched off before the provider is added, so the provider does not wake up here. The
        // facade is given the object instead, and the builder leaves it inactive.
        sdk.SetActive(false);
        sdk.AddComponent<Kavenor::SdkProvider>();
        platform.AddComponent<BraskEngine::Kavenor::KavenorFacade>()->_kavenorSdkObject = &sdk;
    });
    _engine->Boot("Phone");
}

EmulatedPhone::~EmulatedPhone() {
    // Quit still steps the engine, so it comes before the reset. The host is taken out last, as
    // the engine may use the bridge until it is gone.
    Quit();
    _engine.reset();
    engine::JavaBridge::InstallHost(nullptr);
}

// May be called by a test and is called again by the destructor; the flag makes the second call do
// nothing. Pending work is stepped through first, while the engine still runs.
void EmulatedPhone::Quit() {
    if (_quit) return;
    _quit = true;
    Settle();
    _engine->Quit();
}

KvHalvoSdkStandIn* EmulatedPhone::Sdk() { return _vm->FindLast<KvHalvoSdkStandIn>().get(); }

BraskEngine::Kavenor::KavenorFacade* EmulatedPhone::Facade() {
    return BraskEngine::Kavenor::KavenorFacade::_pInstance();
}

bool EmulatedPhone::StartUpFinished() const {
    const BraskEngine::InitialisationFacade* startup = BraskEngine::InitialisationFacade::_pInstance();
    // Before the scene has created the facade this reads as not finished, so it can be polled from
    // the start.
    return startup != nullptr && startup->_pHasFinished();
}

// The condition is looked at before the first step, so one that already holds costs no frame. The
// limit is real time, not game time, and the short sleep lets the VM's thread work between frames.
bool EmulatedPhone::StepUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        _engine->Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void EmulatedPhone::Settle() {
    // Work can pass from the VM's thread to the main-thread queue and back, so a single quiet look
    // may fall between two parts of it. Five in a row are needed and any pending work starts the
    // count again: after four quiet looks and a busy one, five more must follow.
    int quiet = 0;
    // Ends the wait after 10 seconds even if work is still pending, without reporting it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (quiet < 5 && std::chrono::steady_clock::now() < end) {
        const bool busy = _vm->Thread().Pending() > 0 || _engine->GetMainThreadQueue().Pending() > 0;
        quiet = busy ? 0 : quiet + 1;
        _engine->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool EmulatedPhone::SaveInt(const std::string& key, int32_t value) {
    BraskEngine::SaveData::SaveSlotFacade::SetInt(key, value);
    // Empty until the callback has run, which keeps "no answer yet" apart from "answered with a
    // failure".
    std::optional<bool> saved;
    BraskEngine::SaveData::SaveSlotFacade::SaveCurrentSlot([&saved](bool success) { saved = success; });
    // The order matters: the value is read only if the wait succeeded, and a time-out counts as a
    // failed save.
    return StepUntil([&saved] { return saved.has_value(); }) && *saved;
}

// An empty string stands for no SDK object as well as for a profile without a stored slot.
std::string EmulatedPhone::CloudText(const std::string& profileId) {
    KvHalvoSdkStandIn* sdk = Sdk();
    const std::optional<std::vector<uint8_t>> bytes = sdk != nullptr ? sdk->SlotBytes(profileId, "MAIN") : std::nullopt;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Finds an entry of the form key=...~number. In "oldgold=1~5&gold=1~7" the key "gold" first
// matches inside "oldgold", where the character before it is a "d", so the search moves on; the
// next match follows an "&" and gives 7.
std::optional<int32_t> IntInSaveText(const std::string& text, const std::string& key) {
    const std::string marker = key + "=";
    size_t at = 0;
    while ((at = text.find(marker, at)) != std::string::npos) {
        // A key counts only at the start of the text or right after "&" or ":", so the tail of a
        // longer key is not taken for it.
        if (at == 0 || text[at - 1] == '&' || text[at - 1] == ':') break;
        ++at;
    }
    if (at == std::string::npos) return std::nullopt;
    const size_t tilde = text.find('~', at);
    if (tilde == std::string::npos) return std::nullopt;
    const size_t end = text.find('&', tilde);
    // Takes what lies between the tilde and the next "&", or the end of the text. In
    // "coins=1~42&x" the tilde is at 7 and the "&" at 10, so 10 - 7 - 1 = 2 characters are read:
    // 42. std::stoi throws if no number stands there.
    return std::stoi(text.substr(tilde + 1, end == std::string::npos ? std::string::npos : end - tilde - 1));
}

}  // namespace platform_testing
