#pragma once

#include "engine/core/Event.h"

#include <utility>

namespace BraskEngine {

// The subscription side of a static event whose raising component is made on demand: subscribing first
// makes sure the component exists; unsubscribing makes nothing.
//   static InstanceSubscription _pOnAppOpen() { return {_onAppOpen, &EnsureInstance}; }
class InstanceSubscription {
public:
    using DEnsureInstance = void (*)();

    InstanceSubscription(engine::Event<>& event, DEnsureInstance ensureInstance)
        : _event(event), _ensureInstance(ensureInstance) {}

    void Subscribe(engine::Event<>::Callback callback) {
        _ensureInstance();
        _event.Subscribe(std::move(callback));
    }
    // Removes the last equal subscription.
    void Unsubscribe(const engine::Event<>::Callback& callback) { _event.Unsubscribe(callback); }

private:
    engine::Event<>& _event;
    DEnsureInstance _ensureInstance;
};

}  // namespace BraskEngine
