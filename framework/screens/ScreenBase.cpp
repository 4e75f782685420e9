/*
 * Takes a screen from show to exit. ShowScreen ties it to a flow, activates its object and starts
 * the show animations; OnFrame polls them, and the completion methods raise the waiting callbacks.
 * ExitScreen leads back to an inactive object with its flow released. _tweenType holds the
 * direction OnFrame is waiting for. An exit completes in two steps: soft as soon as no blocking
 * animation runs, hard once none runs at all. Layers are further screens shown in the same flow,
 * and navigation goes to the flow the screen was last shown in.
 */
#include "framework/screens/ScreenBase.h"

#include "framework/localisation/BraskNGUILocalize.h"
#include "framework/localisation/LocalisationFacade.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/screens/ScreenFlow.h"
#include "framework/startup/Facades.h"
#include "framework/startup/JobCounter.h"
#include "framework/startup/RunStatics.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace BraskEngine {

engine::Event<ScreenBase&> ScreenBase::_onScreenDepthChanged;
// The comma expression makes the registration run while statics are initialised; the stored true
// carries no information.
const bool ScreenBase::_resetRegistered = (RunStatics::Register(&ScreenBase::ResetStatics), true);

ENGINE_REGISTER_TYPE(ScreenBase)

void ScreenBase::Describe(engine::TypeBuilder<ScreenBase>& type) {
    ENGINE_FIELD(type, _isManualShow);
    ENGINE_FIELD(type, _canvas);
    ENGINE_FIELD(type, _uguiScreenDepth);
    ENGINE_FIELD(type, _isLayer);
    ENGINE_FIELD(type, _isUseSecondaryRootCanvas);
    ENGINE_FIELD(type, _screenSafeRect);
}

void ScreenBase::ResetStatics() { _onScreenDepthChanged.Clear(); }

// ---- Lifecycle ---------------------------------------------------------------------------------

void ScreenBase::OnCreate() {
    // Only a canvas found here takes its sorting order from _uguiScreenDepth. One assigned in the
    // editor keeps its own until _pDepth is given a different depth.
    if (!_canvas) {
        _canvas = GetComponent<engine::Canvas>();
        if (_canvas) _canvas->SetSortingOrder(_uguiScreenDepth);
    }
    _panel = GetComponent<engine::CanvasGroup>();
}

void ScreenBase::InitialiseOnFirstShow() {
    _tweeners.clear();
    for (IScreenTweener* tweener : GetGameObject().GetComponentsInChildren<IScreenTweener>(true)) {
        _tweeners.emplace_back(tweener);
    }
    // Set before the texts and OnInitialise run, so that a ShowScreen called from there does not
    // start the initialisation again.
    _initialised = true;
    for (BraskNGUILocalize* text : GetGameObject().GetComponentsInChildren<BraskNGUILocalize>(true)) {
        text->AssignTextFromKey();
    }
    OnInitialise();
}

void ScreenBase::OnFrame() {
    int running = 0;
    int runningBlocking = 0;
    for (const engine::Ref<IScreenTweener>& held : _tweeners) {
        IScreenTweener* tweener = held.Get();
        // The tweeners were collected at the first show and may have been destroyed since.
        // Skipping them keeps a lost one from holding the screen in its tween.
        if (tweener == nullptr) continue;
        if (_tweenType == ScreenTweenType::TweenIn && tweener->_pIsAutoTweenIn() && tweener->_pIsTweeningIn()) {
            ++running;
        } else if (_tweenType == ScreenTweenType::TweenOut && tweener->_pIsAutoTweenOut() &&
                   tweener->_pIsTweeningOut()) {
            ++running;
            if (tweener->_pIsAutoTweenOutBlocking()) ++runningBlocking;
        }
    }
    if (_tweenType == ScreenTweenType::TweenOut) {
        if (running == 0) {
            EndTweenOut();
        } else if (runningBlocking == 0) {
            // What still runs does not block, so the next screen may start now. With a blocking
            // slide and a non-blocking fade, the soft exit comes when the slide ends and the hard
            // exit when the fade does.
            CheckSoftExit();
        }
    } else if (_tweenType == ScreenTweenType::TweenIn && running == 0) {
        EndTweenIn();
    }
    if (_screenSafeRect) RefreshSafeArea();
}

