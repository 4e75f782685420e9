/*
 * Runs one screen change as a small state machine: OUT exits the old screen, IN shows the new one,
 * and NULL_STAGE is idle. A stage takes a number from _stageSerial when it begins and hands that
 * number to EndStage when its jobs are done. EndStage then moves from OUT to IN, or from IN to
 * idle and the completion. Reset and Cancel raise the serial too, so a late finish from an
 * abandoned stage is ignored.
 */
#include "framework/screens/ScreenTransition.h"

#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenFlow.h"
#include "framework/startup/JobCounter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace BraskEngine {

ScreenTransition::~ScreenTransition() = default;

// Idle answers null even though _screenIn may still refer to the screen shown last.
ScreenBase* ScreenTransition::_pCurrentScreen() const {
    switch (_currStage) {
        case EStage::OUT: return _screenOut.Get();
        case EStage::IN: return _screenIn.Get();
        case EStage::NULL_STAGE: break;
    }
    return nullptr;
}

// Exits no screen and drops the old completion without calling it. Raising the serial disarms
// callbacks still held by screens: if stage 4 was running, its EndStage(4) now meets 5 and
// returns.
void ScreenTransition::Reset() {
    _screenFlow = ScreenFlowHandle();
    _screenOut.Reset();
    _screenIn.Reset();
    _keepLayers.clear();
    _onComplete = {};
    _currStage = EStage::NULL_STAGE;
    _currJobs.reset();
    ++_stageSerial;
}

void ScreenTransition::Init(ScreenFlow* screenFlow, ScreenBase* screenIn, Action onComplete) {
    Reset();
    _screenFlow = ScreenFlowHandle(screenFlow);
    _screenIn = screenIn;
    _onComplete = std::move(onComplete);
    BeginInStage();
}

// With a null screenOut the transition stays idle and onComplete is not called. The flow is read
// from the outgoing screen, so that screen must still belong to it at this point. Both screens are
// set before RefreshKeepLayers, which compares their layers.
void ScreenTransition::Init(ScreenBase* screenOut, ScreenBase* screenIn, Action onComplete) {
    Reset();
    if (screenOut == nullptr) {
        engine::Log::Error(std::string(LOG_TAG) + "Null screenOut");
        return;
    }
    _screenIn = screenIn;
    _screenFlow = ScreenFlowHandle(screenOut->_pScreenFlow());
    _screenOut = screenOut;
    RefreshKeepLayers();
    _onComplete = std::move(onComplete);
    BeginOutStage();
}

// Keeps the layers found in both lists: outgoing A, B, C and incoming B, D leave B. If a screen or
// a list is missing nothing is kept, so the outgoing layers exit.
void ScreenTransition::RefreshKeepLayers() {
    _keepLayers.clear();
    ScreenBase* screenIn = _screenIn.Get();
    ScreenBase* screenOut = _screenOut.Get();
    if (screenIn == nullptr || screenOut == nullptr) return;
    const ScreenBase::LayerList* outLayers = screenOut->_pLayers();
    const ScreenBase::LayerList* inLayers = screenIn->_pLayers();
    if (outLayers == nullptr || inLayers == nullptr) return;
    for (const engine::Ref<ScreenBase>& layer : *outLayers) {
        if (layer && std::find(inLayers->begin(), inLayers->end(), layer) != inLayers->end()) {
            _keepLayers.push_back(layer);
        }
    }
}

bool ScreenTransition::IsKept(const ScreenBase& screen) const {
    return std::find(_keepLayers.begin(), _keepLayers.end(), &screen) != _keepLayers.end();
}

void ScreenTransition::ExitScreen(ScreenBase& screen) {
    // A layer that another flow holds stays up there.
    if (screen.IsShownInOtherFlow(_screenFlow.Get())) return;
    screen.ExitScreen(true, false);
}

// An outgoing screen that is already gone skips straight to IN, so the change still reaches its
// completion.
void ScreenTransition::BeginOutStage() {
    ScreenBase* screenOut = _screenOut.Get();
    if (screenOut == nullptr) {
        _currStage = EStage::NULL_STAGE;
        _currJobs.reset();
        BeginInStage();
        return;
    }
    _currStage = EStage::OUT;
    const uint64_t stage = ++_stageSerial;
    const std::weak_ptr<const char> life = _life;
    const auto jobs = std::make_shared<JobCounter>(Action([this, life, stage] {
        if (!life.expired()) EndStage(stage);
    }));
    // Stored before any screen exits, because a screen that blocks the next one from within its
    // exit finds the counter through _currJobs.
    _currJobs = jobs;
    // A job of the stage's own, held until all exits have been started. Without it, a first screen
    // that begins and ends its job at once could end the stage before the layers exit.
    jobs->BeginJob();
    ExitScreen(*screenOut);
    if (const ScreenBase::LayerList* layers = screenOut->_pLayers()) {
        // Walks a copy, so that an exit callback that changes the layer list cannot upset the
        // loop.
        const ScreenBase::LayerList exiting = *layers;
        for (const engine::Ref<ScreenBase>& held : exiting) {
            if (ScreenBase* layer = held.Get(); layer != nullptr && !IsKept(*layer)) ExitScreen(*layer);
        }
    }
    // If no screen holds a job by now, the IN stage starts inside this call; the local pointer
    // keeps the counter alive when EndStage resets _currJobs.
    jobs->EndJob();
}

