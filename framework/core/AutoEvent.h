#pragma once

#include "engine/core/Event.h"

namespace BraskEngine {

// An event with persistent subscribers, called at every raise, and one-shot subscribers, called at the
// next raise only. One class for every argument count (none up to four). A raise calls the persistent
// subscribers first, then takes the one-shot list (so that one added meanwhile is called in the same
// raise, and one that subscribes itself again is called at the following raise) and calls it.
//   AutoEvent<int> _onScore;
//   _onScore._pOnNextEvent().Subscribe({this, &Banner::ShowFirstScore});
//   _onScore.OnEvent(120);
template <class... Args>
class AutoEvent {
    static_assert(sizeof...(Args) <= 4, "an auto event passes four arguments at most");

public:
    engine::Event<Args...>& _pOnEvent() { return _onEvent; }
    engine::Event<Args...>& _pOnNextEvent() { return _onNextEvent; }

    void OnEvent(Args... args) {
        _onEvent.Raise(args...);
        if (!_onNextEvent.Empty()) _onNextEvent.RaiseOnce(args...);
    }

private:
    engine::Event<Args...> _onEvent;
    engine::Event<Args...> _onNextEvent;
};

}  // namespace BraskEngine