// ---- Show and exit -----------------------------------------------------------------------------

void ScreenBase::ShowScreen(ScreenFlow* screenFlow, bool isScreenTransition, Action onComplete) {
    (void)isScreenTransition;
    if (!_initialised) InitialiseOnFirstShow();
    // A screen on its way out is shown anew: its exit completes first (so the flow it left is released).
    if (_pIsExiting()) EndTweenOut();
    ScreenFlow* current = _pScreenFlow();
    // A screen belongs to one flow at a time: showing it again in the same flow passes, another
    // flow is refused before any state changes, and onComplete is not run.
    if (current != nullptr && current != screenFlow) {
        engine::Log::Error("ShowScreen: '" + GetName() +
                           "' already has a different screen flow set, ie already shown in a different flow!");
        return;
    }
    _screenFlow = ScreenFlowHandle(screenFlow);
    // Unlike _screenFlow, this handle is not cleared by OnScreenExitComplete, so a screen can
    // still navigate or end its flow while it exits and afterwards.
    _screenFlowForNavigateEndFlow = ScreenFlowHandle(screenFlow);
    GetGameObject().SetActive(true);
    _isVisible = true;

    const bool wasShowing = _isShowing;
    OnShowScreen();
    _isShowing = true;
    _onNextShowComplete.Subscribe(std::move(onComplete));
    // A screen that is already showing does not animate again. Its callback is raised at once,
    // together with those still waiting from the earlier show, and show animations still running
    // are forced to their end.
    if (wasShowing) {
        OnScreenShowComplete();
        return;
    }
    bool started = false;
    for (const engine::Ref<IScreenTweener>& held : _tweeners) {
        IScreenTweener* tweener = held.Get();
        if (tweener == nullptr || !tweener->_pIsAutoTweenIn()) continue;
        tweener->BeginAutoTweenIn();
        started = true;
    }
    if (started) {
        _tweenType = ScreenTweenType::TweenIn;
    } else {
        // Nothing to wait for: the show completes within this call, and onComplete runs before
        // ShowScreen returns.
        OnScreenShowComplete();
    }
}

void ScreenBase::ExitScreen(bool isScreenTransition, bool isForceExitImmediate) {
    OnExitScreen();
    if (ScreenFlow* flow = _pScreenFlow(); flow != nullptr && isScreenTransition) {
        IScreenTransitionManager& transition = flow->_pTransitionManager();
        // Both jobs must begin before the callbacks that end them can run: without an exit
        // animation, OnScreenExitComplete below raises both sets within this call.
        transition.BeginExitScreenJob();
        transition.BeginBlockNextScreenJob();
        // The flow's transition object is taken now; the flow may be gone by the time the exit ends.
        const ScreenFlowHandle taken(flow);
        _onNextHardExitComplete.Subscribe([taken] {
            // GetInSameUse gives null once the flow has gone back to its pool, so a late exit
            // cannot end a job of the flow's next use.
            if (ScreenFlow* owner = taken.GetInSameUse()) owner->_pTransitionManager().EndExitScreenJob();
        });
        _onNextSoftExitComplete.Subscribe([taken] {
            if (ScreenFlow* owner = taken.GetInSameUse()) owner->_pTransitionManager().EndBlockNextScreenJob();
        });
    }
    bool started = false;
    if (!isForceExitImmediate) {
        for (const engine::Ref<IScreenTweener>& held : _tweeners) {
            IScreenTweener* tweener = held.Get();
            if (tweener == nullptr || !tweener->_pIsAutoTweenOut()) continue;
            tweener->BeginAutoTweenOut();
            started = true;
        }
    }
    if (started) {
        _tweenType = ScreenTweenType::TweenOut;
    } else {
        OnScreenExitComplete();
    }
}

