#pragma once

#include "engine/core/Delegate.h"

#include <cstddef>
#include <string>

namespace BraskEngine::Analytics {

// What the analytics event queue asks of the HTTP client: post one batch of event lines to the collect
// address. A sender never blocks the caller: it starts the request and reports its outcome later, once,
// on the main thread (an answer inside Send is allowed).
class IAnalyticsBatchSender {
public:
    enum class ESendResult {
        DELIVERED,  // the endpoint took the batch (an HTTP 2xx answer)
        FAILED,     // no answer, a time-out or a server error: the batch is tried again later
        REJECTED,   // the endpoint refused this batch for good (an HTTP 4xx answer): it is dropped
    };

    struct Batch {
        std::string url;
        std::string contentType;  // "application/x-ndjson": one JSON object per line
        std::string body;
        size_t eventCount = 0;
    };

    using DOnSent = engine::Delegate<void(ESendResult)>;

    virtual ~IAnalyticsBatchSender() = default;
    virtual void Send(const Batch& batch, DOnSent onSent) = 0;
};

}  // namespace BraskEngine::Analytics
