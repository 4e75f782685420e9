#pragma once

namespace BraskEngine {

// Static state that belongs to one run of the application: singleton instances and their flags,
// event subscriptions, cached store values. Each holder registers how to clear its state; every new
// engine clears all of it as it is made, so that an engine made after another one in the same process
// (tests, tools) starts like a freshly launched application.
//   RunStatics::Register(&AppOpenCloseEvents::ResetStatics);
class RunStatics {
public:
    using Reset = void (*)();

    RunStatics() = delete;

    // Registering the same function again changes nothing.
    static void Register(Reset reset);
    // Runs every registered reset, in registration order.
    static void ResetAll();
};

}  // namespace BraskEngine
