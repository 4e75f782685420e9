#pragma once

namespace BraskEngine {

// Static state that belongs to one run of the application: singleton instances and their flags,
// event subscriptions, cached store values. Each holder registers how to clear its state; every boot
// clears all of it before any other start-up hook runs, so that an engine booted after another one in
// the same process (tests, tools) starts like a freshly launched application.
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
