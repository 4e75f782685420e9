#pragma once

#include "online/analytics/service/IAnalyticsBatchSender.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
struct EngineSettings;
class WebTransfer;
}  // namespace engine

namespace BraskEngine::Analytics {

// The analytics batch sender on the engine's HTTP client: each batch is a POST of its lines to its address
// with its content type, limited to a time-out, and its answer is reported once, at the first update after
// the transfer has ended: a 2xx answer is delivered; a 4xx answer is rejected, except "408 Request
// Timeout" and "429 Too Many Requests", which fail like every other outcome (server errors, time-outs,
// refused connections). At start-up it is installed when the settings' analytics record has a collect
// address; without one nothing is posted.
//   AnalyticsServiceClient::InstallBatchSender(std::make_shared<AnalyticsHttpBatchSender>(30.0));
class AnalyticsHttpBatchSender final : public IAnalyticsBatchSender {
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsHttpBatchSender] ";
    // The settings value of the seconds a batch may take, answer included.
    static constexpr std::string_view TIMEOUT_SETTING = "analytics.sendTimeoutSeconds";
    static constexpr double DEFAULT_TIMEOUT_SECS = 30.0;
    static constexpr double MAX_TIMEOUT_SECS = 600.0;

    explicit AnalyticsHttpBatchSender(double timeoutSeconds = DEFAULT_TIMEOUT_SECS);
    // Batches still in flight are given up and answered as failed.
    ~AnalyticsHttpBatchSender() override;
    AnalyticsHttpBatchSender(const AnalyticsHttpBatchSender&) = delete;
    AnalyticsHttpBatchSender& operator=(const AnalyticsHttpBatchSender&) = delete;

    // The settings' time-out; a value that is not a number of seconds above 0 and up to the maximum is
    // refused with an error and the default is used.
    static double TimeoutFromSettings(const engine::EngineSettings& settings);
    // The start-up step: installs a sender when an environment of the running engine's analytics record
    // has a collect address.
    static void InstallFromSettings();
    // The outcome of an ended transfer.
    static ESendResult ResultOf(const engine::WebTransfer& transfer);

    void Send(const Batch& batch, DOnSent onSent) override;
    void Update() override;

    double _pTimeoutSeconds() const { return _timeoutSeconds; }
    size_t _pInFlightCount() const { return _inFlight.size(); }

private:
    struct InFlight {
        std::shared_ptr<engine::WebTransfer> transfer;
        DOnSent onSent;
        size_t eventCount = 0;
    };

    double _timeoutSeconds;
    std::vector<InFlight> _inFlight;
};

}  // namespace BraskEngine::Analytics
