#pragma once

#include "platform/sdk/WorkerPool.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Kavenor {

// The answer of an asynchronous SDK request: completed exactly once with its record, on whatever thread
// answers; continuations attached to it run after completion on a thread of the task pool.
//   TaskCompletionSource<ReadSlotResult> tcs;  ...  tcs.TrySetResult(result);   // the answering thread
//   KavenorCloudSave::ReadSlot("MAIN").ContinueWith([](const ReadSlotResult& r) { ... });
template <class T>
class Task {
    struct State {
        std::mutex mutex;
        std::optional<T> result;
        std::vector<std::function<void(const T&)>> continuations;
    };

public:
    Task() : _state(std::make_shared<State>()) {}

    bool IsCompleted() const {
        const std::scoped_lock lock(_state->mutex);
        return _state->result.has_value();
    }
    // The record of a completed task.
    T Result() const {
        const std::scoped_lock lock(_state->mutex);
        if (!_state->result) throw std::logic_error("The task has not completed");
        return *_state->result;
    }
    void ContinueWith(std::function<void(const T&)> continuation) const {
        std::shared_ptr<State> state = _state;
        std::unique_lock lock(state->mutex);
        if (!state->result) {
            state->continuations.push_back(std::move(continuation));
            return;
        }
        lock.unlock();
        WorkerPool::Post([state, continuation = std::move(continuation)] { continuation(*state->result); });
    }

    // A task already started on the task pool, completed with what `produce` makes there.
    static Task Run(std::function<T()> produce);

private:
    template <class>
    friend class TaskCompletionSource;

    bool Complete(T value) const {
        std::shared_ptr<State> state = _state;
        std::vector<std::function<void(const T&)>> continuations;
        {
            const std::scoped_lock lock(state->mutex);
            if (state->result) return false;
            state->result = std::move(value);
            continuations.swap(state->continuations);
        }
        for (auto& continuation : continuations) {
            WorkerPool::Post([state, continuation = std::move(continuation)] { continuation(*state->result); });
        }
        return true;
    }

    std::shared_ptr<State> _state;
};

// The completing side of one task; the first result wins, later ones are ignored (false).
template <class T>
class TaskCompletionSource {
public:
    Task<T> GetTask() const { return _task; }
    bool TrySetResult(T value) const { return _task.Complete(std::move(value)); }

private:
    Task<T> _task;
};

template <class T>
Task<T> Task<T>::Run(std::function<T()> produce) {
    TaskCompletionSource<T> source;
    WorkerPool::Post([source, produce = std::move(produce)] { source.TrySetResult(produce()); });
    return source.GetTask();
}

}  // namespace Kavenor
