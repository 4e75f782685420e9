/*
 * Keeps _signInState in step with the concrete service's signed-in flag and raises the state event
 * when the settled state changes. Initialize, SignIn and SignOut run the concrete step and then
 * settle the state through SetSignedInOrOut. Completions pass through WhileAlive, and OnSave
 * records the flag that the next Initialize reads to decide on an automatic sign-in.
 */
#include "online/analytics/user/SignInService.h"

#include "engine/core/Log.h"
#include "framework/services/SaveDataService.h"

#include <string>

namespace BraskEngine {

namespace {

// A completion that reaches the service only while it lives.
template <class F>
SignInService::DOnResult WhileAlive(const std::shared_ptr<SignInService*>& life, F step) {
    // The weak pointer follows _life, which goes with the service, so a late completion finds
    // lock() null and skips its step, the caller's onResult included.
    return [weak = std::weak_ptr<SignInService*>(life), step] {
        if (const std::shared_ptr<SignInService*> service = weak.lock()) step(**service);
    };
}

}  // namespace

SignInService::~SignInService() {
    if (_subscribedToSave) SaveDataService::_pOnSave().Unsubscribe({this, &SignInService::OnSave});
}

std::string SignInService::ToString() const { return "SignInService( " + _pServiceShortName() + ")"; }

void SignInService::Add_pOnSignInStateChanged(Action handler) { _onSignInStateChanged.Subscribe(std::move(handler)); }

void SignInService::Remove_pOnSignInStateChanged(const Action& handler) { _onSignInStateChanged.Unsubscribe(handler); }

SignInService::ESignInState SignInService::_pSignInState() {
    // A plain query can therefore change the state and raise the event; while a step is under way
    // its state stands until the step settles it.
    if (_signInState != ESignInState::SIGNING_IN && _signInState != ESignInState::SIGNING_OUT) SetSignedInOrOut();
    return _signInState;
}

bool SignInService::_pCanSignIn() { return _pSignInState() == ESignInState::SIGNED_OUT; }

bool SignInService::_pCanSignOut() {
    return _pSignInState() == ESignInState::SIGNED_IN && SupportsFeature(EFeatures::SIGN_OUT);
}

bool SignInService::_pIsBusy() {
    const ESignInState state = _pSignInState();
    return state == ESignInState::SIGNING_IN || state == ESignInState::SIGNING_OUT;
}

bool SignInService::SupportsAnyFeatures(EFeatures features) const {
    return (static_cast<uint32_t>(_pFeatures()) & static_cast<uint32_t>(features)) != 0;
}

bool SignInService::SupportsAllFeatures(EFeatures features) const {
    // With features 3 (SIGN_OUT and USER_NAME), asking for 6 (USER_NAME and USER_IMAGE) leaves 2:
    // enough for any, not for all. Asking for NONE passes here but fails in SupportsAnyFeatures.
    return (static_cast<uint32_t>(_pFeatures()) & static_cast<uint32_t>(features)) == static_cast<uint32_t>(features);
}

void SignInService::SetSignedInOrOut() {
    const ESignInState state = _pIsSignedIn() ? ESignInState::SIGNED_IN : ESignInState::SIGNED_OUT;
    if (state == _signInState) return;
    _signInState = state;
    _onSignInStateChanged.Raise();
}

void SignInService::OnSave() {
    const SaveDataService::GroupPtr global = SaveDataService::GlobalSaveDataGroup();
    if (!global) return;
    if (_pIsSignedIn()) {
        global->SetBool(_pSignedInStateSaveKey(), true);
    } else {
        // The key is deleted, not set to false, because Initialize tests its presence with HasKey
        // and not its value.
        global->DeleteKey(_pSignedInStateSaveKey());
    }
}

void SignInService::Initialize(const DOnResult& onResult) {
    if (!_subscribedToSave) {
        SaveDataService::_pOnSave().Subscribe({this, &SignInService::OnSave});
        _subscribedToSave = true;
    }
    ServiceInitialize(WhileAlive(_life, [onResult](SignInService& service) {
        service.SetSignedInOrOut();
        const SaveDataService::GroupPtr global = SaveDataService::GlobalSaveDataGroup();
        const bool wasSignedIn = global && global->HasKey(service._pSignedInStateSaveKey());
        if (wasSignedIn && service._signInState == ESignInState::SIGNED_OUT) {
            // onResult is handed on to the sign-in, so it waits for the automatic attempt to end.
            service.SignIn(true, onResult);
        } else {
            onResult();
        }
    }));
}

void SignInService::SignIn(bool isAutoSignIn, const DOnResult& onResult) {
    if (_signInState != ESignInState::SIGNED_OUT) {
        engine::Log::Error(LogTag() +
                           "SignIn: Unexpected sign in state:" + std::string(engine::EnumName(_signInState)));
        onResult();
        return;
    }
    // Set before the step starts, since the completion may arrive inside ServiceSignIn. A failed
    // attempt settles back to SIGNED_OUT and still raises the event.
    _signInState = ESignInState::SIGNING_IN;
    ServiceSignIn(isAutoSignIn, WhileAlive(_life, [onResult](SignInService& service) {
                      service.SetSignedInOrOut();
                      onResult();
                  }));
}

void SignInService::SignOut() {
    if (_signInState != ESignInState::SIGNED_IN) {
        engine::Log::Error(LogTag() +
                           "SignOut: Unexpected sign out state:" + std::string(engine::EnumName(_signInState)));
        return;
    }
    _signInState = ESignInState::SIGNING_OUT;
    ServiceSignOut();
    // Sign-out has no completion: the flag is read as soon as ServiceSignOut returns, and if it is
    // still set the state goes back to SIGNED_IN.
    SetSignedInOrOut();
}

}  // namespace BraskEngine
