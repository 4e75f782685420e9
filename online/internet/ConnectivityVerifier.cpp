/*
 * Runs one web request at a time and turns its outcome into a status. StartVerification sends the
 * request, OnFrame polls it, and Finish takes the finished transfer and sets the status; after
 * that OnFrame counts the retry time until it calls StartVerification again. _probe doubles as the
 * state: set means a request is under way, null means the verifier is waiting or settled.
 */
#include "online/internet/ConnectivityVerifier.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransfer.h"

#include <utility>

ENGINE_REGISTER_TYPE(ConnectivityVerifier)

namespace {

// An empty setting counts as unset, and with no running engine the fallback is used directly.
std::string SettingOr(const std::string& value, const char* setting, const char* fallback) {
    if (!value.empty()) return value;
    const engine::Engine* running = engine::Engine::TryCurrent();
    const std::string set = running ? running->Settings().GetString(setting) : std::string();
    return set.empty() ? fallback : set;
}

}  // namespace

void ConnectivityVerifier::Describe(engine::TypeBuilder<ConnectivityVerifier>& type) {
    ENGINE_FIELD(type, _probeUrl);
    ENGINE_FIELD(type, _expectedBody);
    ENGINE_FIELD(type, _probeTimeoutSecs);
    ENGINE_FIELD(type, _retryPeriodSecs);
}

void ConnectivityVerifier::OnCreate() { _instance = this; }

void ConnectivityVerifier::OnRemove() {
    // An older component that is removed late must not unregister the newer one that took its
    // place.
    if (_instance.Get() == this) _instance.Reset();
    if (_probe) _probe->Dispose();
}

void ConnectivityVerifier::StartVerification() {
    _stopped = false;
    _retryTimer = 0;
    if (_probe) _probe->Dispose();
    const std::string url = SettingOr(_probeUrl, PROBE_URL_SETTING, "");
    if (url.empty()) {
        engine::Log::Warning(std::string(LOG_TAG) + "No probe address is set; the device counts as offline");
        _status = eStatus::OFFLINE;
        // With _probe null and _stopped false, OnFrame keeps counting, so an address set later is
        // picked up at a retry.
        _probe.reset();
        return;
    }
    _status = eStatus::PENDING_VERIFICATION;
    engine::WebRequest request = engine::WebRequest::Get(url);
    request.timeoutSeconds = _probeTimeoutSecs;
    _probe = engine::WebTransfer::Send(request, engine::WebTransfer::eHandler::BUFFER);
}

void ConnectivityVerifier::Stop() {
    _stopped = true;
    if (_probe) _probe->Dispose();
    _probe.reset();
}

void ConnectivityVerifier::OnFrame() {
    if (_stopped) return;
    if (_probe) {
        if (_probe->IsDone()) Finish();
        return;
    }
    if (_status == eStatus::VERIFIED || _retryPeriodSecs <= 0) return;
    _retryTimer += engine::Time::UnscaledDeltaTime();
    if (_retryTimer >= _retryPeriodSecs) StartVerification();
}

void ConnectivityVerifier::Finish() {
    // Emptying the member first sends the next OnFrame to the retry branch; the local pointer
    // keeps the transfer alive while it is read.
    const std::shared_ptr<engine::WebTransfer> probe = std::exchange(_probe, nullptr);
    if (!probe->Error()) {
        _status =
            probe->Text() == SettingOr(_expectedBody, PROBE_BODY_SETTING, "ok") ? eStatus::VERIFIED : eStatus::MISMATCH;
    } else {
        // An answer with an error status came from somewhere; no answer at all is no connection.
        _status = probe->ResponseCode() >= 400 ? eStatus::ERROR : eStatus::OFFLINE;
    }
    _retryTimer = 0;
}
