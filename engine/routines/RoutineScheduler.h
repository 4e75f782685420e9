#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Component;

// Identifies a started routine; empty when the routine could not start.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineScheduler;
    struct Entry;
    explicit RoutineHandle(std::weak_ptr<Entry> entry) : _entry(std::move(entry)) {}
    std::weak_ptr<Entry> _entry;
};

// Runs the routines and the named timed calls of one engine instance. Routines resume in the order
// they were started; timed calls run in the order they fall due.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    // Ends every routine of the component for good.
    void StopAll(const Component& owner);

    // Phase after the per-frame steps: next-frame, timed, condition and operation waits, then due calls.
    void ResumeFrameWaits();
    // End-of-frame phase.
    void ResumeEndOfFrame();

    void Invoke(Component& owner, std::string_view method, float delay, float repeatRate);
    void CancelInvoke(const Component& owner);
    void CancelInvoke(const Component& owner, std::string_view method);
    bool IsInvoking(const Component& owner, std::string_view method) const;

    size_t RunningCount() const;

private:
    struct Timed {
        Ref<Component> owner;
        std::string method;
        double due;
        float repeatRate;
        uint64_t order;
        bool cancelled = false;
    };

    void Resume(RoutineHandle::Entry& entry);
    bool IsDue(const RoutineHandle::Entry& entry, bool endOfFrame) const;
    void Finish(RoutineHandle::Entry& entry);
    void Sweep();
    void RunDueInvokes();

    const Clock& _clock;
    std::vector<std::shared_ptr<RoutineHandle::Entry>> _entries;
    std::vector<Timed> _timed;
    uint64_t _timedOrder = 0;
    bool _inEndOfFrame = false;
};

}  // namespace engine
