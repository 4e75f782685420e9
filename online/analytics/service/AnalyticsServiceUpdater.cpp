/*
 * Forwards the engine's frame and lifecycle callbacks to AnalyticsServiceClient: Update late in
 * the frame, Flush on pause, quit and removal.
 */
#include "online/analytics/service/AnalyticsServiceUpdater.h"

#include "online/analytics/service/AnalyticsServiceClient.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine::Analytics {

void AnalyticsServiceUpdater::OnLateFrame() { AnalyticsServiceClient::Update(); }

void AnalyticsServiceUpdater::OnApplicationPause(bool paused) {
    // Resuming arrives here with paused false and calls nothing.
    if (paused) AnalyticsServiceClient::Flush();
}

void AnalyticsServiceUpdater::OnApplicationQuit() { AnalyticsServiceClient::Flush(); }

void AnalyticsServiceUpdater::OnRemove() { AnalyticsServiceClient::Flush(); }

ENGINE_REGISTER_TYPE(AnalyticsServiceUpdater)

}  // namespace BraskEngine::Analytics
