#pragma once

#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenFlow.h"
#include "framework/startup/JobCounter.h"

#include "utilities/collections/ObjectPool.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Object;
class TypeInfo;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// The one screen manager, reached through Facades<ScreenFacade>: the registry of screens by object name
// and by class, the screen flows (the main flow for full screens and pooled flows for popups, at most
// _screenFlowCountMax flows with the main one), the current screen (the deepest non-layer screen of all
// flows) and the current location, the device back key for the current screen, and screen copies made
// from templates. It survives scene loads.
//   Facades<ScreenFacade>::Instance()->ShowScreen(ScreenMainMenu::_pInstance(), true, true);
//   Facades<ScreenFacade>::Instance()->ShowPopupOverlay(ScreenPopupPause::_pInstance());
class ScreenFacade final : public engine::Component {
    ENGINE_TYPE(ScreenFacade, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "ScreenFacade";
    static constexpr const char* FULL_TYPE_NAME = "BraskEngine::ScreenFacade";
    static constexpr const char* LOG_TAG = "[ScreenFacade] ";
    static constexpr int DEFAULT_SCREEN_FLOW_COUNT_MAX = 4;
    // More flows than this in the editor value is taken as a mistake: the default serves.
    static constexpr int MAX_SCREEN_FLOW_COUNT = 64;

    using Action = engine::Delegate<void()>;
    using ScreenAction = ScreenBase::ScreenAction;
    using ScreenPredicate = ScreenBase::ScreenPredicate;

    ScreenFacade() = default;
    static void Describe(engine::TypeBuilder<ScreenFacade>& type);

    // Editor values.
    engine::Ref<engine::Canvas> _uguiMainCanvas;
    engine::Ref<engine::Camera> _uguiUICamera;
    engine::Ref<engine::Canvas> _secondaryCanvas;
    int _screenFlowCountMax = DEFAULT_SCREEN_FLOW_COUNT_MAX;

    // Changes of the main flow's screen.
    void ShowScreen(std::string_view screenName, bool doClearHistory = false, bool doAddCurrentScreenToHistory = true,
                    Action onComplete = {});
    void ShowScreen(ScreenBase* screen, bool doClearHistory = false, bool doAddCurrentScreenToHistory = true,
                    Action onComplete = {});
    void ShowPreviousScreen(Action onComplete = {});
    void ShowNoScreen(bool doClearHistory = false, bool doAddCurrentScreenToHistory = true, Action onComplete = {});
    // Shows a screen in a flow of its own over the others; onFlowEnd runs when that flow ends.
    void ShowPopupOverlay(ScreenBase* screen, Action onShowComplete = {}, Action onFlowEnd = {});

    // Makes and registers an inactive copy of a screen template.
    ScreenBase* LoadScreenPrefab(ScreenBase* prefab);
    void BeginRegisteringScreens() { _screenRegistrationJobs.BeginJob(); }
    void EndRegisteringScreens() { _screenRegistrationJobs.EndJob(); }

    ScreenBase* FindScreen(std::string_view screenName) const;
    // The first registered screen of exactly the class T.
    template <class T>
    T* GetScreenInstance() const;
    ScreenBase* FindActiveScreen(const ScreenPredicate& pred) const;
    template <class T>
    T* FindActiveScreenOfType() const;
    void ForEachActiveScreen(const ScreenAction& action) const;
    bool IsScreenOnTop(const ScreenBase* screen) const;

    bool ScreenToCanvasWorldPoint(engine::Vector2 screenPoint, engine::Vector3& worldPoint) const;
    bool ScreenToCanvasWorldPoint(engine::Vector2 screenPoint, const engine::Canvas* screenCanvas,
                                  engine::Vector3& worldPoint) const;

    // Orders the screens by depth, lowest first, as their objects' positions among their siblings.
    static void RefreshScreenOrder(const std::vector<engine::Ref<ScreenBase>>& screens);
    // The facade's registration notes go here; it shows nothing.
    static void Log(const std::string& message, const engine::Object* o = nullptr);
    void DebugRender() const;

    engine::Camera* _pMainUICamera() const { return _uguiUICamera.Get(); }
    ScreenBase* _pCurrentScreen() const { return _currentScreen.Get(); }
    // None until the first refresh.
    const std::optional<std::string>& _pCurrentLocation() const { return _currentLocation; }
    const std::optional<std::string>& _pPreviousLocation() const { return _previousLocation; }
    ScreenFlow* _pMainScreenFlow() const { return _mainScreenFlow.get(); }
    bool _pMoreThanOneFlowActive() const { return _activeScreenFlows.size() > 1; }
    bool _pIsAnyScreenTweening() const;
    // The registered screens, in registration order.
    const std::vector<engine::Ref<ScreenBase>>& _pScreens() const { return _screens; }
    const std::vector<std::shared_ptr<ScreenFlow>>& _pActiveScreenFlows() const { return _activeScreenFlows; }

    static engine::Event<ScreenBase&>& _pOnRegisterScreen() { return _onRegisterScreen; }
    static engine::Event<>& _pOnCurrentScreenChanged() { return _onCurrentScreenChanged; }
    static engine::Event<>& _pOnCurrentLocationChanged() { return _onCurrentLocationChanged; }

    // The flow order: flows showing a screen by its depth, empty flows last.
    static bool CompareScreenFlowDepth(const std::shared_ptr<ScreenFlow>& a, const std::shared_ptr<ScreenFlow>& b);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetUpScreenFlows();
    void RegisterScreen(ScreenBase& screen);
    void OnScreenRegistrationEnd();
    void OnScreenDepthChanged(ScreenBase& screen);
    void OnDeviceBackButtonPressed(bool& isHandled);
    void OnScreenFlowChanged();
    void RefreshCurrentScreen();
    void RefreshCurrentLocation();
    // A free flow of the pool, reset and active; the caller subscribes its end callback.
    ScreenFlow* TakeScreenFlow();
    void ReturnScreenFlow(ScreenFlow* flow);
    ScreenBase* FindScreenOfType(const engine::TypeInfo& type) const;
    static void ResetStatics();

    std::vector<engine::Ref<ScreenBase>> _screens;
    std::map<const engine::TypeInfo*, engine::Ref<ScreenBase>> _screenSingletons;
    JobCounter _screenRegistrationJobs{Action(this, &ScreenFacade::OnScreenRegistrationEnd)};
    std::unique_ptr<ObjectPool<std::shared_ptr<ScreenFlow>>> _screenFlowPool;
    std::shared_ptr<ScreenFlow> _mainScreenFlow;
    std::vector<std::shared_ptr<ScreenFlow>> _activeScreenFlows;
    engine::Ref<ScreenBase> _currentScreen;
    std::optional<std::string> _currentLocation;
    std::optional<std::string> _previousLocation;

    static engine::Event<ScreenBase&> _onRegisterScreen;
    static engine::Event<> _onCurrentScreenChanged;
    static engine::Event<> _onCurrentLocationChanged;
    static std::vector<engine::Ref<ScreenBase>> _sSortedScreens;
    static const bool _resetRegistered;
};

template <class T>
T* ScreenFacade::GetScreenInstance() const {
    return dynamic_cast<T*>(FindScreenOfType(T::StaticType()));
}

template <class T>
T* ScreenFacade::FindActiveScreenOfType() const {
    return dynamic_cast<T*>(
        FindActiveScreen(ScreenPredicate([](ScreenBase& screen) { return dynamic_cast<T*>(&screen) != nullptr; })));
}

}  // namespace BraskEngine
