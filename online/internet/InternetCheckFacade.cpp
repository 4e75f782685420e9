/*
 * Turns the verifier's status into a yes or no for the game and into a start-up step that can time
 * out. OnStartInitialising notes the start time, OnUpdateInitialising then polls for a result, and
 * OnFrame starts a new check some time after a time-out. _didTimeOut links these paths: while it
 * is set, a result counts as present, so it has to be cleared before a new check can be waited
 * for.
 */
#include "online/internet/InternetCheckFacade.h"

#include "online/internet/ConnectivityVerifier.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"
#include "framework/startup/RunStatics.h"

#include <string>

using BraskEngine::InitialisationState;

ENGINE_REGISTER_TYPE(InternetCheckFacade)

namespace {

// The comma expression turns the registration into an initialiser, so it runs during static
// initialisation without an explicit call.
[[maybe_unused]] const bool resetRegistered =
    (BraskEngine::RunStatics::Register(&InternetCheckFacade::ResetStatics), true);

}  // namespace

void InternetCheckFacade::Describe(engine::TypeBuilder<InternetCheckFacade>& type) { ENGINE_FIELD(type, _timeout); }

void InternetCheckFacade::ResetStatics() {
    _initState = InitialisationState::WAITING_TO_START;
    _startTime = 0;
    _didTimeOut = false;
    _timedOutAt = 0;
}

void InternetCheckFacade::OnCreate() { engine::DontDestroyOnLoad(&GetGameObject()); }

bool InternetCheckFacade::_pIsOnline() {
    const ConnectivityVerifier* verifier = ConnectivityVerifier::_pInstance();
    return verifier != nullptr && verifier->_pStatus() == ConnectivityVerifier::eStatus::VERIFIED;
}

bool InternetCheckFacade::_pHasInternetCheckResult() {
    const ConnectivityVerifier* verifier = ConnectivityVerifier::_pInstance();
    // A missing verifier counts as a result, so start-up is not held back for an answer that
    // cannot come. ERROR and MISMATCH do not count: the wait goes on while the verifier retries.
    if (_didTimeOut || verifier == nullptr) return true;
    const ConnectivityVerifier::eStatus status = verifier->_pStatus();
    return status == ConnectivityVerifier::eStatus::OFFLINE || status == ConnectivityVerifier::eStatus::VERIFIED;
}

void InternetCheckFacade::RequestInternetCheck(const engine::Delegate<void(bool)>& resultCallback) {
    if (resultCallback) resultCallback(_pIsOnline());
}

void InternetCheckFacade::RetryAfterTimeOut() {
    // After a call from OnFrame, _initState stays FINISHED although the result is open again.
    _didTimeOut = false;
    if (ConnectivityVerifier* verifier = ConnectivityVerifier::_pInstance()) verifier->StartVerification();
    engine::Log::Info("[InternetCheckFacade] Checking the connection again after the time-out");
}

void InternetCheckFacade::OnStartInitialising() {
    // This must come before the result check below, which would otherwise see the old time-out and
    // finish at once.
    if (_didTimeOut) RetryAfterTimeOut();
    _startTime = engine::Time::RealtimeSinceStartup();
    _initState = _pHasInternetCheckResult() ? InitialisationState::FINISHED : InitialisationState::INITIALISING;
}

InitialisationState InternetCheckFacade::OnUpdateInitialising() {
    if (_pHasInternetCheckResult()) {
        _initState = InitialisationState::FINISHED;
    } else if (_timeout > 0 && engine::Time::RealtimeSinceStartup() - _startTime > _timeout) {
        engine::Log::Warning("[InternetCheckFacade] Timed out after " + engine::text::FormatFloat(_timeout) +
                             " seconds");
        if (ConnectivityVerifier* verifier = ConnectivityVerifier::_pInstance()) {
            // Stop leaves the status alone, so it is set separately. Without Stop, a late answer
            // or a retry could overwrite OFFLINE.
            verifier->Stop();
            verifier->SetStatusOffline();
        }
        _initState = InitialisationState::FINISHED;
        _didTimeOut = true;
        _timedOutAt = engine::Time::RealtimeSinceStartup();
    }
    return _initState;
}

void InternetCheckFacade::OnFrame() {
    if (_didTimeOut && engine::Time::RealtimeSinceStartup() - _timedOutAt >= RETRY_AFTER_TIMEOUT_SECS) {
        RetryAfterTimeOut();
    }
}
