#pragma once

#include "engine/core/Delegate.h"

namespace engine {
class Component;
}

// The delayed-call members of Extensions. Invoke, InvokeRepeating and CancelInvoke go through the engine's
// named timed calls on game time: the callback must be a method registered with the component's type
// (Describe's .Method), found by the delegate of it; anything else is logged as an error and not scheduled.
// Invoke_AfterFrames and Invoke_TimeScaleIndependent are routines on the component: their first step runs
// inside the call, and they end without calling back when the component's object is deactivated or
// destroyed. CancelInvoke cancels only the named timed calls.
//   Extensions::Invoke(*this, {this, &Popup::Close}, 0.5f);
//   Extensions::Invoke_AfterFrames(*this, {this, [this] { Refresh(); }}, 2);
namespace BraskEngine::Extensions {

using DInvokedFunction = engine::Delegate<void()>;

// The callback's method, `delay` seconds of game time from now.
void Invoke(engine::Component& component, const DInvokedFunction& callback, float delay);
// The callback after `time` seconds of real time (unaffected by the time scale), on the first frame that
// sees the time passed; at once when `time` is 0 or less.
void Invoke_TimeScaleIndependent(engine::Component& component, const DInvokedFunction& callback, float time);
// The callback once the frame counter has moved on by `frames`: at once for 0 or less, during the next
// frame for 1.
void Invoke_AfterFrames(engine::Component& component, const DInvokedFunction& callback, int frames);
// The callback's method after `time` seconds of game time, then every `repeatRate` seconds.
void InvokeRepeating(engine::Component& component, const DInvokedFunction& callback, float time, float repeatRate);
void InvokeRepeating(engine::Component& component, const DInvokedFunction& callback, float interval);
// Cancels the pending named timed calls of the callback's method on the component.
void CancelInvoke(engine::Component& component, const DInvokedFunction& callback);

}  // namespace BraskEngine::Extensions
