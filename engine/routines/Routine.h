#pragma once

#include "engine/routines/AsyncOperation.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

struct RoutineState;

// Waits a routine can `co_await`.
struct NextFrame {};   // resumes after the next frame's per-frame steps
struct EndOfFrame {};  // resumes at the end of this frame (of the next, when already there)
struct WaitSeconds {   // game time (scaled)
    float seconds;
};
struct WaitRealSeconds {  // real time, unaffected by the time scale
    float seconds;
};
struct WaitUntil {  // checked once per frame, after the per-frame steps
    std::function<bool()> done;
};

namespace detail {

struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
};

using Wait = std::variant<NextFrame, EndOfFrame, WaitSeconds, WaitRealSeconds, WaitUntil, WaitForOperation>;

// Stores a wait in the routine's shared state and suspends.
template <class W>
struct WaitAwaiter {
    W wait;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const;
    void await_resume() const noexcept {}
};

}  // namespace detail

// A frame-stepped routine: a coroutine started on a component with StartRoutine.
//   engine::Routine Waits() { co_await engine::WaitSeconds{0.1f}; trace.push_back("waited"); }  // a member
//   StartRoutine(Waits());
// A routine may `co_await` another routine, which runs inside it until it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        template <class W>
        detail::WaitAwaiter<W> await_transform(W wait) {
            return {std::move(wait)};
        }
        detail::WaitAwaiter<detail::WaitForOperation> await_transform(std::shared_ptr<AsyncOperation> operation) {
            return {{std::move(operation)}};
        }
        auto await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }
    Handle GetHandle() const { return _handle; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// The state of one started routine and the routines it waits in.
struct RoutineState {
    std::coroutine_handle<> current;  // the innermost routine, resumed when the wait is over
    detail::Wait wait;
    int64_t waitFrame = 0;          // frame at which the wait began
    double waitUntil = 0;           // deadline of timed waits
    bool waitAtEndOfFrame = false;  // an end-of-frame wait begun during the end-of-frame phase
    bool failed = false;
    std::exception_ptr error;
    // Set by the scheduler when a wait begins.
    std::function<void(RoutineState&)> onWait;
};

namespace detail {

template <class W>
template <class Promise>
void WaitAwaiter<W>::await_suspend(std::coroutine_handle<Promise> handle) const {
    RoutineState& state = *handle.promise().state;
    state.current = handle;
    state.wait = wait;
    if (state.onWait) state.onWait(state);
}

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Routine::Handle handle) const noexcept {
        Routine::promise_type& promise = handle.promise();
        RoutineState* state = promise.state;
        if (promise.error && state != nullptr) {
            state->failed = true;
            state->error = promise.error;
            return std::noop_coroutine();
        }
        if (promise.parent && state != nullptr) {
            state->current = promise.parent;
            return promise.parent;
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

// Runs a child routine inside its parent: the child's first step runs at once.
struct ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.IsDone(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) {
        Routine::promise_type& promise = child.GetHandle().promise();
        promise.state = parent.promise().state;
        promise.parent = parent;
        promise.state->current = child.GetHandle();
        return child.GetHandle();
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

inline auto Routine::promise_type::final_suspend() noexcept { return detail::FinalAwaiter{}; }
inline auto Routine::promise_type::await_transform(Routine child) { return detail::ChildAwaiter{std::move(child)}; }

}  // namespace engine
