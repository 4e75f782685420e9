/*
 * Ties the game to the games platform's SDK through one claimed instance and a set of run-wide
 * statics that outlive it until they are reset. Each frame tries the one-time set-up first, then
 * drives the cloud-save client, then carries out a pending login check, which the rest of the code
 * requests by setting a flag. The SDK answers with a new state, and comparing it with the old one
 * decides whether a profile or language change follows. A profile change picks the save slot first
 * and tells listeners once that slot has loaded, or at once when there is none.
 */
#include "platform/facades/KavenorFacade.h"

#include "platform/cloudsave/PlatformCloudSaveClient.h"
#include "platform/facades/KavenorFacadeSignInService.h"
#include "platform/identity/KavenorPlayerIdentity.h"
#include "platform/sdk/KavenorSdk.h"

#include "online/analytics/user/UserTrackingFacade.h"
#include "savedata/remote/SaveDataBackend_KavenorCloudSave.h"
#include "savedata/services/CloudSaveService.h"
#include "savedata/slots/SaveSlotFacade.h"
#include "savedata/slots/SaveSlotProfileList.h"

#include "framework/core/BooleanStateRequests.h"
#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "framework/localisation/LocalisationFacade.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/services/PlatformProfile.h"
#include "framework/startup/Facades.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/SceneLoader.h"
#include "framework/startup/SingleInstance.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/JavaBridge.h"

#include <utility>

