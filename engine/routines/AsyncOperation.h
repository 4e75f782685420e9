#pragma once

#include "engine/core/Event.h"

#include <memory>

namespace engine {

// Progress of work that completes over frames (scene loads, unloading unused assets, downloads).
// Routines wait for it with `co_await operation`.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // A scene load waits at 0.9 progress while activation is held back.
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    // Raised once, when the operation completes.
    Event<AsyncOperation&>& Completed() { return _completed; }

    void SetProgress(float progress) { _progress = progress; }
    void Complete();

private:
    float _progress = 0;
    bool _done = false;
    bool _allowSceneActivation = true;
    Event<AsyncOperation&> _completed;
};

}  // namespace engine
