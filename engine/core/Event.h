#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <vector>

namespace engine {

// A multicast event. Subscribing appends; unsubscribing removes the last equal subscription;
// raising calls the subscribers in subscription order on a snapshot, so subscribers may
// subscribe or unsubscribe while it runs.
//   _jobManager->_pOnJobFinished().Subscribe({this, &InitialisationFacade::OnJobFinished});
//   _onJobFinished.Raise(job);  // in JobManager
// A subscription bound to an engine object (see Delegate) lasts as long as the object: once the object
// is destroyed it is never called again, and the event drops it at its next use.
template <class... Args>
class Event {
public:
    using Callback = Delegate<void(Args...)>;

    void Subscribe(Callback callback) {
        DropDestroyed();
        if (callback) _callbacks.push_back(std::move(callback));
    }

    // Removes the last subscription equal to `callback`; answers whether one was found.
    bool Unsubscribe(const Callback& callback) {
        DropDestroyed();
        const auto found = std::find(_callbacks.rbegin(), _callbacks.rend(), callback);
        if (found == _callbacks.rend()) return false;
        _callbacks.erase(std::next(found).base());
        return true;
    }

    void Raise(Args... args) const {
        DropDestroyed();
        const std::vector<Callback> snapshot = _callbacks;
        for (const auto& callback : snapshot) callback(args...);  // a subscriber destroyed meanwhile is skipped
    }

    // One-shot use: takes the subscribers out (clearing the list) before calling them.
    void RaiseOnce(Args... args) {
        DropDestroyed();
        const std::vector<Callback> taken = std::move(_callbacks);
        _callbacks.clear();
        for (const auto& callback : taken) callback(args...);
    }

    bool Contains(const Callback& callback) const {
        return std::any_of(_callbacks.begin(), _callbacks.end(),
                           [&callback](const Callback& held) { return held.IsAlive() && held == callback; });
    }

    void Clear() { _callbacks.clear(); }
    bool Empty() const { return Count() == 0; }
    // The subscriptions whose target is alive.
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(_callbacks.begin(), _callbacks.end(), [](const Callback& held) { return held.IsAlive(); }));
    }

private:
    void DropDestroyed() const {
        std::erase_if(_callbacks, [](const Callback& held) { return !held.IsAlive(); });
    }

    // Mutable so that raising, which callers may do through a const event, can drop destroyed targets.
    mutable std::vector<Callback> _callbacks;
};

}  // namespace engine
