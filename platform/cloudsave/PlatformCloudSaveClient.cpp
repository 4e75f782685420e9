/*
 * Turns callback-style cloud-save requests into SDK tasks and guards each with a time-out. The
 * three request methods go through Track, which files an entry in the shared state before it
 * attaches the continuation; Update fails the entries that have waited too long. The answer and
 * the time-out share one atomic flag, and whichever sets it first decides what the callback gets.
 * The state's mutex covers the pending map and the id counter and is let go before a callback
 * runs.
 */
#include "platform/cloudsave/PlatformCloudSaveClient.h"

#include "platform/cloudsave/KavenorCloudSave.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/JavaBridge.h"
#include "engine/runtime/Time.h"

#include <cmath>
#include <vector>

namespace Kavenor {

using CloudSaveService = BraskEngine::CloudSaveService;
using CloudSaveStatus = CloudSaveService::CloudSaveStatus;

namespace {

constexpr const char* TIMED_OUT = "Timed out";

}  // namespace

// Without a running engine or without the setting, the default is taken silently. Zero, a negative
// number or a text such as "30" gives the default with a warning.
double PlatformCloudSaveClient::TimeoutSeconds() {
    const engine::Engine* engine = engine::Engine::TryCurrent();
    const nlohmann::json* value = engine != nullptr ? engine->Settings().Find(TIMEOUT_SETTING) : nullptr;
    if (value == nullptr) return DEFAULT_TIMEOUT_SECONDS;
    if (value->is_number() && std::isfinite(value->get<double>()) && value->get<double>() > 0.0) {
        return value->get<double>();
    }
    engine::Log::Warning(std::string(LOG_TAG) + "Bad value for " + std::string(TIMEOUT_SETTING) + "; " +
                         std::to_string(static_cast<int>(DEFAULT_TIMEOUT_SECONDS)) + " seconds are used");
    return DEFAULT_TIMEOUT_SECONDS;
}

PlatformCloudSaveClient::PlatformCloudSaveClient() {
    if (engine::Engine* running = engine::Engine::TryCurrent()) _gameQueue = running->GetMainThreadQueue().GetHandle();
}

template <class Result>
void PlatformCloudSaveClient::Track(const char* operation, Task<Result> task,
                                    engine::Delegate<void(const Result&)> onResult, Result timedOut) {
    auto answered = std::make_shared<std::atomic<bool>>(false);
    int64_t id = 0;
    {
        const std::scoped_lock lock(_state->mutex);
        id = _state->nextId++;
        // The entry has to be in the map before ContinueWith is called: a task that completes
        // early could otherwise run its erase first, and the entry would then stay until its
        // time-out.
        _state->pending.emplace(id, Pending{answered,
                                            [answered, onResult, timedOut, operation] {
                                                // exchange returns the earlier value, so the first
                                                // of the two sides sees false and goes on, and the
                                                // second sees true and stops, even when both run at
                                                // the same moment.
                                                if (answered->exchange(true)) return;
                                                engine::Log::Error(std::string(LOG_TAG) + operation + ": " + TIMED_OUT);
                                                if (onResult) onResult(timedOut);
                                            },
                                            std::nullopt});
    }
    task.ContinueWith([state = _state, id, answered, onResult, gameQueue = _gameQueue](const Result& result) {
        {
            const std::scoped_lock lock(state->mutex);
            state->pending.erase(id);
        }
        if (answered->exchange(true)) return;  // timed out before
        if (!gameQueue.IsOpen()) return;       // the game has stopped
        if (onResult) onResult(result);
    });
}

void PlatformCloudSaveClient::SaveSlot(std::string_view slotId, const CloudSaveService::SlotInfo& slotInfo,
                                       CloudSaveService::DOnSaveSlotResult onResult) {
    Track("SaveSlot", KavenorCloudSave::SaveSlot(std::string(slotId), slotInfo), std::move(onResult),
          CloudSaveService::SaveSlotResult{CloudSaveStatus::ErrorUnknown, TIMED_OUT, std::nullopt});
}

void PlatformCloudSaveClient::ReadSlot(std::string_view slotId, CloudSaveService::DOnReadSlotResult onResult) {
    Track("ReadSlot", KavenorCloudSave::ReadSlot(std::string(slotId)), std::move(onResult),
          CloudSaveService::ReadSlotResult{CloudSaveStatus::ErrorUnknown, TIMED_OUT, std::nullopt, std::nullopt});
}

void PlatformCloudSaveClient::ResolveConflict(std::string_view slotId, CloudSaveService::CloudSaveResolution resolution,
                                              CloudSaveService::DOnResolveConflictResult onResult) {
    Track("ResolveConflict", KavenorCloudSave::ResolveConflict(std::string(slotId), resolution), std::move(onResult),
          CloudSaveService::ResolveConflictResult{CloudSaveStatus::ErrorUnknown, TIMED_OUT});
}

void PlatformCloudSaveClient::AttachCurrentThread() {
    // Without a Java host there is no VM to attach to, so the call does nothing.
    // DetachCurrentThread makes the same test, which keeps the two paired as long as the host
    // doesn't change in between.
    if (engine::JavaBridge::_pHasHost()) engine::JavaBridge::AttachCurrentThread();
}

void PlatformCloudSaveClient::DetachCurrentThread() {
    if (engine::JavaBridge::_pHasHost()) engine::JavaBridge::DetachCurrentThread();
}

void PlatformCloudSaveClient::Update() {
    const double now = engine::Time::UnscaledTime();
    std::vector<std::function<void()>> expired;
    {
        const std::scoped_lock lock(_state->mutex);
        if (_state->pending.empty()) return;
        std::optional<double> timeout;
        for (auto it = _state->pending.begin(); it != _state->pending.end();) {
            // A deadline is set on the first pass that sees the request: with a 30-second time-out
            // and the clock at 100 it is 130, and the first pass at 130 or later expires the
            // request.
            if (!it->second.deadline) {
                if (!timeout) timeout = TimeoutSeconds();
                it->second.deadline = now + *timeout;
            }
            if (now >= *it->second.deadline) {
                expired.push_back(std::move(it->second.timeOut));
                it = _state->pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Run with the mutex released: a callback may start the next request, and Track locks the same
    // mutex, which is not recursive.
    for (const std::function<void()>& timeOut : expired) timeOut();
}

size_t PlatformCloudSaveClient::_pPendingCount() const {
    const std::scoped_lock lock(_state->mutex);
    return _state->pending.size();
}

}  // namespace Kavenor