void ScreenTransition::BeginInStage() {
    _currStage = EStage::IN;
    const uint64_t stage = ++_stageSerial;
    ScreenBase* screenIn = _screenIn.Get();
    // Changing to no screen is allowed: the stage ends at once and the completion still runs.
    if (screenIn == nullptr) {
        EndStage(stage);
        return;
    }
    const std::weak_ptr<const char> life = _life;
    std::shared_ptr<JobCounter> jobs = screenIn->ForEachLayerAsync(
        true, [this](ScreenBase& screen, const Action& done) { screen.ShowScreen(_screenFlow.Get(), true, done); },
        Action([this, life, stage] {
            if (!life.expired()) EndStage(stage);
        }),
        // A layer another flow holds would refuse its show and hold this stage for ever.
        [this](ScreenBase& layer) { return !IsKept(layer) && !layer.IsShownInOtherFlow(_screenFlow.Get()); });
    // When every show completed during the call the stage has ended already, and a change started from
    // its completion keeps its own stage and jobs.
    if (jobs && stage == _stageSerial) _currJobs = std::move(jobs);
}

void ScreenTransition::EndStage(uint64_t stage) {
    if (stage != _stageSerial) return;
    const EStage ended = _currStage;
    // Idle is set before the next step, so a completion that starts another change finds no stage
    // running.
    _currStage = EStage::NULL_STAGE;
    _currJobs.reset();
    if (ended == EStage::OUT) {
        BeginInStage();
        return;
    }
    // Moved to a local because the completion may call Init, which replaces _onComplete while the
    // old one is still running.
    const Action onComplete = std::move(_onComplete);
    _onComplete = {};
    if (onComplete) onComplete();
}

void ScreenTransition::Modify(ScreenBase* screenIn, Action onComplete) {
    if (_currStage != EStage::OUT) {
        engine::Log::Error(std::string(LOG_TAG) + "Can only modify transition in OUT stage!");
        return;
    }
    Modify(screenIn);
    _onComplete = std::move(onComplete);
}

void ScreenTransition::Modify(ScreenBase* screenIn) {
    if (_currStage != EStage::OUT) {
        engine::Log::Error(std::string(LOG_TAG) + "Can only modify transition in OUT stage!");
        return;
    }
    _screenIn = screenIn;
    // Copied before RefreshKeepLayers clears the list. Layers kept for the earlier incoming screen
    // have not exited yet: if A and B were kept and the new screen shares only B, A exits here.
    const std::vector<engine::Ref<ScreenBase>> previouslyKept = _keepLayers;
    RefreshKeepLayers();
    for (const engine::Ref<ScreenBase>& held : previouslyKept) {
        if (ScreenBase* layer = held.Get(); layer != nullptr && !IsKept(*layer)) ExitScreen(*layer);
    }
}

void ScreenTransition::Modify(Action onComplete) { _onComplete = std::move(onComplete); }

void ScreenTransition::Cancel() {
    if (_currStage != EStage::IN) {
        engine::Log::Error(std::string(LOG_TAG) + "Can only cancel transition in IN stage!");
        return;
    }
    // Only screens this flow shows are cancelled: a layer another flow holds stays up there.
    const ScreenFlow* flow = _screenFlow.Get();
    // Gathered before anything exits, because an exit callback may start a change that replaces
    // _screenIn and _keepLayers.
    ScreenBase::LayerList cancelled;
    if (ScreenBase* screenIn = _screenIn.Get()) {
        cancelled.emplace_back(screenIn);
        if (const ScreenBase::LayerList* layers = screenIn->_pLayers()) {
            for (const engine::Ref<ScreenBase>& held : *layers) {
                if (ScreenBase* layer = held.Get(); layer != nullptr && !IsKept(*layer)) cancelled.push_back(held);
            }
        }
    }
    // The stage ends before any screen exits, so that a change started from an exit callback begins
    // from idle and is not overwritten.
    _onComplete = {};
    _currStage = EStage::NULL_STAGE;
    _currJobs.reset();
    ++_stageSerial;
    for (const engine::Ref<ScreenBase>& held : cancelled) {
        if (ScreenBase* screen = held.Get(); screen != nullptr && !screen->IsShownInOtherFlow(flow)) {
            screen->CancelShowScreen();
        }
    }
}

std::shared_ptr<JobCounter> ScreenTransition::OutStageJobs() const {
    if (_currStage == EStage::OUT && _currJobs) return _currJobs;
    engine::Log::Error(std::string(LOG_TAG) + "Unexpected stage: " + std::string(engine::EnumName(_currStage)));
    return nullptr;
}

// Each begin needs its own end: after two begins, one end still leaves the IN stage waiting.
// Outside OUT the call only logs the error.
void ScreenTransition::BeginBlockNextScreenJob() {
    if (const std::shared_ptr<JobCounter> jobs = OutStageJobs()) jobs->BeginJob();
}

void ScreenTransition::EndBlockNextScreenJob() {
    // The stage may end inside the call, which drops the transition's hold on the counter.
    if (const std::shared_ptr<JobCounter> jobs = OutStageJobs()) jobs->EndJob();
}

}  // namespace BraskEngine
