#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace Kavenor::Emulation {

// The emulated phone's Java thread: the platform's callbacks run here, one after another, in the order
// posted, as on the device. Ends (dropping what is left) when destroyed, also when that happens on the
// thread itself.
class JavaThread {
public:
    JavaThread();
    JavaThread(const JavaThread&) = delete;
    JavaThread& operator=(const JavaThread&) = delete;
    ~JavaThread();

    void Post(std::function<void()> work);
    bool IsCurrent() const { return std::this_thread::get_id() == _thread.get_id(); }
    // Posted work not finished yet, the running one included.
    size_t Pending() const;

private:
    struct State;
    static void Run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> _state;
    std::thread _thread;
};

}  // namespace Kavenor::Emulation
