#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
class WebTransfer;
}  // namespace engine

// The platform's connectivity verifier: it probes the internet from the main thread and tells real access
// apart from a captive portal. A probe is a GET of the probe address (the component's, else the setting
// "online.connectivityProbeUrl") that must answer the expected body (else "online.connectivityProbeBody",
// "ok"): that body is VERIFIED, another body a MISMATCH (a portal's login page), an HTTP error status an
// ERROR, no connection OFFLINE. Without a verdict it probes again after _retryPeriodSecs. The live
// verifier is the component created last.
class ConnectivityVerifier final : public engine::Component {
    ENGINE_TYPE(ConnectivityVerifier, engine::Component)
public:
    enum class eStatus { OFFLINE, PENDING_VERIFICATION, ERROR, MISMATCH, VERIFIED };

    static constexpr const char* LOG_TAG = "[ConnectivityVerifier] ";
    static constexpr const char* PROBE_URL_SETTING = "online.connectivityProbeUrl";
    static constexpr const char* PROBE_BODY_SETTING = "online.connectivityProbeBody";

    // Editor values.
    std::string _probeUrl;
    std::string _expectedBody;
    float _probeTimeoutSecs = 5;
    float _retryPeriodSecs = 30;

    static ConnectivityVerifier* _pInstance() { return _instance.Get(); }
    eStatus _pStatus() const { return _status; }

    // Probes now (again); a probe running is given up.
    void StartVerification();
    // Stops probing; the status stays as it is.
    void Stop();
    void SetStatusOffline() { _status = eStatus::OFFLINE; }
    bool _pIsStopped() const { return _stopped; }

    static void Describe(engine::TypeBuilder<ConnectivityVerifier>& type);

protected:
    void OnCreate() override;
    void OnStart() override { StartVerification(); }
    void OnFrame() override;
    void OnRemove() override;

private:
    void Finish();

    inline static engine::Ref<ConnectivityVerifier> _instance;
    eStatus _status = eStatus::PENDING_VERIFICATION;
    std::shared_ptr<engine::WebTransfer> _probe;
    bool _stopped = false;
    float _retryTimer = 0;
};
