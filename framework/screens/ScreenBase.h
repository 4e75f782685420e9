#pragma once

#include "framework/screens/IScreenTweener.h"
#include "framework/screens/ScreenFlowHandle.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

class JobCounter;
class ScreenFlow;

// The base of every UI screen and popup: a scene object with a canvas, kept inactive until shown. It runs
// the screen's show and exit with the animations of its tree (IScreenTweener components), shows and exits
// its layers (other screens that go with it), holds the flow it is shown in, its depth (the canvas
// sorting order), the fit of one rect to the device safe area, and hands the device back key to itself and
// its showing layers. The screen facade registers screens and drives them through flows.
//   screen.ShowScreen(flow, true, {this, &ScreenTransition::OnScreenShown});
//   popup.EndFlow();
class ScreenBase : public engine::Component {
    ENGINE_TYPE(ScreenBase, engine::Component)
public:
    static constexpr const char* LOG_TAG = "[ScreenBase] ";

    enum class ScreenTweenType { Idle = 0, TweenIn = 1, TweenOut = 2 };

    using Action = engine::Delegate<void()>;
    using ScreenAction = engine::Delegate<void(ScreenBase& screen)>;
    // An action that calls `done` once it has finished with the screen.
    using AsyncScreenAction = engine::Delegate<void(ScreenBase& screen, const Action& done)>;
    using ScreenPredicate = engine::Delegate<bool(ScreenBase& screen)>;
    using LayerList = std::vector<engine::Ref<ScreenBase>>;

    ScreenBase() = default;
    static void Describe(engine::TypeBuilder<ScreenBase>& type);

    // Editor values.
    bool _isManualShow = false;
    engine::Ref<engine::Canvas> _canvas;
    int _uguiScreenDepth = 0;
    bool _isLayer = false;
    bool _isUseSecondaryRootCanvas = false;
    engine::Ref<engine::RectTransform> _screenSafeRect;

    // Shows the screen in a flow; `isScreenTransition` is not read.
    void ShowScreen(ScreenFlow* screenFlow, bool isScreenTransition, Action onComplete = {});
    // Exits the screen; with `isScreenTransition` the flow's change of screen waits for the exit.
    void ExitScreen(bool isScreenTransition, bool isForceExitImmediate = false);
    // A visible screen drops its pending show callbacks and exits at once.
    void CancelShowScreen();
    void EndTweenIn();
    void EndTweenOut();
    // Called by the screen facade, once per registration.
    void RegisterScreen() { OnRegisterScreen(); }
    // Called on every registered screen at the end of each registration batch; screens attach their
    // layers here.
    virtual void OnNewScreensRegistered() {}

    // Layers: other screens shown and exited with this one.
    void AddLayer(ScreenBase* layer);
    void RemoveLayer(ScreenBase* layer);
    void RemoveAllLayers();
    void SetLayers(const std::vector<ScreenBase*>& layers);
    void ForEachLayer(bool includeSelf, const ScreenAction& action, const ScreenPredicate& layerMatch = {});
    // Runs the action on the same screens as ForEachLayer, each counting one job until it calls `done`;
    // onComplete runs when all are done. Answers the job counter while jobs remain, null once all ended.
    std::shared_ptr<JobCounter> ForEachLayerAsync(bool includeSelf, const AsyncScreenAction& asyncAction,
                                                  const Action& onComplete = {},
                                                  const ScreenPredicate& layerMatch = {});
    ScreenBase* FindLayer(bool includeSelf, const ScreenPredicate& pred);

    // Flow operations, on the flow the screen was last shown in.
    void Navigate(ScreenBase* nextScreen, bool doClearHistory = false, bool doAddCurrentScreenToHistory = true,
                  Action onComplete = {});
    void NavigateBack(Action onComplete = {});
    void EndFlow(Action onComplete = {});
    // Shows a popup in a flow of its own (the screen facade's ShowPopupOverlay).
    void ShowPopupOverlay(ScreenBase* popupOverlay, Action onShowComplete = {}, Action onPopupOverlayEnd = {});

    // Offers a back press to this screen, then to its showing layers, until one handles it.
    void NotifyDeviceBackButtonPressed(bool& isHandled);