namespace BraskEngine::Kavenor {

using SaveData::SaveSlotFacade;
using SaveData::SaveSlotProfileList;

engine::Ref<KavenorFacade> KavenorFacade::_instance;
// The comma expression runs the registration while statics are initialised; the stored value is
// just true.
const bool KavenorFacade::_resetRegistered = (RunStatics::Register(&KavenorFacade::ResetStatics), true);

ENGINE_REGISTER_TYPE(KavenorFacade)

namespace {

// What lasts for one run of the game.
// The events come first: the backend leaves the profile event as it goes.
struct Statics {
    engine::Event<> onLoggedInProfileChanged;
    engine::Event<> onCurrentLanguageChanged;
    engine::Event<> onMenuVisibilityChanged;
    engine::Event<> onOverideUserChanged;
    // Written by the callback of blockLoginRequests, so it sums up the blocking sources;
    // _pIsLoginBlocked reads it without creating the requests.
    bool isLoginBlocked = false;
    std::unique_ptr<BooleanStateRequests> blockLoginRequests;
    std::unique_ptr<SaveSlotProfileList> profileIdList;
    std::shared_ptr<ISaveDataBackend> cloudSaveBackend;
    std::shared_ptr<IReadOnlySignInService> signInService;
    // Empty until the game sets a rule; until then the button's visibility does not follow the
    // screens.
    KavenorFacade::DGetButtonStateForScreen getKavenorButtonStateForScreen;
};

// A function-local static is built at its first use, so the events can be subscribed to even while
// other files' statics are being initialised.
Statics& GetStatics() {
    static Statics statics;
    return statics;
}

// Made at first use, and again after a reset. The callbacks fetch the statics on each call instead
// of holding a pointer to them.
BooleanStateRequests& BlockLoginRequests() {
    Statics& statics = GetStatics();
    if (!statics.blockLoginRequests) {
        statics.blockLoginRequests =
            std::make_unique<BooleanStateRequests>([](bool blocked) { GetStatics().isLoginBlocked = blocked; },
                                                   [] { return GetStatics().isLoginBlocked; }, false);
    }
    return *statics.blockLoginRequests;
}

SaveSlotProfileList& ProfileIdList() {
    Statics& statics = GetStatics();
    if (!statics.profileIdList) {
        statics.profileIdList = std::make_unique<SaveSlotProfileList>(KavenorFacade::PROFILE_ID_LIST_KEY);
    }
    return *statics.profileIdList;
}

// Two missing texts are the same, but a missing one differs from an empty one.
bool SameText(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a == b; }

}  // namespace

void KavenorFacade::ResetStatics() {
    _instance.Reset();
    // Dropped before the assignment below, which replaces the members in declaration order: the
    // events would be replaced first, while the backend still has to leave the profile event as it
    // goes.
    GetStatics().cloudSaveBackend = nullptr;
    GetStatics() = Statics{};
}

void KavenorFacade::Describe(engine::TypeBuilder<KavenorFacade>& type) {
    ENGINE_FIELD(type, _kavenorSdkObject);
    ENGINE_FIELD(type, _enableKavenorInEditor);
    ENGINE_FIELD(type, _fakeUsers);
    ENGINE_FIELD(type, _autoLoginOnLaunch);
}

// ---- Static properties ------------------------------------------------------------------------------

bool KavenorFacade::_pIsLoggedIn() {
    const KavenorFacade* facade = _instance.Get();
    // A profile without an id still counts as logged in, although _pCurrentProfileId then gives
    // none.
    return facade != nullptr && facade->_currSdkState && facade->_currSdkState->currentProfile;
}

std::shared_ptr<const KavenorFacade::KavenorProfile> KavenorFacade::_pLoggedInProfile() {
    const KavenorFacade* facade = _instance.Get();
    return facade != nullptr ? facade->_pCurrentProfile() : nullptr;
}

bool KavenorFacade::_pIsMenuVisible() {
    const KavenorFacade* facade = _instance.Get();
    return facade != nullptr && facade->_isMenuVisible;
}

bool KavenorFacade::_pIsKavenorSDKReady() { return ::Kavenor::KavenorSdk::IsInitialized(); }

std::shared_ptr<ISaveDataBackend> KavenorFacade::_pCloudSaveBackend() {
    Statics& statics = GetStatics();
    if (!statics.cloudSaveBackend) {
        // A client installed earlier is kept, so another implementation can be put in place before
        // the first call.
        if (!CloudSaveService::_pClient())
            CloudSaveService::InstallClient(std::make_shared<::Kavenor::PlatformCloudSaveClient>());
        statics.cloudSaveBackend = std::make_shared<SaveDataBackend_KavenorCloudSave>(_pSignInService());
    }
    return statics.cloudSaveBackend;
}

std::shared_ptr<IReadOnlySignInService> KavenorFacade::_pSignInService() {
    Statics& statics = GetStatics();
    if (!statics.signInService) statics.signInService = std::make_shared<SignInServiceImpl>();
    return statics.signInService;
}

const KavenorFacade::DGetButtonStateForScreen& KavenorFacade::_pGetKavenorButtonStateForScreen() {
    return GetStatics().getKavenorButtonStateForScreen;
}

void KavenorFacade::_pGetKavenorButtonStateForScreen(DGetButtonStateForScreen rule) {
    GetStatics().getKavenorButtonStateForScreen = std::move(rule);
}

std::string KavenorFacade::_pProfileIdListAsStr() { return ProfileIdList()._pProfileIdListAsStr(); }

void KavenorFacade::_pProfileIdListAsStr(const std::string& text) { ProfileIdList()._pProfileIdListAsStr(text); }

const std::vector<std::string>& KavenorFacade::_pProfileIdList() { return ProfileIdList()._pProfileIdList(); }

engine::Event<>& KavenorFacade::OnLoggedInProfileChanged() { return GetStatics().onLoggedInProfileChanged; }
engine::Event<>& KavenorFacade::OnCurrentLanguageChangedEvent() { return GetStatics().onCurrentLanguageChanged; }
engine::Event<>& KavenorFacade::OnMenuVisibilityChanged() { return GetStatics().onMenuVisibilityChanged; }
engine::Event<>& KavenorFacade::OnOverideUserChanged() { return GetStatics().onOverideUserChanged; }

// ---- Static operations ------------------------------------------------------------------------------

void KavenorFacade::CheckLoggedIn() {
    // Only sets the flag; OnFrame makes the check, so callers never run into the SDK from here.
    if (KavenorFacade* facade = _instance.Get()) facade->_isRequestCheckLogin = true;
}

void KavenorFacade::BlockLoginPrompt(const RequestSource& blocker) {
    BlockLoginRequests().RequestState(true, blocker, 0, true);
}

void KavenorFacade::UnblockLoginPrompt(const RequestSource& blocker) {
    BlockLoginRequests().RequestState(false, blocker, 0, true);
}

void KavenorFacade::SetKavenorButtonState(bool visible) {
    if (KavenorFacade* facade = _instance.Get()) facade->SetButtonDesiredVisibility(visible);
}

void KavenorFacade::SetButtonDesiredVisibility(bool wantShow) {
    // A repeated wish makes no SDK call; only a change is passed on.
    if (_wantShowKavenorButton == wantShow) return;
    _wantShowKavenorButton = wantShow;
    RefreshButtonVisibility();
}

void KavenorFacade::ForgetProfileId(const std::string& profileId) { ProfileIdList().ForgetProfileId(profileId); }

// ---- Instance properties ----------------------------------------------------------------------------

std::shared_ptr<const KavenorFacade::KavenorProfile> KavenorFacade::_pCurrentProfile() const {
    return _currSdkState ? _currSdkState->currentProfile : nullptr;
}

// None has three causes: no state received yet, a state without a profile, or a profile without an
// id. OnCurrentProfileChanged treats them alike.
std::optional<std::string> KavenorFacade::_pCurrentProfileId() const {
    const auto profile = _pCurrentProfile();
    return profile ? profile->gamerProfileId : std::nullopt;
}

std::shared_ptr<const ::Kavenor::KavenorSdk::Locale> KavenorFacade::_pCurrentLocale() const {
    const auto profile = _pCurrentProfile();
    return profile ? profile->locale : nullptr;
}

std::optional<std::string> KavenorFacade::_pCurrentLanguage() const {
    const auto locale = _pCurrentLocale();
    if (!locale) return std::nullopt;
    // A missing part becomes empty text: language "en" with country "US" gives "en-US", and
    // without a country it gives "en-".
    return locale->language.value_or(std::string()) + "-" + locale->country.value_or(std::string());
}

std::optional<std::string> KavenorFacade::_pCurrentHandle() const {
    const auto identity = _pCurrentIdentity();
    return identity ? identity->handle : std::nullopt;
}

// Asks the identity class rather than _currSdkState, so it does not depend on which state was last
// received here.
std::shared_ptr<::Kavenor::PlayerIdentity> KavenorFacade::_pCurrentIdentity() const {
    return ::Kavenor::KavenorPlayerIdentity::GetCurrentPlayer();
}

std::shared_ptr<::Kavenor::PlayerIdentity> KavenorFacade::_pLoggedInIdentity() {
    const KavenorFacade* facade = _instance.Get();
    return facade != nullptr ? facade->_pCurrentIdentity() : nullptr;
}

bool KavenorFacade::_pIsLoginBlocked() const {
    // Any one of the three holds is enough. Without a ScreenFacade the tweening test counts as not
    // blocking.
    const ScreenFacade* screens = Facades<ScreenFacade>::Instance();
    return GetStatics().isLoginBlocked || SceneLoader::_pIsLoadingScene() ||
           (screens != nullptr && screens->_pIsAnyScreenTweening());
}

// ---- Lifecycle --------------------------------------------------------------------------------------

void KavenorFacade::OnCreate() {
    // An instance that fails to claim the place stops here: it neither runs the base's OnCreate
    // nor wakes the SDK object. The other lifecycle methods compare themselves with _instance so
    // that such an instance stays passive.
    if (!ClaimSingleInstance(_instance, *this, SingleInstancePolicy::Framework(LOG_TAG))) return;
    InitialisationObject::OnCreate();
    if (GetGameObject().GetParent() == nullptr) engine::DontDestroyOnLoad(&GetGameObject());
    // Woken last, when this instance already holds the claim.
    if (engine::GameObject* sdkObject = _kavenorSdkObject.Get()) sdkObject->SetActive(true);
}

void KavenorFacade::OnRemove() {
    InitialisationObject::OnRemove();
    // Only the claimed instance undoes the shared registrations; otherwise the removal of a second
    // one would cut the live one off from the SDK's events.
    if (_instance.Get() == this) {
        ::Kavenor::Event::RegisterEventReceiver(nullptr);
        // Init makes these three subscriptions as its last step before setting the flag, so
        // without the flag there are none to leave.
        if (_isInitialized) {
            SaveSlotFacade::OnSaveCurrentSlotResult().Unsubscribe({this, &KavenorFacade::OnSaveResult});
            ScreenFacade::_pOnCurrentScreenChanged().Unsubscribe({this, &KavenorFacade::OnCurrentScreenChanged});
            AppOpenCloseEvents::_pOnAppOpen().Unsubscribe({this, &KavenorFacade::OnAppOpen});
        }
        // Tracked by its own flag, because this subscription comes and goes with profile changes
        // and not with Init.
        if (_isWaitingForSlot)
            SaveSlotFacade::OnCurrentSlotLoaded().Unsubscribe({this, &KavenorFacade::NotifyProfileChanged});
    }
    ReleaseSingleInstance(_instance, *this);
}

void KavenorFacade::OnStart() {
    if (_instance.Get() == this) CheckInit();
}

void KavenorFacade::OnFrame() {
    if (_instance.Get() != this) return;
    CheckInit();
    // The platform's client needs driving every frame; a client of another type makes the cast
    // give null and is left alone.
    if (const auto client =
            std::dynamic_pointer_cast<::Kavenor::PlatformCloudSaveClient>(CloudSaveService::_pClient())) {
        client->Update();
    }
    if (_isRequestCheckLogin) {
        // Cleared before the check, so a request made while it runs survives to the next frame. A
        // check that is held back sets it again and is retried each frame until it goes through.
        _isRequestCheckLogin = false;
        if (!CheckLogin()) _isRequestCheckLogin = true;
    }
}

bool KavenorFacade::IsReady() const { return ::Kavenor::KavenorSdk::IsInitialized() && _pIsLoggedIn(); }

void KavenorFacade::startInitialising() {
    _currentState = IsReady() ? InitialisationState::FINISHED : InitialisationState::INITIALISING;
}

InitialisationState KavenorFacade::updateInitialisation() {
    // Only moves the state forward: a logout after start-up has finished does not make it
    // unfinished again here.
    if (IsReady()) _currentState = InitialisationState::FINISHED;
    return _currentState;
}

void KavenorFacade::CheckInit() {
    // Called on start and on every frame, so it must be cheap and do its work once: it waits for
    // the SDK, then stops after either a success or a failure.
    if (_isInitialized || _hasInitFailed || !::Kavenor::KavenorSdk::IsInitialized()) return;
    // Only the Java bridge's error is handled; an exception of another kind passes on to the
    // caller.
    try {
        Init();
    } catch (const engine::JavaBridgeError& error) {
        // The device's SDK is missing or broken: it will not come back in this run, so it is not asked again.
        _hasInitFailed = true;
        engine::Log::Error(std::string(LOG_TAG) + "Init: the platform's SDK failed: " + error.what());
    }
}

// The receiver is registered before the login check, so that a state reported in answer to the
// check reaches OnUserStateChange.
void KavenorFacade::Init() {
    if (!::Kavenor::KavenorSdk::IsInitialized()) {
        engine::Log::Error(std::string(LOG_TAG) + "Init: Can't init until Kavenor SDK is initialized");
        return;
    }
    ::Kavenor::Event::RegisterEventReceiver(this);
    SetLocaleFromSystem();
    if (_autoLoginOnLaunch) ::Kavenor::KavenorSdk::CheckUserAuth();
    RefreshButtonDesiredVisibility();
    // The subscriptions follow the SDK calls, which can throw: a failed Init leaves none of them
    // behind, as OnRemove relies on.
    SaveSlotFacade::OnSaveCurrentSlotResult().Subscribe({this, &KavenorFacade::OnSaveResult});
    ScreenFacade::_pOnCurrentScreenChanged().Subscribe({this, &KavenorFacade::OnCurrentScreenChanged});
    AppOpenCloseEvents::_pOnAppOpen().Subscribe({this, &KavenorFacade::OnAppOpen});
    _isInitialized = true;
}

// ---- Login checks -----------------------------------------------------------------------------------

bool KavenorFacade::CheckLogin() {
    // False means "not now, ask again", not "nobody is logged in"; OnFrame keeps the request in
    // that case.
    if (!::Kavenor::KavenorSdk::IsInitialized() || !_isInitialized || _pIsLoginBlocked()) return false;
    // A slot whose load failed is loaded again with the check.
    SaveSlotFacade::RetryFailedSlotLoad();
    ::Kavenor::KavenorSdk::CheckUserAuth();
    // True says that the platform was asked. The outcome arrives through OnUserStateChange.
    return true;
}

// Failed saves ask for a login check just as successful ones do.
void KavenorFacade::OnSaveResult(bool) { _isRequestCheckLogin = true; }

void KavenorFacade::OnAppOpen() { _isRequestCheckLogin = true; }

void KavenorFacade::OnCurrentScreenChanged() { RefreshButtonDesiredVisibility(); }

// ---- User state -------------------------------------------------------------------------------------

void KavenorFacade::OnKavenorUIVisible() { SetMenuVisible(true); }

void KavenorFacade::OnKavenorUIHidden() { SetMenuVisible(false); }

void KavenorFacade::OnUserStateChange(const std::shared_ptr<KavenorSdkState>& state) { SetSdkState(state); }

void KavenorFacade::SetSdkState(const std::shared_ptr<KavenorSdkState>& newState) {
    // Both old values are read before the state is replaced, since the getters read _currSdkState.
    // The comparison is by id and language, not by object: going from profile "p1" with "en-US" to
    // a new state of "p1" with "fr-FR" triggers the language change alone. When both differ, the
    // profile goes first.
    const std::optional<std::string> oldProfileId = _pCurrentProfileId();
    const std::optional<std::string> oldLanguage = _pCurrentLanguage();
    _currSdkState = newState;
    if (!SameText(_pCurrentProfileId(), oldProfileId)) OnCurrentProfileChanged();
    if (!SameText(_pCurrentLanguage(), oldLanguage)) OnCurrentLanguageChanged();
}

void KavenorFacade::OnCurrentProfileChanged() {
    const std::optional<std::string> profileId = _pCurrentProfileId();
    int32_t slot = -1;
    // The id is tested first, so the list is not asked without one. RememberProfileId fills in the
    // slot, which is used only when it returns true.
    if (profileId && ProfileIdList().RememberProfileId(*profileId, slot)) {
        SaveSlotFacade::SetCurrentSlot(slot, true);
        RefreshButtonDesiredVisibility();
        UserTrackingFacade::_pUserID(profileId);
    } else {
        // No profile, or one whose id the profile list refuses: no slot, and the platform is asked again.
        SaveSlotFacade::SetCurrentSlot(-1, true);
        _isRequestCheckLogin = true;
    }
    // With no slot there is nothing to load, and with a loaded one nothing to wait for, so
    // listeners are told at once. Suppose a login to slot 0 is still loading and the player logs
    // out: the slot becomes -1, the wait for slot 0 ends and the notice goes out now.
    if (SaveSlotFacade::_pCurrentSlot() < 0 || SaveSlotFacade::_pHasCurrentSlotLoaded()) {
        if (_isWaitingForSlot) {
            _isWaitingForSlot = false;
            SaveSlotFacade::OnCurrentSlotLoaded().Unsubscribe({this, &KavenorFacade::NotifyProfileChanged});
        }
        NotifyProfileChanged();
    } else if (!_isWaitingForSlot) {
        // A second change before the first slot has loaded waits for the same notice: the game resets once.
        _isWaitingForSlot = true;
        SaveSlotFacade::OnCurrentSlotLoaded().Subscribe({this, &KavenorFacade::NotifyProfileChanged});
    }
}

// Runs both as the handler of the slot's load event and as a direct call. The wait is closed
// before the events are raised, so each wait gives one notice and a listener that causes another
// profile change can start a new wait.
void KavenorFacade::NotifyProfileChanged() {
    if (_isWaitingForSlot) {
        _isWaitingForSlot = false;
        SaveSlotFacade::OnCurrentSlotLoaded().Unsubscribe({this, &KavenorFacade::NotifyProfileChanged});
    }
    OnLoggedInProfileChanged().Raise();
    PlatformProfile::OnLoggedInProfileChanged().Raise();
}

// ---- Language ---------------------------------------------------------------------------------------

void KavenorFacade::OnCurrentLanguageChanged() {
    LocalisationFacade* localisation = Facades<LocalisationFacade>::Instance();
    if (const std::optional<std::string> language = _pCurrentLanguage()) {
        if (localisation != nullptr) localisation->ForceLanguage(*language);
    } else {
        if (localisation != nullptr) localisation->ForceLanguage("");
        // Without a profile language to follow, the SDK is given the device's locale again, as in
        // Init.
        SetLocaleFromSystem();
    }
    // Raised in both cases, and even when there is no LocalisationFacade to apply the language.
    OnCurrentLanguageChangedEvent().Raise();
}

void KavenorFacade::SetLocaleFromSystem() {
    std::string language;
    std::string region;
    // On failure the SDK is not called, so it keeps the locale it had.
    if (!LocalisationFacade::TryGetSystemLanguageInfo(language, region)) {
        engine::Log::Error(std::string(LOG_TAG) + "SetLocaleFromSystem: Failed to get system language info");
        return;
    }
    ::Kavenor::KavenorSdk::SetLocale({language, region, std::nullopt});
}

// ---- Access button and menu -------------------------------------------------------------------------

void KavenorFacade::RefreshButtonDesiredVisibility() {
    const ScreenFacade* screens = Facades<ScreenFacade>::Instance();
    const DGetButtonStateForScreen& rule = GetStatics().getKavenorButtonStateForScreen;
    // Without a screen or a rule the current wish stays as it is; the button is not hidden by
    // default.
    if (screens == nullptr || screens->_pCurrentScreen() == nullptr || !rule) return;
    // The rule has the last word: what SetKavenorButtonState asked for holds until the next screen
    // change or accepted profile, when the rule is applied again.
    const bool wanted = rule(screens->_pCurrentScreen());
    if (wanted == _wantShowKavenorButton) return;
    _wantShowKavenorButton = wanted;
    RefreshButtonVisibility();
}

void KavenorFacade::RefreshButtonVisibility() {
    if (::Kavenor::KavenorSdk::IsInitialized()) {
        if (_wantShowKavenorButton) {
            ::Kavenor::KavenorSdk::ShowKavenorAccessButton();
        } else {
            ::Kavenor::KavenorSdk::HideKavenorAccessButton();
        }
    } else if (_wantShowKavenorButton) {
        engine::Log::Error(std::string(LOG_TAG) + "RefreshButtonVisibility: Kavenor SDK not ready");
    }
}

void KavenorFacade::SetMenuVisible(bool isVisible) {
    // The SDK may report the same visibility twice; listeners hear of real changes only. The flag
    // is set before the event, so they already read the new value.
    if (isVisible == _isMenuVisible) return;
    _isMenuVisible = isVisible;
    OnMenuVisibilityChanged().Raise();
}

// ---- Sign-in service --------------------------------------------------------------------------------

std::optional<std::string> KavenorFacade::SignInServiceImpl::_pUserId() const {
    // Looked up on every call, so the service holds no state and one object serves for the whole
    // run.
    const auto profile = KavenorFacade::_pLoggedInProfile();
    return profile ? profile->gamerProfileId : std::nullopt;
}

void KavenorFacade::SignInServiceImpl::Add_pOnSignInStateChanged(Action handler) {
    // This event waits for the save slot, so _pUserId can already give the new id before the
    // handlers are called.
    KavenorFacade::OnLoggedInProfileChanged().Subscribe(std::move(handler));
}

void KavenorFacade::SignInServiceImpl::Remove_pOnSignInStateChanged(const Action& handler) {
    KavenorFacade::OnLoggedInProfileChanged().Unsubscribe(handler);
}

}  // namespace BraskEngine::Kavenor
