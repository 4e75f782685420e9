/*
 * Runs coroutines and delayed method calls on the engine's main loop, at two points of each frame.
 * Start runs a routine up to its first wait; the onWait callback stamps that wait with the frame
 * and a deadline, and the two Resume phases later ask IsDue and continue what is ready. Steps run
 * game code that may start or stop routines, so stopping only marks an entry finished or drops its
 * coroutine, and Sweep alone removes entries between phases. Timed calls keep their own list and
 * run after the frame waits.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/runtime/Clock.h"

#include <algorithm>

namespace engine {

// Owned by the scheduler's list, while handles hold it weakly. The coroutine's promise keeps a
// pointer to `state`, so an entry must stay at one heap address for as long as `root` lives.
struct RoutineHandle::Entry {
    Ref<Component> owner;
    // Only compared, never dereferenced, so StopAll can still match it once the Ref reads empty.
    const Component* ownerAddress = nullptr;
    std::string where;
    Routine root;
    RoutineState state;
    // True while a step of this coroutine is on the call stack; its frame must not be destroyed
    // then.
    bool running = false;
    bool finished = false;
};

// False as well for an empty handle and for an entry that has been swept, because the weak pointer
// no longer locks.
bool RoutineHandle::IsRunning() const {
    const auto entry = _entry.lock();
    return entry && !entry->finished;
}

RoutineScheduler::RoutineScheduler(const Clock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    // Marks all of them before the list goes, so that code run while one coroutine is destroyed
    // sees the others as ended too.
    for (const auto& entry : _entries) entry->finished = true;
    _entries.clear();
}

// The first step runs inside this call, so a short routine may have finished before the caller
// gets its handle.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.GetGameObject().IsActiveInHierarchy()) {
        Log::Error("[Routine] Cannot start a routine on '" + owner.ToString() + "': its object is inactive");
        return {};
    }
    auto entry = std::make_shared<RoutineHandle::Entry>();
    entry->owner = &owner;
    entry->ownerAddress = &owner;
    entry->where = owner.ToString() + " (routine)";
    entry->root = std::move(routine);
    // The promise must know its state before the first resume, since the coroutine reports its
    // waits and errors through it.
    entry->root.GetHandle().promise().state = &entry->state;
    entry->state.current = entry->root.GetHandle();
    // Turns a relative wait into a deadline: WaitSeconds of 2 begun at Time 10.5 gives waitUntil
    // 12.5. Real seconds use the real-time clock instead, so the time scale does not stretch them.
    entry->state.onWait = [this](RoutineState& state) {
        state.waitFrame = _clock.FrameCount();
        state.waitAtEndOfFrame = _inEndOfFrame;
        if (const auto* seconds = std::get_if<WaitSeconds>(&state.wait)) {
            state.waitUntil = _clock.Time() + seconds->seconds;
        } else if (const auto* real = std::get_if<WaitRealSeconds>(&state.wait)) {
            state.waitUntil = _clock.RealtimeSinceStartup() + real->seconds;
        }
    };
    // Listed before its first step, so that StopAll called from within that step finds it.
    _entries.push_back(entry);
    Resume(*entry);
    return RoutineHandle(entry);
}

void RoutineScheduler::Resume(RoutineHandle::Entry& entry) {
    entry.running = true;
    CallGuarded([&entry] { entry.state.current.resume(); }, [&entry] { return entry.where; });
    // Cleared before any Finish below, which would otherwise only mark the entry and keep the
    // coroutine.
    entry.running = false;
    if (entry.state.failed) {
        try {
            // Rethrown only to read the message of the stored exception; the routine then ends and
            // others go on.
            std::rethrow_exception(entry.state.error);
        } catch (const std::exception& error) {
            Log::Exception(error.what(), entry.where);
        } catch (...) {
            Log::Exception("Unknown exception", entry.where);
        }
        Finish(entry);
    } else if (entry.root.IsDone() || entry.finished) {
        // `finished` is already set when the step stopped its own routine; this second Finish
        // destroys the coroutine.
        Finish(entry);
    }
}

// Destroying a coroutine that is still executing is undefined behaviour, so a running one is
// marked and left to Resume.
void RoutineScheduler::Finish(RoutineHandle::Entry& entry) {
    if (entry.running) {
        entry.finished = true;  // destroyed once its current step has suspended
        return;
    }
    entry.finished = true;
    entry.root = Routine();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (const auto entry = handle._entry.lock()) Finish(*entry);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (const auto& entry : _entries) {
        if (entry->ownerAddress == &owner && !entry->finished) Finish(*entry);
    }
}

// Tells whether a wait is over in the given phase; it changes nothing, but may call a WaitUntil
// condition, which is game code.
bool RoutineScheduler::IsDue(const RoutineHandle::Entry& entry, bool endOfFrame) const {
    const RoutineState& state = entry.state;
    if (std::holds_alternative<EndOfFrame>(state.wait)) {
        if (!endOfFrame) return false;
        // A wait begun earlier in frame 7 ends in that frame's end phase; one begun during the end
        // phase of frame 7 ends in frame 8.
        return state.waitAtEndOfFrame ? _clock.FrameCount() > state.waitFrame : _clock.FrameCount() >= state.waitFrame;
    }
    // Other waits last at least until the next frame: WaitSeconds of 0 begun in frame 7 resumes in
    // frame 8 at the earliest.
    if (endOfFrame || _clock.FrameCount() <= state.waitFrame) return false;
    return std::visit(
        [this, &state](const auto& wait) -> bool {
            using W = std::decay_t<decltype(wait)>;
            if constexpr (std::is_same_v<W, NextFrame>) {
                return true;
            } else if constexpr (std::is_same_v<W, WaitSeconds>) {
                return _clock.Time() >= state.waitUntil;
            } else if constexpr (std::is_same_v<W, WaitRealSeconds>) {
                return _clock.RealtimeSinceStartup() >= state.waitUntil;
            } else if constexpr (std::is_same_v<W, WaitUntil>) {
                // A missing condition, like a missing operation below, counts as fulfilled, so the
                // routine does not hang.
                return !wait.done || wait.done();
            } else if constexpr (std::is_same_v<W, detail::WaitForOperation>) {
                return !wait.operation || wait.operation->IsDone();
            } else {
                return false;
            }
        },
        state.wait);
}

void RoutineScheduler::ResumeFrameWaits() {
    // Routines started during the loop are appended beyond this count; Start has already run their
    // first step.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, because a step that starts a routine may reallocate the list.
        const std::shared_ptr<RoutineHandle::Entry> entry = _entries[i];
        if (entry->finished || !entry->owner) continue;
        // Stays false if the condition throws, so the routine keeps waiting.
        bool due = false;
        CallGuarded([&] { due = IsDue(*entry, false); }, [&entry] { return entry->where; });
        if (due) Resume(*entry);
    }
    RunDueInvokes();
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Read by onWait, to tell waits begun in this phase from those begun earlier in the frame.
    _inEndOfFrame = true;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineHandle::Entry> entry = _entries[i];
        // Needs no guard around IsDue: with endOfFrame true it returns before reaching a game
        // condition.
        if (!entry->finished && entry->owner && IsDue(*entry, true)) Resume(*entry);
    }
    _inEndOfFrame = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    for (const auto& entry : _entries) {
        if (!entry->finished && !entry->owner) entry->finished = true;  // owner destroyed
        if (entry->finished && !entry->running) entry->root = Routine();
    }
    // Erasing keeps the remaining order, and with it the order in which routines resume.
    std::erase_if(_entries, [](const std::shared_ptr<RoutineHandle::Entry>& e) { return e->finished && !e->running; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->finished; }));
}

// ---- Named timed calls -----------------------------------------------------------------------

void RoutineScheduler::Invoke(Component& owner, std::string_view method, float delay, float repeatRate) {
    // Checked now, so a wrong name is reported by the call that used it and not when the delay
    // ends.
    if (owner.GetType().FindMethod(method) == nullptr) {
        Log::Error("Trying to invoke method " + owner.GetType().Name() + "." + std::string(method) +
                   " which is not registered");
        return;
    }
    // A negative delay counts as zero, and even then the call waits for the next RunDueInvokes. A
    // repeatRate of zero or less means a single call.
    _timed.push_back(
        Timed{&owner, std::string(method), _clock.Time() + std::max(0.0f, delay), repeatRate, _timedOrder++});
}

void RoutineScheduler::CancelInvoke(const Component& owner) {
    for (Timed& timed : _timed) {
        // Only marked, because removal would shift the indexes RunDueInvokes works with; it erases
        // marked calls at its end.
        if (timed.owner.Get() == &owner) timed.cancelled = true;
    }
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view method) {
    for (Timed& timed : _timed) {
        if (timed.owner.Get() == &owner && timed.method == method) timed.cancelled = true;
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(_timed.begin(), _timed.end(), [&](const Timed& timed) {
        return !timed.cancelled && timed.owner.Get() == &owner && timed.method == method;
    });
}

// Runs each due call at most once per pass. A call due at 2.0 with rate 0.5, met at time 3.1, runs
// once and moves to 2.5, so it catches up one call per frame.
void RoutineScheduler::RunDueInvokes() {
    std::vector<size_t> due;
    for (size_t i = 0; i < _timed.size(); ++i) {
        if (!_timed[i].cancelled && _timed[i].owner && _clock.Time() >= _timed[i].due) due.push_back(i);
    }
    // Equal due times fall back to the order of the Invoke calls.
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return _timed[a].due != _timed[b].due ? _timed[a].due < _timed[b].due : _timed[a].order < _timed[b].order;
    });
    // Copies, rescheduled before any of them runs: a called method may grow _timed through Invoke,
    // and its CancelInvoke must reach the next repetition.
    std::vector<Timed> calls;
    for (size_t index : due) {
        Timed& timed = _timed[index];
        calls.push_back(timed);
        if (timed.repeatRate > 0) {
            timed.due += timed.repeatRate;
        } else {
            timed.cancelled = true;
        }
    }
    for (const Timed& call : calls) {
        Component* owner = call.owner.Get();
        // An earlier call of this batch may have destroyed the owner.
        if (owner == nullptr) continue;
        CallGuarded([&] { owner->GetType().CallMethod(*owner, call.method); },
                    [&] { return owner->ToString() + "." + call.method; });
    }
    std::erase_if(_timed, [](const Timed& timed) { return timed.cancelled || !timed.owner; });
}

}  // namespace engine
