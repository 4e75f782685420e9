/*
 * Registers screens, shows them through flows and works out which screen and location are current.
 * Registration runs in batches counted by a job counter: when the last job ends, the screens are
 * sorted by depth and told that new ones have arrived. Full screens go through the main flow,
 * while a popup takes a flow from the pool and gives it back when that flow ends. A screen change
 * in a flow re-sorts the active flows, and the current screen and location are then read from that
 * order. The flow setup must come before any show, since it creates the pool and the main flow.
 */
#include "framework/screens/ScreenFacade.h"

#include "framework/screens/BackButtonHandler.h"
#include "framework/startup/Facades.h"
#include "framework/startup/RunStatics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <utility>

namespace BraskEngine {

engine::Event<ScreenBase&> ScreenFacade::_onRegisterScreen;
engine::Event<> ScreenFacade::_onCurrentScreenChanged;
engine::Event<> ScreenFacade::_onCurrentLocationChanged;
std::vector<engine::Ref<ScreenBase>> ScreenFacade::_sSortedScreens;
// The comma expression registers the reset during static initialisation and leaves the flag true.
const bool ScreenFacade::_resetRegistered = (RunStatics::Register(&ScreenFacade::ResetStatics), true);

ENGINE_REGISTER_TYPE(ScreenFacade)

void ScreenFacade::Describe(engine::TypeBuilder<ScreenFacade>& type) {
    ENGINE_FIELD(type, _uguiMainCanvas);
    ENGINE_FIELD(type, _uguiUICamera);
    ENGINE_FIELD(type, _secondaryCanvas);
    ENGINE_FIELD(type, _screenFlowCountMax);
}

// These events and the sorted list are static, so they outlive a facade object; clearing them
// drops old subscribers and screen references.
void ScreenFacade::ResetStatics() {
    _onRegisterScreen.Clear();
    _onCurrentScreenChanged.Clear();
    _onCurrentLocationChanged.Clear();
    _sSortedScreens.clear();
}

void ScreenFacade::Log(const std::string& message, const engine::Object* o) {
    (void)message;
    (void)o;
}

// ---- Creation and registration ----------------------------------------------------------------

void ScreenFacade::OnCreate() {
    Facades<ScreenFacade>::Register(this);
    ScreenBase::_pOnScreenDepthChanged().Subscribe({this, &ScreenFacade::OnScreenDepthChanged});
    BackButtonHandler::_pOnDeviceBackButtonPressed().Subscribe({this, &ScreenFacade::OnDeviceBackButtonPressed});
    SetUpScreenFlows();
    engine::DontDestroyOnLoad(&GetGameObject());
}

void ScreenFacade::SetUpScreenFlows() {
    // A count of 0 or 65 is logged and replaced by 4, while 1 to 64 are kept as set.
    if (_screenFlowCountMax < 1 || _screenFlowCountMax > MAX_SCREEN_FLOW_COUNT) {
        engine::Log::Error(std::string(LOG_TAG) + "Screen flow count out of range (1 to " +
                           std::to_string(MAX_SCREEN_FLOW_COUNT) + "): " + std::to_string(_screenFlowCountMax) +
                           "; using " + std::to_string(DEFAULT_SCREEN_FLOW_COUNT_MAX));
        _screenFlowCountMax = DEFAULT_SCREEN_FLOW_COUNT_MAX;
    }
    _screenFlowPool = std::make_unique<ObjectPool<std::shared_ptr<ScreenFlow>>>(
        _screenFlowCountMax,
        ObjectPool<std::shared_ptr<ScreenFlow>>::DInternalAlloc(
            this,
            [this] {
                auto flow = std::make_shared<ScreenFlow>();
                // Subscribed where the flow is made, so taking it from the pool again needs no
                // second subscription.
                flow->_pOnScreenChanged().Subscribe({this, &ScreenFacade::OnScreenFlowChanged});
                return flow;
            }),
        ObjectPool<std::shared_ptr<ScreenFlow>>::DInternalFree());
    // The main flow comes out of the same pool and counts towards its size: with the default of 4,
    // three flows are left for popups.
    _mainScreenFlow = _screenFlowPool->Allocate();
    _activeScreenFlows.reserve(static_cast<size_t>(_screenFlowCountMax));
    _activeScreenFlows.push_back(_mainScreenFlow);
}

void ScreenFacade::OnStart() {
    // This outer job keeps the count above zero while the loop's registrations begin and end their
    // own. With two screens the count goes 1, 2, 1, 2, 1, 0, so the end step runs once, after the
    // last screen.
    _screenRegistrationJobs.BeginJob();
    for (ScreenBase* screen : GetGameObject().GetComponentsInChildren<ScreenBase>(true)) RegisterScreen(*screen);
    _screenRegistrationJobs.EndJob();
}

void ScreenFacade::RegisterScreen(ScreenBase& screen) {
    _screenRegistrationJobs.BeginJob();
    // Registering the same screen again adds no second entry, though its registration step and the
    // event below still run.
    if (std::find(_screens.begin(), _screens.end(), &screen) == _screens.end()) _screens.emplace_back(&screen);
    const engine::TypeInfo& type = screen.GetType();
    // The key is the exact class. An empty slot, either new or left by a destroyed screen, goes to
    // the screen being registered.
    engine::Ref<ScreenBase>& stored = _screenSingletons[&type];
    if (!stored) {
        stored = &screen;
    } else if (stored.Get() != &screen) {
        // The first screen keeps the slot. The second one stays in the list, so it can still be
        // found by name and shown.
        engine::Log::Error(std::string(LOG_TAG) + "Different " + type.Name() + " singleton already registered!");
    }
    // Runs before the event, so that a listener already finds the instance a screen class
    // publishes in this step.
    screen.RegisterScreen();
    _onRegisterScreen.Raise(screen);
    _screenRegistrationJobs.EndJob();
    Log("Screen Registered [" + type.Name() + "]", &screen);
}

void ScreenFacade::OnScreenRegistrationEnd() {
    RefreshScreenOrder(_screens);
    // Screens attach their layers in this call and may load more screens, which would grow
    // _screens during the loop; the copy keeps the iteration valid.
    const std::vector<engine::Ref<ScreenBase>> registered = _screens;
    for (const engine::Ref<ScreenBase>& screen : registered) {
        if (screen) screen->OnNewScreensRegistered();
    }
}

void ScreenFacade::OnScreenDepthChanged(ScreenBase& screen) {
    (void)screen;
    // During a batch the sort is left to the end of the registration, which orders all screens
    // once.
    if (!_screenRegistrationJobs._pHasJobs()) RefreshScreenOrder(_screens);
}

void ScreenFacade::RefreshScreenOrder(const std::vector<engine::Ref<ScreenBase>>& screens) {
    _sSortedScreens.clear();
    for (const engine::Ref<ScreenBase>& screen : screens) {
        // Destroyed screens are left out, because the comparison and the loop below use the
        // references without a check.
        if (screen) _sSortedScreens.push_back(screen);
    }
    std::sort(
        _sSortedScreens.begin(), _sSortedScreens.end(),
        [](const engine::Ref<ScreenBase>& a, const engine::Ref<ScreenBase>& b) { return a->_pDepth() < b->_pDepth(); });
    // Depths 30, 10 and 20 give sibling positions 2, 0 and 1. Screens of equal depth have no fixed
    // order between them.
    for (size_t i = 0; i < _sSortedScreens.size(); ++i) _sSortedScreens[i]->GetGameObject().SetSiblingIndex(i);
}

ScreenBase* ScreenFacade::LoadScreenPrefab(ScreenBase* prefab) {
    if (prefab == nullptr) {
        engine::Log::Error(std::string(LOG_TAG) + "LoadScreenPrefab: Null prefab");
        return nullptr;
    }
    engine::GameObject* parent = _uguiMainCanvas ? &_uguiMainCanvas->GetGameObject() : &GetGameObject();
    if (prefab->_pIsUseSecondaryRootCanvas()) {
        if (_secondaryCanvas) {
            parent = &_secondaryCanvas->GetGameObject();
        } else {
            // A missing secondary canvas is not fatal: the copy goes under the parent chosen
            // above.
            engine::Log::Error(std::string(LOG_TAG) + "No secondary canvas");
        }
    }
    engine::GameObject& original = prefab->GetGameObject();
    const auto& components = original.GetAllComponents();
    // An object may hold several components, so the position of the template's screen in the list
    // is noted and used to pick its counterpart in the copy.
    const auto index = static_cast<size_t>(std::find_if(components.begin(), components.end(),
                                                        [prefab](const auto& held) { return held.get() == prefab; }) -
                                           components.begin());

    // The copy starts inactive, so that its creation step waits for its first show.
    const bool wasActive = original.IsActiveSelf();
    original.SetActive(false);
    engine::GameObject& copy = engine::Instantiate(original, parent);
    // The template gets its own active state back; only the copy stays inactive.
    original.SetActive(wasActive);
    // FindScreen compares object names, so the copy must carry the template's name to be found by
    // it.
    copy.SetName(original.GetName());
    copy.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});

    auto* screen = index < copy.GetAllComponents().size()
                       ? dynamic_cast<ScreenBase*>(copy.GetAllComponents()[index].get())
                       : nullptr;
    if (screen == nullptr) {
        engine::Log::Error(std::string(LOG_TAG) + "LoadScreenPrefab: the copy of '" + original.GetName() +
                           "' has no screen");
        engine::Destroy(&copy);
        return nullptr;
    }
    // Outside an open batch this runs the whole end step, sorting and layer attachment included,
    // before the copy is returned. Between BeginRegisteringScreens and EndRegisteringScreens that
    // step waits for the end of the batch.
    RegisterScreen(*screen);
    // Registration runs callbacks that could activate the copy; it is handed back inactive in any
    // case.
    copy.SetActive(false);
    return screen;
}