bool ScreenBase::IsShownInOtherFlow(const ScreenFlow* flow) const {
    const ScreenFlow* held = _pScreenFlow();
    // A screen on its way out does not count, since ShowScreen completes its exit first and
    // thereby releases the old flow.
    return held != nullptr && held != flow && !_pIsExiting();
}

void ScreenBase::CancelShowScreen() {
    if (!_isVisible) return;
    // The waiting show callbacks are dropped before the exit, as the show they wait for will not
    // complete. The forced exit runs without animation or transition jobs and is over when this
    // returns.
    _onNextShowComplete.Clear();
    ExitScreen(false, true);
}

void ScreenBase::OnShowScreen() {
    _onShowScreen.Raise();
    if (_screenSafeRect) RefreshSafeArea();
}

void ScreenBase::OnExitScreen() { _onExitScreen.Raise(); }

void ScreenBase::OnScreenShowComplete() {
    for (const engine::Ref<IScreenTweener>& held : _tweeners) {
        IScreenTweener* tweener = held.Get();
        // Finds something to stop when a showing screen is shown again in mid-animation; coming
        // from EndTweenIn by way of OnFrame, the show animations have already finished.
        if (tweener != nullptr && tweener->_pIsAutoTweenIn() && tweener->_pIsTweeningIn()) tweener->ForceEndTween();
    }
    if (!_onNextShowComplete.Empty()) {
        // The callbacks are taken out before they run (one that shows this screen again completes its own
        // show without meeting them); callbacks queued while they run are dropped.
        _onNextShowComplete.RaiseOnce();
        _onNextShowComplete.Clear();
    }
    // These are the lasting subscribers: they are told of each completion, after the callbacks
    // that belong to one show.
    _onShowComplete.Raise();
}

void ScreenBase::OnScreenExitComplete() {
    for (const engine::Ref<IScreenTweener>& held : _tweeners) {
        IScreenTweener* tweener = held.Get();
        if (tweener != nullptr && tweener->_pIsAutoTweenOut() && tweener->_pIsTweeningOut()) tweener->ForceEndTween();
    }
    // The whole state is reset before any callback runs. A callback that shows this screen again
    // finds it idle and without a flow, and nothing after it undoes the new show.
    _isVisible = false;
    _isShowing = false;
    _isManualShow = false;
    // Released here, ahead of the exit callbacks, which is why those from ExitScreen carry their
    // own handle to the flow.
    _screenFlow = ScreenFlowHandle();
    _tweenType = ScreenTweenType::Idle;
    GetGameObject().SetActive(false);
    _onExitComplete.Raise();
    // Callbacks queued while these run wait for the next exit.
    _onNextHardExitComplete.RaiseOnce();
    CheckSoftExit();
}

void ScreenBase::CheckSoftExit() {
    // OnFrame may call this on many frames of one exit, and OnScreenExitComplete calls it once
    // more. The emptied list makes the soft exit happen once.
    if (_onNextSoftExitComplete.Empty()) return;
    _onNextSoftExitComplete.RaiseOnce();
    OnScreenSoftExitComplete();
}

bool ScreenBase::IsTweenType(ScreenTweenType expected, std::string_view operation) const {
    if (_tweenType == expected) return true;
    engine::Log::Error(std::string(LOG_TAG) + std::string(operation) +
                       " - Tween state = " + std::string(engine::EnumName(_tweenType)));
    return false;
}

