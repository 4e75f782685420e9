#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/TypeRegistry.h"
#include "framework/startup/InitialisationProxy.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Is the device really online? The answer is the connectivity verifier's status (ConnectivityVerifier):
// verified is online; no verifier, offline, an error or a captive portal is not. As a start-up target it
// holds start-up back until the verifier has a verdict (offline or verified), or until _timeout seconds
// have passed; then the verifier is stopped and set offline. So that one slow start does not leave the
// whole run offline, a timed-out check starts the verifier again at the next start of the job or after
// RETRY_AFTER_TIMEOUT_SECS seconds, whichever comes first. The state is static, shared by every instance.
class InternetCheckFacade final : public engine::Component, public BraskEngine::InitialisationProxy::ITarget {
    ENGINE_TYPE(InternetCheckFacade, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "InternetCheckFacade";
    static constexpr double RETRY_AFTER_TIMEOUT_SECS = 60;

    // Editor value: seconds the start-up job waits for a verdict; 0 or less: no limit.
    float _timeout = 0;

    static bool _pIsOnline();
    static bool _pHasInternetCheckResult();
    static bool _pIsReadyForInternetChecks() { return _initState == BraskEngine::InitialisationState::FINISHED; }
    static bool _pDidTimeOut() { return _didTimeOut; }
    // Calls the callback at once with _pIsOnline.
    static void RequestInternetCheck(const engine::Delegate<void(bool)>& resultCallback);
    static void DoRecheckInternetFromFlow() {}

    BraskEngine::InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(BraskEngine::InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    BraskEngine::InitialisationState OnUpdateInitialising() override;

    static void ResetStatics();
    static void Describe(engine::TypeBuilder<InternetCheckFacade>& type);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    static void RetryAfterTimeOut();

    inline static BraskEngine::InitialisationState _initState = BraskEngine::InitialisationState::WAITING_TO_START;
    inline static double _startTime = 0;
    inline static bool _didTimeOut = false;
    inline static double _timedOutAt = 0;
};