// ---- Showing screens ---------------------------------------------------------------------------

void ScreenFacade::ShowScreen(std::string_view screenName, bool doClearHistory, bool doAddCurrentScreenToHistory,
                              Action onComplete) {
    // An empty name is ignored without a log, while an unknown one is logged. In both cases
    // onComplete is not run.
    if (screenName.empty()) return;
    ScreenBase* screen = FindScreen(screenName);
    if (screen == nullptr) {
        engine::Log::Error("ScreenFacade: Failed to find screen: " + std::string(screenName));
        return;
    }
    ShowScreen(screen, doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenFacade::ShowScreen(ScreenBase* screen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                              Action onComplete) {
    if (!_mainScreenFlow) {
        engine::Log::Error("ScreenFacade: ShowScreen: Null _mainScreenFlow");
        return;
    }
    _mainScreenFlow->ShowScreen(screen, doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenFacade::ShowPreviousScreen(Action onComplete) {
    if (!_mainScreenFlow) {
        engine::Log::Error("ScreenFacade: ShowPreviousScreen: Null _mainScreenFlow");
        return;
    }
    _mainScreenFlow->ShowPreviousScreen(std::move(onComplete));
}

void ScreenFacade::ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, Action onComplete) {
    if (!_mainScreenFlow) {
        engine::Log::Error("ScreenFacade: ShowNoScreen: Null _mainScreenFlow");
        return;
    }
    _mainScreenFlow->ShowNoScreen(doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenFacade::ShowPopupOverlay(ScreenBase* screen, Action onShowComplete, Action onFlowEnd) {
    // A popup on its way out counts as closed: it is shown anew in a flow of its own.
    if (screen != nullptr && screen->_pIsShowingNotExiting()) {
        // The popup is already up, so its show counts as complete at once and no second flow is
        // taken.
        if (onShowComplete) onShowComplete();
        ScreenFlow* flow = screen->_pScreenFlow();
        if (flow == nullptr) {
            engine::Log::Error("ScreenFacade: Popup showing but with null screen flow");
            return;
        }
        // The new callback joins those already waiting for the end of the running flow.
        flow->_pOnEnd().Subscribe(std::move(onFlowEnd));
        return;
    }
    if (screen == nullptr) {
        engine::Log::Error(std::string(ScreenFlow::LOG_TAG) + "Null nextScreen");
        return;
    }
    ScreenFlow* flow = TakeScreenFlow();
    if (flow == nullptr) {
        engine::Log::Error("ScreenFacade: ShowScreenInNewFlow: Failed to create new flow");
        return;
    }
    // The caller's callback runs first, while the flow is still active; only then does the flow go
    // back to the pool. Subscribed before the show, so that an end during the show is not missed.
    flow->_pOnEnd().Subscribe(Action(this, [this, flow, onFlowEnd] {
        if (onFlowEnd) onFlowEnd();
        ReturnScreenFlow(flow);
    }));
    // A refused show gives the flow back at once, or it would keep a place in the pool with
    // nothing to show. If the end callback has already returned it, the second return does
    // nothing.
    if (!flow->ShowScreen(screen, false, true, std::move(onShowComplete))) ReturnScreenFlow(flow);
}

// ---- Flows -------------------------------------------------------------------------------------

ScreenFlow* ScreenFacade::TakeScreenFlow() {
    if (!_screenFlowPool) return nullptr;
    const std::shared_ptr<ScreenFlow> flow = _screenFlowPool->Allocate();
    // No flow to be had, for instance when popups hold all of them: the caller gets null and must
    // check it.
    if (!flow) return nullptr;
    flow->Reset();
    if (std::find(_activeScreenFlows.begin(), _activeScreenFlows.end(), flow) == _activeScreenFlows.end()) {
        _activeScreenFlows.push_back(flow);
    }
    // The caller gets a plain pointer; the active list shares ownership until ReturnScreenFlow.
    return flow.get();
}

void ScreenFacade::ReturnScreenFlow(ScreenFlow* flow) {
    if (flow == nullptr) return;
    const auto found = std::find_if(_activeScreenFlows.begin(), _activeScreenFlows.end(),
                                    [flow](const std::shared_ptr<ScreenFlow>& held) { return held.get() == flow; });
    // A flow that is not active has already been returned, so it cannot be freed into the pool
    // twice.
    if (found == _activeScreenFlows.end()) return;
    // Copied before the erase, which destroys the list's own pointer and makes the iterator
    // invalid.
    const std::shared_ptr<ScreenFlow> returned = *found;
    _activeScreenFlows.erase(found);
    // Ends the use before the pool can hand the flow out again, so that screens still holding a
    // handle from this use read null and not the next popup's flow.
    returned->EndUse();
    _screenFlowPool->Free(returned);
}

bool ScreenFacade::CompareScreenFlowDepth(const std::shared_ptr<ScreenFlow>& a, const std::shared_ptr<ScreenFlow>& b) {
    const ScreenBase* screenA = a ? a->_pCurrentScreen() : nullptr;
    const ScreenBase* screenB = b ? b->_pCurrentScreen() : nullptr;
    // Two empty flows compare as equal, which std::sort needs for a valid order. Flows at depth
    // 50, empty and 10 end up as 10, 50, empty.
    if (screenA == nullptr || screenB == nullptr) return screenA != nullptr && screenB == nullptr;
    return screenA->_pDepth() < screenB->_pDepth();
}

void ScreenFacade::OnScreenFlowChanged() {
    // Sorted first, because both refreshes below rely on lowest depth first and empty flows last.
    std::sort(_activeScreenFlows.begin(), _activeScreenFlows.end(), &ScreenFacade::CompareScreenFlowDepth);
    RefreshCurrentScreen();
    RefreshCurrentLocation();
}

void ScreenFacade::RefreshCurrentScreen() {
    ScreenBase* current = nullptr;
    // Walks from the back, so the greatest depth wins. With a menu at 10, a popup at 50 and an
    // empty flow, the empty one is skipped and the popup becomes current. A flow whose screen is a
    // layer is skipped too.
    for (auto flow = _activeScreenFlows.rbegin(); flow != _activeScreenFlows.rend(); ++flow) {
        ScreenBase* screen = *flow ? (*flow)->_pCurrentScreen() : nullptr;
        if (screen != nullptr && !screen->_pIsLayer()) {
            current = screen;
            break;
        }
    }
    if (current == _currentScreen.Get()) return;
    // Set before the event, so listeners that ask for the current screen get the new one.
    _currentScreen = current;
    _onCurrentScreenChanged.Raise();
}

void ScreenFacade::RefreshCurrentLocation() {
    std::string location;
    bool first = true;
    for (const std::shared_ptr<ScreenFlow>& flow : _activeScreenFlows) {
        ScreenBase* screen = flow ? flow->_pCurrentScreen() : nullptr;
        if (screen != nullptr) {
            // Names are joined from the lowest depth up: screens A at 10 and B at 50 give "A.B".
            if (!first) location += '.';
            location += screen->GetName();
        }
        // Cleared after an empty flow as well; as the sort puts those last, no dot comes before
        // the first name.
        first = false;
    }
    // Before the first refresh the location holds no value, which differs even from an empty
    // string, so the first refresh raises the event.
    if (_currentLocation == location) return;
    _previousLocation = std::move(_currentLocation);
    _currentLocation = std::move(location);
    _onCurrentLocationChanged.Raise();
}

bool ScreenFacade::_pIsAnyScreenTweening() const {
    return std::any_of(_activeScreenFlows.begin(), _activeScreenFlows.end(),
                       [](const std::shared_ptr<ScreenFlow>& flow) { return flow && flow->_pIsTransitioning(); });
}

// ---- Back key ----------------------------------------------------------------------------------

void ScreenFacade::OnDeviceBackButtonPressed(bool& isHandled) {
    // Another subscriber may have handled the press already. Otherwise only the current screen is
    // asked, which passes it on to its layers; screens of other flows are not offered it.
    if (isHandled) return;
    if (ScreenBase* current = _currentScreen.Get()) current->NotifyDeviceBackButtonPressed(isHandled);
}

// ---- Queries -----------------------------------------------------------------------------------

ScreenBase* ScreenFacade::FindScreen(std::string_view screenName) const {
    for (const engine::Ref<ScreenBase>& screen : _screens) {
        // When two screens share a name, the one registered first is returned.
        if (screen && screen->GetName() == screenName) return screen.Get();
    }
    return nullptr;
}

ScreenBase* ScreenFacade::FindScreenOfType(const engine::TypeInfo& type) const {
    // Matches the exact class, so asking for a base class does not find a screen of a derived one.
    // A destroyed screen answers null.
    const auto found = _screenSingletons.find(&type);
    return found != _screenSingletons.end() ? found->second.Get() : nullptr;
}

ScreenBase* ScreenFacade::FindActiveScreen(const ScreenPredicate& pred) const {
    if (!pred) return nullptr;
    // The predicate is the caller's code and may open or close popups; the copy keeps the loop
    // valid and the flows alive.
    const std::vector<std::shared_ptr<ScreenFlow>> flows = _activeScreenFlows;
    for (const std::shared_ptr<ScreenFlow>& flow : flows) {
        ScreenBase* screen = flow ? flow->_pCurrentScreen() : nullptr;
        if (screen == nullptr) continue;
        if (ScreenBase* hit = screen->FindLayer(true, pred)) return hit;
    }
    return nullptr;
}

void ScreenFacade::ForEachActiveScreen(const ScreenAction& action) const {
    if (!action) return;
    const std::vector<std::shared_ptr<ScreenFlow>> flows = _activeScreenFlows;
    for (const std::shared_ptr<ScreenFlow>& flow : flows) {
        // Read at each step, not up front, so a flow emptied by an earlier action is passed over.
        ScreenBase* screen = flow ? flow->_pCurrentScreen() : nullptr;
        if (screen != nullptr) screen->ForEachLayer(true, action);
    }
}

bool ScreenFacade::IsScreenOnTop(const ScreenBase* screen) const {
    const ScreenFlow* flow = screen != nullptr ? screen->_pScreenFlow() : nullptr;
    return flow != nullptr && !_activeScreenFlows.empty() && _activeScreenFlows.back().get() == flow;
}

bool ScreenFacade::ScreenToCanvasWorldPoint(engine::Vector2 screenPoint, engine::Vector3& worldPoint) const {
    return ScreenToCanvasWorldPoint(screenPoint, _uguiMainCanvas.Get(), worldPoint);
}

bool ScreenFacade::ScreenToCanvasWorldPoint(engine::Vector2 screenPoint, const engine::Canvas* screenCanvas,
                                            engine::Vector3& worldPoint) const {
    // Zeroed first, so that the caller has a defined point even when the answer is false.
    worldPoint = engine::Vector3{0.0f, 0.0f, 0.0f};
    const engine::Camera* camera = _uguiUICamera.Get();
    if (screenCanvas == nullptr || camera == nullptr) return false;
    // The conversion needs the canvas rectangle, so a canvas object with a plain transform answers
    // false.
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&screenCanvas->GetGameObject().GetTransform());
    if (rect == nullptr) return false;
    const std::optional<engine::Vector3> point =
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screenPoint, camera);
    if (!point) return false;
    worldPoint = *point;
    return true;
}

void ScreenFacade::DebugRender() const {
    constexpr int LEFT = 25;
    constexpr int COLUMN_WIDTH = 180;
    constexpr int LINE_HEIGHT = 25;
    int left = LEFT;
    for (const std::shared_ptr<ScreenFlow>& flow : _activeScreenFlows) {
        if (!flow) continue;
        flow->DebugRender(left, LINE_HEIGHT, COLUMN_WIDTH, LINE_HEIGHT);
        // The columns start at 25, 205, 385 and so on; a null entry takes no column.
        left += COLUMN_WIDTH;
    }
}

}  // namespace BraskEngine
