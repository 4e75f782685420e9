#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

// Work handed to the main thread by other threads (platform callbacks); drained at the start of
// each frame, in the order it was posted.
//
// Other threads reach the queue through a Handle: a small value that is safe to copy, keep and test
// from any thread, also after the engine is gone. Once the queue is closed (the engine quits or is
// destroyed) every post is refused: it answers false and the work is dropped on the posting thread.
//   engine::MainThreadQueue::Handle queue = engine.GetMainThreadQueue().GetHandle();
//   std::thread([queue] { queue.Post([] { ... }); }).detach();
class MainThreadQueue {
    struct State;

public:
    class Handle {
    public:
        // A handle to no queue: every post is refused.
        Handle() = default;

        // Queues `work`; false when the queue is closed (or the handle names none).
        bool Post(std::function<void()> work) const;
        bool IsOpen() const;
        explicit operator bool() const { return IsOpen(); }

    private:
        friend class MainThreadQueue;
        explicit Handle(std::shared_ptr<State> state) : _state(std::move(state)) {}
        std::shared_ptr<State> _state;
    };

    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;
    // Closes the queue: handles that outlive it refuse their posts.
    ~MainThreadQueue();

    bool Post(std::function<void()> work) const { return GetHandle().Post(std::move(work)); }
    // Runs what was posted before the call, on the calling thread (the main thread); work posted
    // meanwhile waits for the next drain.
    void Drain();
    // Refuses every later post and drops the work still waiting; called on the main thread.
    void Close();
    bool IsOpen() const;
    size_t Pending() const;

    Handle GetHandle() const { return Handle(_state); }

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
