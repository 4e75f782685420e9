#pragma once

namespace BraskEngine {

// What an exiting screen sees of the change of screen it is part of: it reports its exit, and opens a
// job that lets the next screen begin only once it closes (at the screen's soft exit).
class IScreenTransitionManager {
public:
    virtual ~IScreenTransitionManager() = default;

    virtual void BeginExitScreenJob() = 0;
    virtual void EndExitScreenJob() = 0;
    virtual void BeginBlockNextScreenJob() = 0;
    virtual void EndBlockNextScreenJob() = 0;
};

}  // namespace BraskEngine
