/*
 * Posts event batches over HTTP and reports each outcome to the callback that came with the batch.
 * Send only starts a transfer and stores it with its callback; Update polls the stored transfers,
 * so no answer arrives until it is called. ResultOf turns the ended transfer into one of three
 * results, and that choice decides whether the queue keeps or removes the lines. A start-up hook
 * installs a sender in AnalyticsServiceClient when the configuration gives it somewhere to post.
 */
#include "online/analytics/service/AnalyticsHttpBatchSender.h"

#include "online/analytics/service/AnalyticsServiceClient.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/text/InvariantText.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransfer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace BraskEngine::Analytics {

namespace {

std::string Events(size_t count) { return std::to_string(count) + (count == 1 ? " event" : " events"); }

}  // namespace

AnalyticsHttpBatchSender::AnalyticsHttpBatchSender(double timeoutSeconds) : _timeoutSeconds(timeoutSeconds) {}

AnalyticsHttpBatchSender::~AnalyticsHttpBatchSender() {
    // The list is emptied first, so the callbacks run against a sender that no longer holds these
    // batches. Answering them as failed lets a queue that is still alive release its lines and
    // post them again through another sender.
    std::vector<InFlight> given = std::exchange(_inFlight, {});
    for (InFlight& batch : given) {
        batch.transfer->Dispose();
        batch.onSent(ESendResult::FAILED);
    }
}

double AnalyticsHttpBatchSender::TimeoutFromSettings(const engine::EngineSettings& settings) {
    const nlohmann::json* value = settings.Find(TIMEOUT_SETTING);
    // A missing or null value is a normal case and takes the default without a message. Values
    // such as 0, 601 or the text "30" reach the error below, while 600 is still accepted.
    if (value == nullptr || value->is_null()) return DEFAULT_TIMEOUT_SECS;
    if (value->is_number() && value->get<double>() > 0 && value->get<double>() <= MAX_TIMEOUT_SECS) {
        return value->get<double>();
    }
    engine::Log::Error(std::string(LOG_TAG) + "The settings value \"" + std::string(TIMEOUT_SETTING) +
                       "\" must be a number of seconds above 0 and up to " +
                       engine::text::FormatDouble(MAX_TIMEOUT_SECS) + ": " +
                       engine::text::FormatDouble(DEFAULT_TIMEOUT_SECS) + " s are used");
    return DEFAULT_TIMEOUT_SECS;
}

void AnalyticsHttpBatchSender::InstallFromSettings() {
    const AnalyticsServiceConfiguration* configuration = AnalyticsServiceClient::GetConfiguration();
    if (configuration == nullptr) return;
    const auto& environments = configuration->_pEnvironments();
    // One address in any environment is enough, not just in the selected one, because
    // SelectEnvironment may change the choice after this step has run.
    if (std::none_of(environments.begin(), environments.end(),
                     [](const AnalyticsServiceConfiguration::Environment& e) { return !e.collectUrl.empty(); })) {
        return;
    }
    AnalyticsServiceClient::InstallBatchSender(
        std::make_shared<AnalyticsHttpBatchSender>(TimeoutFromSettings(engine::Engine::Current().Settings())));
}

IAnalyticsBatchSender::ESendResult AnalyticsHttpBatchSender::ResultOf(const engine::WebTransfer& transfer) {
    const int64_t code = transfer.ResponseCode();
    // A 2xx code alone does not prove delivery: a transfer that reports an error with code 200
    // falls through to FAILED and is tried again.
    if (!transfer.Error() && code >= 200 && code < 300) return ESendResult::DELIVERED;
    // REJECTED makes the queue drop the lines, so it is kept for answers that a repeat would
    // hardly change. A 404 is rejected, while 302, 429 and 503 all end as FAILED.
    if (code >= 400 && code < 500 && code != 408 && code != 429) return ESendResult::REJECTED;
    return ESendResult::FAILED;
}

void AnalyticsHttpBatchSender::Send(const Batch& batch, DOnSent onSent) {
    engine::WebRequest post = engine::WebRequest::PostBody(batch.url, batch.body, batch.contentType);
    post.timeoutSeconds = _timeoutSeconds;
    _inFlight.push_back(
        {engine::WebTransfer::Send(post, engine::WebTransfer::eHandler::BUFFER), std::move(onSent), batch.eventCount});
}

void AnalyticsHttpBatchSender::Update() {
    // The ended batches leave the list before their answers run, so that an answer may send again.
    std::vector<InFlight> ended;
    // Running transfers move to the front and ended ones to the back, each group in its sending
    // order. With A ended, B running and C ended, B stays in the list and A is answered before C.
    const auto running = std::stable_partition(_inFlight.begin(), _inFlight.end(),
                                               [](const InFlight& batch) { return !batch.transfer->IsDone(); });
    std::move(running, _inFlight.end(), std::back_inserter(ended));
    _inFlight.erase(running, _inFlight.end());
    for (InFlight& batch : ended) {
        const ESendResult result = ResultOf(*batch.transfer);
        if (result != ESendResult::DELIVERED) {
            // The transfer's own error text is preferred; without one the code is logged, as in
            // "HTTP 503".
            engine::Log::Warning(
                std::string(LOG_TAG) + "The post of " + Events(batch.eventCount) +
                (result == ESendResult::REJECTED ? " was refused: " : " failed: ") +
                batch.transfer->Error().value_or("HTTP " + std::to_string(batch.transfer->ResponseCode())));
        }
        batch.onSent(result);
    }
}

}  // namespace BraskEngine::Analytics

ENGINE_STARTUP_HOOK(BeforeSceneLoad, BraskEngine::Analytics::AnalyticsHttpBatchSender::InstallFromSettings)
