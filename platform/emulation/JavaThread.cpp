/*
 * Runs posted functions one at a time on a single worker thread. Post queues under the mutex and
 * wakes the worker; Run takes the front item, executes it unlocked and loops until the destructor
 * sets the stop flag. The worker has its own shared reference to the state, so it can finish after
 * the JavaThread object is gone.
 */
#include "platform/emulation/JavaThread.h"

#include "engine/core/Log.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

namespace Kavenor::Emulation {

struct JavaThread::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> work;
    size_t running = 0;
    bool stopping = false;
};

JavaThread::JavaThread() : _state(std::make_shared<State>()), _thread([state = _state] { Run(state); }) {}

JavaThread::~JavaThread() {
    {
        const std::scoped_lock lock(_state->mutex);
        _state->stopping = true;
        _state->work.clear();
    }
    _state->wake.notify_all();
    if (IsCurrent()) {
        _thread.detach();  // the thread holds its own state and ends after the current work
    } else {
        _thread.join();
    }
}

void JavaThread::Post(std::function<void()> work) {
    {
        const std::scoped_lock lock(_state->mutex);
        if (_state->stopping) return;
        _state->work.push_back(std::move(work));
    }
    _state->wake.notify_one();
}

size_t JavaThread::Pending() const {
    const std::scoped_lock lock(_state->mutex);
    return _state->work.size() + _state->running;
}

void JavaThread::Run(const std::shared_ptr<State>& state) {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&state] { return state->stopping || !state->work.empty(); });
            if (state->stopping) return;
            work = std::move(state->work.front());
            state->work.pop_front();
            ++state->running;
        }
        try {
            work();
        } catch (const std::exception& error) {
            // Caught here because an exception that leaves a thread's function ends the process;
            // the loop then goes on with the next item.
            engine::Log::Exception(std::string("[JavaThread] Uncaught Java exception: ") + error.what());
        }
        // Destroys the function and its captures outside the lock, so a destructor among them may
        // call Post, and before the count drops, so Pending includes the item until then.
        work = nullptr;
        const std::scoped_lock lock(state->mutex);
        --state->running;
    }
}

}  // namespace Kavenor::Emulation
