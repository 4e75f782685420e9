/*
 * Runs one stack of screens: each change goes through ChangeScreen, which hands the incoming and
 * outgoing screens to the single transition and stores the new current screen only in that
 * transition's completion. While a transition runs, _currentScreen is therefore empty and callers
 * are answered from the transition instead. A later request can cancel or redirect a running
 * change, and the replaced change's completion is then dropped, callback included. The handle at
 * the top lets a screen keep a pointer to its flow and test, before using it, that the flow still
 * exists and is in the same use.
 */
#include "framework/screens/ScreenFlow.h"

#include "framework/screens/ScreenBase.h"
#include "framework/services/DebugGui.h"

#include "engine/core/Log.h"

#include <string>
#include <utility>

namespace BraskEngine {

// ---- ScreenFlowHandle --------------------------------------------------------------------------

ScreenFlowHandle::ScreenFlowHandle(ScreenFlow* flow) : _flow(flow) {
    if (flow == nullptr) return;
    _life = flow->LifeToken();
    _use = flow->_pUse();
}

// The weak life token is tested before the raw pointer is handed out, since the pointer alone
// can't tell that the flow was destroyed.
ScreenFlow* ScreenFlowHandle::Get() const { return _flow != nullptr && !_life.expired() ? _flow : nullptr; }

// The use count must also match: a hold taken at use 0 yields null once EndUse has moved the flow
// to 1, though the flow itself still lives.
ScreenFlow* ScreenFlowHandle::GetInSameUse() const {
    ScreenFlow* flow = Get();
    return flow != nullptr && flow->_pUse() == _use ? flow : nullptr;
}

// ---- ScreenFlow --------------------------------------------------------------------------------

ScreenFlow::ScreenFlow() { Reset(); }

ScreenFlow::~ScreenFlow() = default;

ScreenBase* ScreenFlow::_pCurrentScreen() const {
    return _pIsTransitioning() ? _screenTransition._pCurrentScreen() : _currentScreen.Get();
}

bool ScreenFlow::ShowScreen(ScreenBase* nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                            Action onComplete) {
    if (nextScreen == nullptr) {
        engine::Log::Error(std::string(LOG_TAG) + "Null nextScreen");
        return false;
    }
    if (IsRefused(*nextScreen)) return false;
    // Clearing wins over adding: with both flags true the screen being left isn't pushed, so the
    // history ends up empty.
    ChangeScreen(doClearHistory, doAddCurrentScreenToHistory && !doClearHistory, nextScreen, std::move(onComplete));
    return true;
}

bool ScreenFlow::IsRefused(const ScreenBase& nextScreen) const {
    // The screen would refuse the show and this flow would wait in its IN stage for ever.
    if (!nextScreen.IsShownInOtherFlow(this)) return false;
    engine::Log::Error("ShowScreen: '" + nextScreen.GetName() +
                       "' already has a different screen flow set, ie already shown in a different flow!");
    return true;
}

void ScreenFlow::ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, Action onComplete) {
    ChangeScreen(doClearHistory, doAddCurrentScreenToHistory && !doClearHistory, nullptr, std::move(onComplete));
}

