/*
 * Delays callbacks on a component in two ways. The named calls translate the delegate into the
 * name of a registered method and hand that to the component's own timer functions, while the
 * frame and real-time variants start a coroutine that polls a clock once per frame. CancelInvoke
 * uses the same name lookup as the scheduling calls, which is how it finds what they started.
 */
#include "utilities/extensions/DelayedCalls.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/runtime/Time.h"

#include <string>

namespace BraskEngine::Extensions {

namespace {

// The name of the registered method the callback calls, or null (logged).
const std::string* MethodNameOf(const engine::Component& component, const DInvokedFunction& callback,
                                const char* operation) {
    // The lookup goes by the delegate's function key, so a callback built anew from the same
    // registered method finds the same entry.
    const engine::MethodInfo* method = component.GetType().FindMethod(callback.FunctionKey());
    if (method == nullptr) {
        engine::Log::Error(std::string("[Extensions] ") + operation + ": the callback is no method registered with " +
                           component.GetType().Name());
        return nullptr;
    }
    return &method->name;
}

// Its parameters are copied into the routine, which holds no reference to the caller.
engine::Routine Invoke_TimeScaleIndependent(float time, DInvokedFunction callback) {
    // Kept in double, so adding the float delay does not round a large running time to float
    // steps.
    const double start = engine::Time::RealtimeSinceStartup();
    while (engine::Time::RealtimeSinceStartup() < start + time) co_await engine::NextFrame{};
    callback();
}

engine::Routine Invoke_AfterFrames(int frames, DInvokedFunction callback) {
    // The sum below is done in 64 bits. Started on frame 100 with frames 2, it waits through 100
    // and 101 and calls back on 102.
    const int64_t start = engine::Time::FrameCount();
    while (engine::Time::FrameCount() < start + frames) co_await engine::NextFrame{};
    callback();
}

}  // namespace

void Invoke(engine::Component& component, const DInvokedFunction& callback, float delay) {
    if (const std::string* name = MethodNameOf(component, callback, "Invoke")) component.Invoke(*name, delay);
}

void Invoke_TimeScaleIndependent(engine::Component& component, const DInvokedFunction& callback, float time) {
    // Refuses a callback that tests false only while IsAlive() is true; one that tests false and
    // is not alive goes on to the routine.
    if (!callback && callback.IsAlive()) {
        throw engine::NullReferenceError("[Extensions] Invoke_TimeScaleIndependent needs a callback");
    }
    // The argument order picks the coroutine above rather than this function, whose first
    // parameter is the component.
    component.StartRoutine(Invoke_TimeScaleIndependent(time, callback));
}

void Invoke_AfterFrames(engine::Component& component, const DInvokedFunction& callback, int frames) {
    if (!callback && callback.IsAlive())
        throw engine::NullReferenceError("[Extensions] Invoke_AfterFrames needs a callback");
    component.StartRoutine(Invoke_AfterFrames(frames, callback));
}

void InvokeRepeating(engine::Component& component, const DInvokedFunction& callback, float time, float repeatRate) {
    if (const std::string* name = MethodNameOf(component, callback, "InvokeRepeating")) {
        component.InvokeRepeating(*name, time, repeatRate);
    }
}

// The first call also waits one interval: with 2 the calls are due at 2, 4, 6 seconds.
void InvokeRepeating(engine::Component& component, const DInvokedFunction& callback, float interval) {
    InvokeRepeating(component, callback, interval, interval);
}

void CancelInvoke(engine::Component& component, const DInvokedFunction& callback) {
    if (const std::string* name = MethodNameOf(component, callback, "CancelInvoke")) component.CancelInvoke(*name);
}

}  // namespace BraskEngine::Extensions