void ScreenBase::EndTweenIn() {
    if (!IsTweenType(ScreenTweenType::TweenIn, "EndTweenIn")) return;
    // Idle comes before the completion: a callback may start an exit, and setting Idle afterwards
    // would wipe out its TweenOut, leaving OnFrame with nothing to finish. EndTweenOut keeps the
    // same order.
    _tweenType = ScreenTweenType::Idle;
    OnScreenShowComplete();
}

void ScreenBase::EndTweenOut() {
    if (!IsTweenType(ScreenTweenType::TweenOut, "EndTweenOut")) return;
    _tweenType = ScreenTweenType::Idle;
    OnScreenExitComplete();
}

// ---- Layers ------------------------------------------------------------------------------------

void ScreenBase::AddLayer(ScreenBase* layer) {
    if (layer == nullptr) return;
    if (!_layers) _layers.emplace();
    // A layer already in the list is not added twice, but it is still shown below if this screen
    // is showing and the layer is not.
    if (std::find(_layers->begin(), _layers->end(), layer) == _layers->end()) _layers->emplace_back(layer);
    if (_isShowing && !layer->_pIsShowingNotExiting()) layer->ShowScreen(_pScreenFlow(), false);
}

void ScreenBase::RemoveLayer(ScreenBase* layer) {
    if (layer == nullptr || !_layers) return;
    const auto found = std::find(_layers->begin(), _layers->end(), layer);
    if (found == _layers->end()) return;
    if (_isShowing && layer->_pIsShowing()) layer->ExitScreen(false, false);
    // The exit's callbacks may have changed the list.
    const auto again = std::find(_layers->begin(), _layers->end(), layer);
    if (again != _layers->end()) _layers->erase(again);
}

void ScreenBase::RemoveAllLayers() {
    if (!_layers) return;
    if (_isShowing) {
        // The loop goes over a copy, because callbacks of an exit may add or remove layers and
        // would invalidate the iteration.
        const LayerList layers = *_layers;
        for (const engine::Ref<ScreenBase>& held : layers) {
            if (ScreenBase* layer = held.Get(); layer != nullptr && layer->_pIsShowing())
                layer->ExitScreen(false, false);
        }
    }
    _layers->clear();
}

void ScreenBase::SetLayers(const std::vector<ScreenBase*>& layers) {
    // A layer in both the old and the new list exits and is shown anew: if its exit animation is
    // still running, ShowScreen completes that first.
    RemoveAllLayers();
    for (ScreenBase* layer : layers) AddLayer(layer);
}

void ScreenBase::ForEachLayer(bool includeSelf, const ScreenAction& action, const ScreenPredicate& layerMatch) {
    if (!action) return;
    // layerMatch filters layers only; the screen itself is passed to the action without being
    // tested.
    if (includeSelf) action(*this);
    // The count is read afresh at each step: the action may change the list.
    for (size_t i = 0; _layers && i < _layers->size(); ++i) {
        ScreenBase* layer = (*_layers)[i].Get();
        if (layer == nullptr || (layerMatch && !layerMatch(*layer))) continue;
        action(*layer);
    }
}

std::shared_ptr<JobCounter> ScreenBase::ForEachLayerAsync(bool includeSelf, const AsyncScreenAction& asyncAction,
                                                          const Action& onComplete, const ScreenPredicate& layerMatch) {
    if (!asyncAction) {
        if (onComplete) onComplete();
        return nullptr;
    }
    auto jobs = std::make_shared<JobCounter>(onComplete);
    // One callback for every screen of the call; it holds the counter while a job remains.
    const Action done([jobs] { jobs->EndJob(); });
    // This extra job keeps the count above zero until the loop is over. With two screens that call
    // done at once it goes 1, 2, 1, 2, 1 and reaches 0 only at the EndJob below, so onComplete
    // does not run early. Each asyncAction must call done exactly once.
    jobs->BeginJob();
    ForEachLayer(
        includeSelf,
        [&jobs, &asyncAction, &done](ScreenBase& screen) {
            jobs->BeginJob();
            asyncAction(screen, done);
        },
        layerMatch);
    jobs->EndJob();
    // Null tells the caller that everything finished within the call and there is nothing to wait
    // for.
    return jobs->_pHasJobs() ? jobs : nullptr;
}