void ScreenFlow::ShowPreviousScreen(Action onComplete) {
    // _currentScreen is empty during a transition and after a change to no screen, so going back
    // then changes nothing, even with entries in the history, and only runs the callback.
    if (!_currentScreen || _screenHistory.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // A copy, because pop_back destroys the entry that back() refers to.
    const engine::Ref<ScreenBase> previous = _screenHistory.back();
    // Tested before the pop, so a refused screen keeps its place in the history.
    if (previous && IsRefused(*previous)) return;
    _screenHistory.pop_back();
    if (!previous) {
        engine::Log::Error(std::string(LOG_TAG) + "Null prevScreen");
        return;
    }
    // Nothing is added on the way back: with history [A, B] and C current, B becomes current and
    // the history is [A].
    ChangeScreen(false, false, previous.Get(), std::move(onComplete));
}

void ScreenFlow::End(Action onComplete) {
    // The end event is raised from the completion, so a request that replaces this change before
    // it completes also drops the event.
    ChangeScreen(false, true, nullptr, Action([this, onComplete = std::move(onComplete)] {
                     _onEnd.Raise();
                     if (onComplete) onComplete();
                 }));
}

// Example: A is current and B is requested, so A is pushed and starts its exit. If C is requested
// during that exit, Modify swaps the target and the history stays [A]; doAdd has no effect there,
// as A was dealt with when the change began. If C comes while B is entering, B is cancelled and,
// with _currentScreen still empty, C starts without an outgoing screen; B never enters the
// history.
void ScreenFlow::ChangeScreen(bool doClearHistory, bool doAdd, ScreenBase* nextScreen, Action onComplete) {
    if (doClearHistory) _screenHistory.clear();
    const engine::Ref<ScreenBase> next(nextScreen);
    Action completion([this, next, onComplete = std::move(onComplete)] {
        // Stored before the event and the callback, so that both find the new screen in place and
        // may start a further change from it.
        _currentScreen = next;
        _onScreenChanged.Raise();
        if (onComplete) onComplete();
    });
    // The stage is read again after a cancel: the cancelled screens' exit callbacks may have started a
    // change of their own, which this one then follows like any other.
    for (bool settled = false; !settled;) {
        switch (_screenTransition._pCurrentStage()) {
            case ScreenTransition::EStage::IN:
                // The incoming screen exits at once; the cancelled change's completion never runs.
                _screenTransition.Cancel();
                break;
            case ScreenTransition::EStage::OUT:
                // The outgoing screen's exit goes on towards the new screen; the earlier completion is dropped.
                _screenTransition.Modify(nextScreen, std::move(completion));
                return;
            case ScreenTransition::EStage::NULL_STAGE: settled = true; break;
        }
    }
    if (!_currentScreen) {
        _screenTransition.Init(this, nextScreen, std::move(completion));
        return;
    }
    if (doAdd) _screenHistory.push_back(_currentScreen);
    ScreenBase* outgoing = _currentScreen.Get();
    // Emptied before Init, so that a completion running inside Init could not have its new current
    // screen wiped afterwards.
    _currentScreen.Reset();
    _screenTransition.Init(outgoing, nextScreen, std::move(completion));
}

// Subscribers to _onScreenChanged and the use count are kept.
void ScreenFlow::Reset() {
    _onEnd.Clear();
    _currentScreen.Reset();
    _screenHistory.clear();
    _screenTransition.Reset();
}

void ScreenFlow::DebugRender(int leftX, int topY, int columnWidth, int lineHeight) const {
    (void)topY;
    const auto nameOf = [](const ScreenBase* screen) { return screen != nullptr ? screen->GetName() : std::string(); };
    const auto box = [leftX, columnWidth, lineHeight](int y, const std::string& text) {
        DebugGui::Box({static_cast<float>(leftX), static_cast<float>(y), static_cast<float>(columnWidth),
                       static_cast<float>(lineHeight)},
                      text);
    };
    if (_pIsTransitioning()) {
        box(lineHeight / 2, nameOf(_screenTransition._pScreenIn()));
        box(lineHeight / 2 + lineHeight, nameOf(_screenTransition._pScreenOut()));
    } else {
        box(lineHeight, nameOf(_currentScreen.Get()));
    }
    // With a lineHeight of 20 the transition's boxes sit at 10 and 30, or the current screen's at
    // 20, and the history starts at 60.
    int y = 3 * lineHeight;
    for (auto entry = _screenHistory.rbegin(); entry != _screenHistory.rend(); ++entry, y += lineHeight) {
        box(y, *entry ? (*entry)->GetName() : std::string("null"));
    }
}

}  // namespace BraskEngine
