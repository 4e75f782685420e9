#pragma once

#include "framework/screens/ScreenTransition.h"

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BraskEngine {

class ScreenBase;

// One navigation stack: a current screen, a history of earlier screens (most recent last) and the one
// transition that carries out every change of screen. The screen facade owns a main flow for full
// screens and a pool of flows for popups.
//   flow.ShowScreen(&screen, true, true);   // history cleared
//   flow.ShowPreviousScreen();
class ScreenFlow {
public:
    static constexpr const char* LOG_TAG = "[ScreenFlow] ";

    using Action = engine::Delegate<void()>;

    ScreenFlow();
    ScreenFlow(const ScreenFlow&) = delete;
    ScreenFlow& operator=(const ScreenFlow&) = delete;
    ~ScreenFlow();

    // The current screen; while a transition runs, the transition's (the outgoing one in OUT, the
    // incoming one in IN).
    ScreenBase* _pCurrentScreen() const;
    bool _pIsTransitioning() const {
        return _screenTransition._pCurrentStage() != ScreenTransition::EStage::NULL_STAGE;
    }
    bool _pIsTransitioningIn() const { return _screenTransition._pCurrentStage() == ScreenTransition::EStage::IN; }
    bool _pIsTransitioningOut() const { return _screenTransition._pCurrentStage() == ScreenTransition::EStage::OUT; }
    IScreenTransitionManager& _pTransitionManager() { return _screenTransition; }
    // Earlier screens, most recent last.
    const std::vector<engine::Ref<ScreenBase>>& _pScreenHistory() const { return _screenHistory; }

    // Answers whether the change began: a null screen, or one showing in another flow, is refused with
    // the error and leaves the flow as it was.
    bool ShowScreen(ScreenBase* nextScreen, bool doClearHistory = false, bool doAddCurrentScreenToHistory = true,
                    Action onComplete = {});
    void ShowPreviousScreen(Action onComplete = {});
    void ShowNoScreen(bool doClearHistory = false, bool doAddCurrentScreenToHistory = true, Action onComplete = {});
    // Changes to no screen, then raises _pOnEnd and calls onComplete.
    void End(Action onComplete = {});
    // Forgets the end subscribers, the current screen, the history and the transition.
    void Reset();
    // Boxes of the flow's screens: during a transition the incoming and the outgoing screen, otherwise
    // the current one, then the history from the most recent entry.
    void DebugRender(int leftX, int topY, int columnWidth, int lineHeight) const;

    // A change of screen of this flow completed.
    engine::Event<>& _pOnScreenChanged() { return _onScreenChanged; }
    engine::Event<>& _pOnEnd() { return _onEnd; }

    // How many times the flow has been given back to its pool: a screen's hold on the flow from an earlier
    // use no longer acts on it.
    uint64_t _pUse() const { return _use; }
    void EndUse() { ++_use; }
    const std::shared_ptr<const char>& LifeToken() const { return _life; }

private:
    void ChangeScreen(bool doClearHistory, bool doAdd, ScreenBase* nextScreen, Action onComplete);
    // Logs the error of a screen that another flow holds.
    bool IsRefused(const ScreenBase& nextScreen) const;

    engine::Ref<ScreenBase> _currentScreen;
    std::vector<engine::Ref<ScreenBase>> _screenHistory;
    ScreenTransition _screenTransition;
    engine::Event<> _onScreenChanged;
    engine::Event<> _onEnd;
    uint64_t _use = 0;
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

}  // namespace BraskEngine
