#pragma once

#include "platform/identity/PlayerIdentity.h"
#include "platform/sdk/Event.h"

#include "framework/startup/InitialisationObject.h"

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;
}  // namespace engine

namespace BraskEngine {
class ScreenBase;
class ISaveDataBackend;
class IReadOnlySignInService;
class RequestSource;
}  // namespace BraskEngine

namespace BraskEngine::Kavenor {

struct FakePlayerIdentity {
    static constexpr const char* TYPE_NAME = "FakePlayerIdentity";
    static void Describe(engine::RecordBuilder<FakePlayerIdentity>& type);

    std::string _playerId;
    std::string _handle;
    const std::string& playerId() const { return _playerId; }
    const std::string& handle() const { return _handle; }
};

// A made-up platform user of the scene data.
struct FakeUser {
    static constexpr const char* TYPE_NAME = "FakeUser";
    static void Describe(engine::RecordBuilder<FakeUser>& type);

    ::Kavenor::KavenorSdk::KavenorProfile _profile;
    FakePlayerIdentity _identity;
};

}  // namespace BraskEngine::Kavenor

namespace engine {

// The fake users of scene data, entry by entry: an entry that is not a whole record of its kind (a member
// of another kind, or one a fake user does not have) is refused with a log line; the others are kept.
template <>
struct FieldCodec<std::vector<BraskEngine::Kavenor::FakeUser>> {
    using FakeUser = BraskEngine::Kavenor::FakeUser;
    static std::string TypeName();
    static void Read(std::vector<FakeUser>& field, const nlohmann::json& value, ReadContext& context);
    static nlohmann::json Write(const std::vector<FakeUser>& field);
    static void Copy(const std::vector<FakeUser>& from, std::vector<FakeUser>& to, const CopyContext& context);
};

}  // namespace engine

namespace BraskEngine::Kavenor {

// The framework's component between the game and the games platform's SDK: a start-up step that stays
// unfinished until the SDK exists and a profile is logged in, and the receiver of the SDK's events. It
// asks the platform for the login state at launch and whenever the game asks (held back while a scene
// loads, a screen flow moves or a source blocks it), makes each new profile's save slot current (the
// profile list "PKvxF_PIL"), sets the analytics user id, follows the profile's locale as the game's
// language, shows the platform's access button on the screens that want it, and offers the save data a
// sign-in service and the cloud-save backend over the platform. Main thread only.
//   if (KavenorFacade::_pIsLoggedIn()) id = *KavenorFacade::_pLoggedInProfile()->gamerProfileId;
//   KavenorFacade::OnLoggedInProfileChanged().Subscribe(&OnProfileChanged);
class KavenorFacade final : public InitialisationObject, public ::Kavenor::Event::KavenorEventReceiver {
    ENGINE_TYPE(KavenorFacade, InitialisationObject)
public:
    static constexpr const char* LOG_TAG = "[KavenorFacade] ";
    static constexpr const char* PROFILE_ID_LIST_KEY = "PKvxF_PIL";

    using KavenorProfile = ::Kavenor::KavenorSdk::KavenorProfile;
    using KavenorSdkState = ::Kavenor::KavenorSdk::KavenorSdkState;
    using DGetButtonStateForScreen = engine::Delegate<bool(ScreenBase* screen)>;

    class SignInServiceImpl;

    // Scene data.
    engine::Ref<engine::GameObject> _kavenorSdkObject;
    bool _enableKavenorInEditor = false;
    std::vector<FakeUser> _fakeUsers;
    bool _autoLoginOnLaunch = true;

    KavenorFacade() = default;

    static KavenorFacade* _pInstance() { return _instance.Get(); }
    static bool _pIsKavenorEnabled() { return true; }
    static bool _pIsLoggedIn();
    static std::shared_ptr<const KavenorProfile> _pLoggedInProfile();
    static bool _pIsMenuVisible();
    // The platform's current player identity while an instance exists; none otherwise.
    static std::shared_ptr<::Kavenor::PlayerIdentity> _pLoggedInIdentity();
    static bool _pIsKavenorSDKReady();
    static std::shared_ptr<ISaveDataBackend> _pCloudSaveBackend();
    static std::shared_ptr<IReadOnlySignInService> _pSignInService();
    static const DGetButtonStateForScreen& _pGetKavenorButtonStateForScreen();
    static void _pGetKavenorButtonStateForScreen(DGetButtonStateForScreen rule);
    static std::string _pProfileIdListAsStr();
    static void _pProfileIdListAsStr(const std::string& text);
    static const std::vector<std::string>& _pProfileIdList();

    // Asks for a login check at a later update in which nothing holds it back; nothing without an instance.
    static void CheckLoggedIn();
    static void BlockLoginPrompt(const RequestSource& blocker);
    static void UnblockLoginPrompt(const RequestSource& blocker);
    static void SetKavenorButtonState(bool visible);
    static void ForgetProfileId(const std::string& profileId);
    static void AddDebugMenu();

    // Raised after a profile change once the new profile's slot has loaded (at once without a slot), once
    // per change that is still waiting for its slot.
    static engine::Event<>& OnLoggedInProfileChanged();
    static engine::Event<>& OnCurrentLanguageChangedEvent();
    static engine::Event<>& OnMenuVisibilityChanged();
    static engine::Event<>& OnOverideUserChanged();

    std::shared_ptr<const KavenorProfile> _pCurrentProfile() const;
    std::optional<std::string> _pCurrentProfileId() const;
    std::shared_ptr<const ::Kavenor::KavenorSdk::Locale> _pCurrentLocale() const;
    // language-country ("en-US"), none without a state, profile or locale.
    std::optional<std::string> _pCurrentLanguage() const;
    std::optional<std::string> _pCurrentHandle() const;
    std::shared_ptr<::Kavenor::PlayerIdentity> _pCurrentIdentity() const;
    bool _pIsLoginBlocked() const;
    bool _pIsRequestCheckLogin() const { return _isRequestCheckLogin; }
    bool _pIsInitialized() const { return _isInitialized; }

    void SetButtonDesiredVisibility(bool wantShow);

    void OnKavenorUIVisible() override;
    void OnKavenorUIHidden() override;
    void OnUserStateChange(const std::shared_ptr<KavenorSdkState>& state) override;

    static void Describe(engine::TypeBuilder<KavenorFacade>& type);

protected:
    void OnCreate() override;
    void OnRemove() override;
    void OnStart() override;
    void OnFrame() override;
    void startInitialising() override;
    InitialisationState updateInitialisation() override;

private:
    static void ResetStatics();

    void CheckInit();
    void Init();
    bool CheckLogin();
    void SetSdkState(const std::shared_ptr<KavenorSdkState>& newState);
    void OnCurrentProfileChanged();
    void NotifyProfileChanged();
    void OnCurrentLanguageChanged();
    void SetLocaleFromSystem();
    void RefreshButtonDesiredVisibility();
    void RefreshButtonVisibility();
    void SetMenuVisible(bool isVisible);
    void OnSaveResult(bool success);
    void OnCurrentScreenChanged();
    void OnAppOpen();
    bool IsReady() const;

    static engine::Ref<KavenorFacade> _instance;
    static const bool _resetRegistered;

    bool _isInitialized = false;
    bool _hasInitFailed = false;
    bool _wantShowKavenorButton = false;
    bool _isMenuVisible = false;
    bool _isRequestCheckLogin = false;
    bool _isWaitingForSlot = false;
    std::shared_ptr<KavenorSdkState> _currSdkState;
};

}  // namespace BraskEngine::Kavenor
