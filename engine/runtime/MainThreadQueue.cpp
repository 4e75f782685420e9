#include "engine/runtime/MainThreadQueue.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// The part that other threads share: it lives as long as the last handle.
struct MainThreadQueue::State {
    mutable std::mutex mutex;
    std::deque<std::function<void()>> work;
    bool closed = false;

    std::optional<std::function<void()>> TakeNext() {
        std::lock_guard lock(mutex);
        if (work.empty()) return std::nullopt;
        std::function<void()> next = std::move(work.front());
        work.pop_front();
        return next;
    }
};

bool MainThreadQueue::Handle::Post(std::function<void()> work) const {
    if (!work) return false;
    if (_state) {
        std::lock_guard lock(_state->mutex);
        if (!_state->closed) {
            _state->work.push_back(std::move(work));
            return true;
        }
    }
    Log::Warning("[MainThreadQueue] Post refused: the queue is closed");
    return false;
}

bool MainThreadQueue::Handle::IsOpen() const {
    if (!_state) return false;
    std::lock_guard lock(_state->mutex);
    return !_state->closed;
}

MainThreadQueue::MainThreadQueue() : _state(std::make_shared<State>()) {}

MainThreadQueue::~MainThreadQueue() { Close(); }

void MainThreadQueue::Drain() {
    size_t count = 0;
    {
        std::lock_guard lock(_state->mutex);
        count = _state->work.size();
    }
    // One item at a time, so that a drain started by the work itself (a quit) continues this one.
    for (size_t i = 0; i < count; ++i) {
        std::optional<std::function<void()>> next = _state->TakeNext();
        if (!next) break;
        CallGuarded(*next, [] { return std::string("MainThreadQueue"); });
    }
}

void MainThreadQueue::Close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_state->mutex);
        _state->closed = true;
        dropped.swap(_state->work);
    }
}  // the dropped work is destroyed here, outside the lock

bool MainThreadQueue::IsOpen() const { return GetHandle().IsOpen(); }

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_state->mutex);
    return _state->work.size();
}

}  // namespace engine
