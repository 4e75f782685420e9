#pragma once

#include "engine/runtime/Engine.h"
#include "engine/web/HttpClient.h"

#include <chrono>
#include <functional>

namespace online_testing {

// Steps the engine frame by frame, each frame as long as the real time that passed (the waits of the
// HTTP client in between are real), until the condition holds or `limit` of real time has gone. Answers
// the condition. Stall tests and time-outs therefore see the time the local server really took.
inline bool StepUntil(engine::Engine& engine, const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + limit;
    Clock::time_point last = Clock::now();
    while (!condition()) {
        if (Clock::now() > end) return false;
        engine::HttpClient::Shared().Wait(std::chrono::milliseconds(2));
        const Clock::time_point now = Clock::now();
        engine.Step(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return true;
}

}  // namespace online_testing
