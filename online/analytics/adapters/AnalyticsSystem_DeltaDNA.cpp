/*
 * Initialise ties its completion callback to both outcomes of the library's configuration and only
 * then starts the library, so a failed configuration completes start-up just as a successful one
 * does. From then on a change of user id stops the library and starts it again with the new id.
 * Events go straight to the library, with no queue or copy kept here.
 */
#include "online/analytics/adapters/AnalyticsSystem_DeltaDNA.h"

#include "online/analytics/service/AnalyticsServiceClient.h"
#include "online/analytics/user/UserTrackingFacade.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace BraskEngine::Analytics {

bool AnalyticsSystem_DeltaDNA::Initialise(DOnComplete onComplete) {
    AnalyticsServiceClient::SetLoggingLevel(AnalyticsServiceClient::ELogLevel::INFO);
    AnalyticsServiceConfiguration* configuration = AnalyticsServiceClient::GetConfiguration();
    if (configuration == nullptr) {
        engine::Log::Error(std::string(LOG_TAG) + "Initialise: No config");
        return false;
    }
    configuration->SelectEnvironment(LIVE_ENVIRONMENT);
    // Both subscriptions come before StartSDK, so an outcome raised during that call still reaches
    // onComplete.
    AnalyticsServiceClient::OnConfigured().Subscribe({this, [onComplete](bool /*fromCache*/) { onComplete(); }});
    AnalyticsServiceClient::OnConfigurationFailed().Subscribe({this, [onComplete] { onComplete(); }});
    AnalyticsServiceClient::StartSDK(UserTrackingFacade::_pUserID());
    // The delegate wraps a static function and no instance, so Contains can find one that an
    // earlier Initialise subscribed, and a change of id does not restart the library twice.
    const engine::Delegate<void()> handler(&AnalyticsSystem_DeltaDNA::OnUserIDChanged);
    if (!UserTrackingFacade::OnUserIDChanged().Contains(handler))
        UserTrackingFacade::OnUserIDChanged().Subscribe(handler);
    return true;
}

void AnalyticsSystem_DeltaDNA::OnUserIDChanged() {
    AnalyticsServiceClient::StopSDK();
    AnalyticsServiceClient::StartSDK(UserTrackingFacade::_pUserID());
}

bool AnalyticsSystem_DeltaDNA::CustomEvent(const std::string& eventId, const AnalyticsDictionary& eventData) {
    // A refused consent keeps the user's events off the record; the event counts as handled.
    if (UserTrackingFacade::_pIsUserConsentDenied()) return true;
    AnalyticsServiceClient::RecordEvent(eventId, eventData);
    return true;
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_DeltaDNA)

}  // namespace BraskEngine::Analytics