ScreenBase* ScreenBase::FindLayer(bool includeSelf, const ScreenPredicate& pred) {
    if (!pred) {
        if (includeSelf) return this;
        // Without a predicate the first entry is the answer, even when its layer is gone and the
        // result is null.
        return _layers && !_layers->empty() ? _layers->front().Get() : nullptr;
    }
    if (includeSelf && pred(*this)) return this;
    if (!_layers) return nullptr;
    for (const engine::Ref<ScreenBase>& held : *_layers) {
        if (ScreenBase* layer = held.Get(); layer != nullptr && pred(*layer)) return layer;
    }
    return nullptr;
}

// ---- Flow operations ---------------------------------------------------------------------------

ScreenFlow* ScreenBase::FlowForNavigateEndFlow(std::string_view operation) const {
    // A flow given back to its pool since the last show belongs to nobody now: it may already carry
    // another popup, so nothing acts on it.
    ScreenFlow* flow = _screenFlowForNavigateEndFlow.GetInSameUse();
    // Null covers both a screen never shown in a flow and one whose flow has since been given
    // back. The callers then do nothing more, and their onComplete is not run.
    if (flow == nullptr) {
        engine::Log::Error(GetName() + ": " + std::string(operation) + ": Null _screenFlowForNavigateEndFlow");
    }
    return flow;
}

void ScreenBase::Navigate(ScreenBase* nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                          Action onComplete) {
    if (ScreenFlow* flow = FlowForNavigateEndFlow("Navigate")) {
        flow->ShowScreen(nextScreen, doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
    }
}

void ScreenBase::NavigateBack(Action onComplete) {
    if (ScreenFlow* flow = FlowForNavigateEndFlow("NavigateBack")) flow->ShowPreviousScreen(std::move(onComplete));
}

void ScreenBase::EndFlow(Action onComplete) {
    // A handle that still has an object but not the same use means the flow was given back. A
    // handle without an object falls through to the error in FlowForNavigateEndFlow.
    if (_screenFlowForNavigateEndFlow.Get() != nullptr && _screenFlowForNavigateEndFlow.GetInSameUse() == nullptr) {
        // The popup's flow has ended and gone back to its pool: ending it again does nothing.
        ScreenFacade::Log(GetName() + ": EndFlow: the screen's flow has already ended", this);
        return;
    }
    if (ScreenFlow* flow = FlowForNavigateEndFlow("EndFlow")) flow->End(std::move(onComplete));
}

void ScreenBase::ShowPopupOverlay(ScreenBase* popupOverlay, Action onShowComplete, Action onPopupOverlayEnd) {
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    if (facade == nullptr) {
        engine::Log::Error(GetName() + ": ShowPopupOverlay: no screen facade");
        return;
    }
    facade->ShowPopupOverlay(popupOverlay, std::move(onShowComplete), std::move(onPopupOverlayEnd));
}

// ---- Back key, depth, alpha, safe area, texts -------------------------------------------------

void ScreenBase::NotifyDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    OnDeviceBackButtonPressed(isHandled);
    for (size_t i = 0; !isHandled && _layers && i < _layers->size(); ++i) {
        ScreenBase* layer = (*_layers)[i].Get();
        // Layers are asked in list order until one handles the key. The call goes to the layer's
        // own handler and not to NotifyDeviceBackButtonPressed, so this walk does not descend into
        // layers of layers.
        if (layer != nullptr && layer->_pIsShowing()) layer->OnDeviceBackButtonPressed(isHandled);
    }
}

