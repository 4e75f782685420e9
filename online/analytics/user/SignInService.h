#pragma once

#include "framework/services/IReadOnlySignInService.h"

#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Texture;
}

namespace BraskEngine {

// The base of a sign-in service: a state machine over the concrete service's sign-in and sign-out, an
// automatic sign-in at start when the service was signed in at the last save, and that remembered flag,
// a boolean "SIGNED_IN_" + the short name in the save data's global group, kept at every save of all
// groups. A concrete service supplies the abstract members; its steps report back through their
// completions.
//   service.Initialize([] { ... });   service.SignIn(false, [] { ... });   service.SignOut();
class SignInService : public IReadOnlySignInService {
public:
    enum class ESignInState { NULL_STATE = 0, SIGNED_IN = 1, SIGNED_OUT = 2, SIGNING_IN = 3, SIGNING_OUT = 4 };
    friend constexpr auto EngineEnumNameTable(const ESignInState*) {
        using Entry = std::pair<ESignInState, std::string_view>;
        return std::array{Entry{ESignInState::NULL_STATE, "NULL"}, Entry{ESignInState::SIGNED_IN, "SIGNED_IN"},
                          Entry{ESignInState::SIGNED_OUT, "SIGNED_OUT"}, Entry{ESignInState::SIGNING_IN, "SIGNING_IN"},
                          Entry{ESignInState::SIGNING_OUT, "SIGNING_OUT"}};
    }

    // Flags.
    enum class EFeatures : uint32_t { NONE = 0, SIGN_OUT = 1, USER_NAME = 2, USER_IMAGE = 4 };
    friend constexpr EFeatures operator|(EFeatures a, EFeatures b) {
        return static_cast<EFeatures>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
    }

    using DOnResult = engine::Delegate<void()>;
    using DOnUserImage = engine::Delegate<void(std::shared_ptr<engine::Texture>)>;

    SignInService() = default;
    SignInService(const SignInService&) = delete;
    SignInService& operator=(const SignInService&) = delete;
    ~SignInService() override;

    // "SignInService( " + the short name + ")".
    virtual std::string ToString() const;

    // IReadOnlySignInService: the state event; the name, flag and id are the concrete service's.
    void Add_pOnSignInStateChanged(Action handler) override;
    void Remove_pOnSignInStateChanged(const Action& handler) override;

    virtual std::string _pServiceShortName() const = 0;
    virtual EFeatures _pFeatures() const = 0;
    virtual std::string _pUserName() const = 0;
    virtual void GetUserImage(DOnUserImage onResult) = 0;

    bool _pCanSignIn();
    bool _pCanSignOut();
    bool _pIsBusy();
    bool SupportsFeature(EFeatures feature) const { return SupportsAnyFeatures(feature); }
    bool SupportsAnyFeatures(EFeatures features) const;
    bool SupportsAllFeatures(EFeatures features) const;
    std::string _pSignedInStateSaveKey() const { return "SIGNED_IN_" + _pServiceShortName(); }

    void Initialize(const DOnResult& onResult);
    void SignIn(bool isAutoSignIn, const DOnResult& onResult);
    void SignOut();

protected:
    // The concrete service's steps (the design's _Initialize, _SignIn and _SignOut): each calls its
    // completion when it has ended.
    virtual void ServiceInitialize(DOnResult onResult) = 0;
    virtual void ServiceSignIn(bool isAutoSignIn, DOnResult onResult) = 0;
    virtual void ServiceSignOut() = 0;

    ESignInState _signInState = ESignInState::NULL_STATE;

private:
    std::string LogTag() const { return "[" + ToString() + "] "; }
    // The state readers: the signed-in flag becomes the state, except while a step is under way.
    ESignInState _pSignInState();
    void SetSignedInOrOut();
    void OnSave();

    engine::Event<> _onSignInStateChanged;
    bool _subscribedToSave = false;
    // Completions that outlive the service do nothing.
    std::shared_ptr<SignInService*> _life = std::make_shared<SignInService*>(this);
};

}  // namespace BraskEngine
