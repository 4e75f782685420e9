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
template <class... Args>
class Event {
public:
    using Callback = Delegate<void(Args...)>;

    void Subscribe(Callback callback) {
        if (callback) _callbacks.push_back(std::move(callback));
    }

    // Removes the last subscription equal to `callback`; answers whether one was found.
    bool Unsubscribe(const Callback& callback) {
        const auto found = std::find(_callbacks.rbegin(), _callbacks.rend(), callback);
        if (found == _callbacks.rend()) return false;
        _callbacks.erase(std::next(found).base());
        return true;
    }

    void Raise(Args... args) const {
        const std::vector<Callback> snapshot = _callbacks;
        for (const auto& callback : snapshot) callback(args...);
    }

    // One-shot use: takes the subscribers out (clearing the list) before calling them.
    void RaiseOnce(Args... args) {
        const std::vector<Callback> taken = std::move(_callbacks);
        _callbacks.clear();
        for (const auto& callback : taken) callback(args...);
    }

    bool Contains(const Callback& callback) const {
        return std::find(_callbacks.begin(), _callbacks.end(), callback) != _callbacks.end();
    }

    void Clear() { _callbacks.clear(); }
    bool Empty() const { return _callbacks.empty(); }
    size_t Count() const { return _callbacks.size(); }

private:
    std::vector<Callback> _callbacks;
};

}  // namespace engine
