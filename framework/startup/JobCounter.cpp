/*
 * Brackets overlapping work with one count, so that only the outermost begin and end run the
 * actions.
 */
#include "framework/startup/JobCounter.h"

#include <utility>

namespace BraskEngine {

JobCounter::JobCounter(Action onEnd) : _onEnd(std::move(onEnd)) {}

JobCounter::JobCounter(Action onBegin, Action onEnd) : _onBegin(std::move(onBegin)), _onEnd(std::move(onEnd)) {}

void JobCounter::BeginJob(Action onEnd) {
    if (_count == 0) {
        _onNextEnd.Clear();
        if (_onBegin) _onBegin();
    }
    _onNextEnd.Subscribe(std::move(onEnd));
    // Raised after _onBegin has returned, so _onBegin itself still reads _pHasJobs() as false.
    ++_count;
}

void JobCounter::EndJob() {
    if (_count <= 0) return;
    --_count;
    if (_count != 0) return;
    _onNextEnd.RaiseOnce();
    if (_onEnd) _onEnd();
}

}  // namespace BraskEngine