void ScreenBase::_pDepth(int depth) {
    // An unchanged depth raises no event. Otherwise field and canvas are updated first, so
    // listeners already read the new depth.
    if (depth == _uguiScreenDepth) return;
    _uguiScreenDepth = depth;
    if (_canvas) _canvas->SetSortingOrder(depth);
    _onScreenDepthChanged.Raise(*this);
}

// Without a CanvasGroup the screen counts as fully opaque, and setting an alpha has no effect.
float ScreenBase::_pAlpha() const { return _panel ? _panel->GetAlpha() : 1.0f; }

void ScreenBase::_pAlpha(float alpha) {
    if (_panel) _panel->SetAlpha(alpha);
}

bool ScreenBase::SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void ScreenBase::ApplySafeAreaAnchors(engine::RectTransform& rect, const engine::Rect& safeArea) {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // Anchors are fractions of the screen: a safe area with x 50 and width 900 on a screen 1000
    // wide gives 0.05 and 0.95.
    rect.SetAnchorMin({safeArea.x / width, safeArea.y / height});
    rect.SetAnchorMax({(safeArea.x + safeArea.width) / width, (safeArea.y + safeArea.height) / height});
}

void ScreenBase::RefreshSafeArea() {
    const engine::Rect safeArea = engine::Screen::SafeArea();
    // Called on each frame, so the anchors are written only when the area differs from the last
    // one applied. Callers check _screenSafeRect first, as it is dereferenced below.
    if (SameRect(safeArea, _lastSafeArea)) return;
    _lastSafeArea = safeArea;
    ApplySafeAreaAnchors(*_screenSafeRect, safeArea);
}

std::string ScreenBase::Localise(const std::string& key) const {
    const std::optional<std::string> text = LocalisationFacade::Instance().GetString(key);
    // A missing or empty text falls back to the key, so the gap shows on screen.
    return text && !text->empty() ? *text : key;
}

// ---- Static helpers ----------------------------------------------------------------------------

std::string ScreenBase::formatCamelCaseForDebug(std::string_view camelCase) {
    if (camelCase.empty()) throw engine::ArgumentError("[ScreenBase] formatCamelCaseForDebug needs a text");
    // Character by character (a UTF-8 sequence is one character).
    std::string result;
    for (size_t start = 0; start < camelCase.size();) {
        const auto lead = static_cast<unsigned char>(camelCase[start]);
        // The lead byte gives the length: 0xC3 begins a sequence of two. A stray continuation byte
        // (0x80 to 0xBF) counts as one, so the loop always advances.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view character = camelCase.substr(start, length);
        const std::string upper = engine::text::ToUpperInvariant(character);
        if (start == 0) {
            result += upper;
        } else {
            // A character equal to its own upper case starts a new word, digits included:
            // "showPopup2" becomes "Show Popup 2", and "HUDView" becomes "H U D View".
            if (upper == character) result += ' ';
            result += character;
        }
        start += length;
    }
    return result;
}

engine::Color ScreenBase::getColourFromArray(const std::vector<engine::Color>& colours, float decimalProgress) {
    if (colours.size() < 2) {
        engine::Log::Info("ScreenBase: Must have at least 2 colours in order to use 'getColourFromArray'!");
        return engine::Color::WHITE;
    }
    const size_t count = colours.size();
    const float width = 1.0f / static_cast<float>(count);
    float bound = 0.0f;
    for (size_t i = 1; i <= count; ++i) {
        bound += width;
        if (bound > decimalProgress) {
            // With 4 colours each band is 0.25 wide. Progress 0.6 lies in the third, 0.1 past its
            // start, so the blend is 0.4 from colours[2] to colours[3]. The last band blends back
            // to the first colour through i % count.
            const float blend = std::fmod(decimalProgress, width) / width;
            return engine::Color::Lerp(colours[i - 1], colours[i % count], blend);
        }
    }
    // Reached when no bound exceeds the progress: with 4 colours, a progress of 1 or more gives
    // white.
    return engine::Color::WHITE;
}

}  // namespace BraskEngine