    bool _pIsShowing() const { return _isShowing; }
    bool _pIsManualShow() const { return _isManualShow; }
    ScreenTweenType _pCurrentTweenType() const { return _tweenType; }
    bool _pIsTweening() const { return _tweenType != ScreenTweenType::Idle; }
    // Playing its exit: such a screen counts as not showing, and a new show finishes the exit first.
    bool _pIsExiting() const { return _tweenType == ScreenTweenType::TweenOut; }
    // Showing and not on its way out.
    bool _pIsShowingNotExiting() const { return _isShowing && !_pIsExiting(); }
    // Held by a flow other than `flow` for a show that is not on its way out (such a screen cannot be
    // shown in `flow`).
    bool IsShownInOtherFlow(const ScreenFlow* flow) const;
    engine::Canvas* _pCanvas() const { return _canvas.Get(); }
    int _pDepth() const { return _uguiScreenDepth; }
    const std::string& _pScreenName() const { return GetName(); }
    bool _pIsLayer() const { return _isLayer; }
    // The flow the screen is showing in; null once that flow has been given back to its pool.
    ScreenFlow* _pScreenFlow() const { return _screenFlow.GetInSameUse(); }
    // The layer list itself; null before the first layer.
    LayerList* _pLayers() { return _layers ? &*_layers : nullptr; }
    bool _pIsUseSecondaryRootCanvas() const { return _isUseSecondaryRootCanvas; }
    engine::RectTransform* _pScreenSafeRect() const { return _screenSafeRect.Get(); }
    bool IsReadyToExitTransition() const { return _isReadyToExitTransition; }

    engine::Event<>& _pOnShowScreen() { return _onShowScreen; }
    engine::Event<>& _pOnShowComplete() { return _onShowComplete; }
    engine::Event<>& _pOnExitScreen() { return _onExitScreen; }
    engine::Event<>& _pOnExitComplete() { return _onExitComplete; }
    engine::Event<bool>& _pOnLayoutChanged() { return _onLayoutChanged; }
    static engine::Event<ScreenBase&>& _pOnScreenDepthChanged() { return _onScreenDepthChanged; }

    // "screenMainMenu" -> "Screen Main Menu"; the text must hold at least one character.
    static std::string formatCamelCaseForDebug(std::string_view camelCase);
    // The colour at `decimalProgress` of a loop through the colours (the last blends back to the first).
    static engine::Color getColourFromArray(const std::vector<engine::Color>& colours, float decimalProgress);

protected:
    void OnCreate() override;
    void OnFrame() override;

    virtual void OnRegisterScreen() {}
    virtual void OnInitialise() {}
    virtual void OnShowScreen();
    virtual void OnExitScreen();
    virtual void OnScreenShowComplete();
    virtual void OnScreenExitComplete();
    virtual void OnScreenSoftExitComplete() {}
    virtual void OnDeviceBackButtonPressed(bool& isHandled) { (void)isHandled; }

    void _pDepth(int depth);
    float _pAlpha() const;
    void _pAlpha(float alpha);
    void NotifyLayoutChanged(bool hasContentChanged = false) { _onLayoutChanged.Raise(hasContentChanged); }
    // The localised text of `key`; the key itself when there is none.
    std::string Localise(const std::string& key) const;
    // Sets the anchors of `rect` to the safe area (pixels) as fractions of the screen.
    static void ApplySafeAreaAnchors(engine::RectTransform& rect, const engine::Rect& safeArea);
    static bool SameRect(const engine::Rect& a, const engine::Rect& b);

    bool _isVisible = false;
    engine::Ref<engine::CanvasGroup> _panel;
    bool _isReadyToExitTransition = true;

private:
    void InitialiseOnFirstShow();
    // Logs the error of an animation phase that is not current.
    bool IsTweenType(ScreenTweenType expected, std::string_view operation) const;
    void CheckSoftExit();
    void RefreshSafeArea();
    ScreenFlow* FlowForNavigateEndFlow(std::string_view operation) const;
    static void ResetStatics();

    engine::Event<> _onShowScreen;
    engine::Event<> _onShowComplete;
    engine::Event<> _onExitScreen;
    engine::Event<> _onExitComplete;
    engine::Event<bool> _onLayoutChanged;
    engine::Event<> _onNextShowComplete;
    engine::Event<> _onNextHardExitComplete;
    engine::Event<> _onNextSoftExitComplete;
    std::vector<engine::Ref<IScreenTweener>> _tweeners;
    bool _isShowing = false;
    bool _initialised = false;
    ScreenFlowHandle _screenFlow;
    ScreenFlowHandle _screenFlowForNavigateEndFlow;
    std::optional<LayerList> _layers;
    engine::Rect _lastSafeArea{0, 0, 0, 0};
    ScreenTweenType _tweenType = ScreenTweenType::Idle;

    static engine::Event<ScreenBase&> _onScreenDepthChanged;
    static const bool _resetRegistered;
};

ENGINE_ENUM_NAMES(ScreenBase::ScreenTweenType, Idle, TweenIn, TweenOut)

}  // namespace BraskEngine
