#pragma once

#include "progress/tutorial/ControllerFtue.h"
#include "progress/tutorial/FtueModBase.h"
#include "progress/tutorial/FtueScript.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Time.h"

#include <string>
#include <string_view>

// The common shape of a tutorial module: a state machine over its nested eState that starts in its start
// state, switches with SwitchToState (which runs the new state's entry actions) and tests one state's exit
// per frame while it runs. A module names its guards (the screens switching and stepping need, whether it
// stands still in PAUSE, whether it forgets the tapped hand after each step) and writes its script in
// EnterState and StepState.
//   class FtueModLevel3 final : public FtueModScript<FtueModLevel3State> { ... };
template <class TState>
class FtueModScript : public FtueModBase {
    ENGINE_TYPE_INLINE(FtueModScript, FtueModBase, "FtueModScript")
public:
    using eState = TState;

    static void Describe(engine::TypeBuilder<FtueModScript>& type) { ENGINE_FIELD(type, _stateToStart); }

    eState _stateToStart{};

    eState _pStateCurrent() const { return _stateCurrent; }
    float _pStateTimer() const { return _stateTimer; }

    void OnStartMod() override {
        FtueModBase::OnStartMod();
        engine::Log::Info(Prefix() + "STARTING Module");
        SwitchToState(StartState(), true);
    }

    void OnFinishMod() override { engine::Log::Info(Prefix() + "FINISHING Module"); }

    void SwitchToState(eState nextState, bool shouldSwitch) {
        if (!shouldSwitch || !FtueScript::GuardsMet(_guards.switchNeeds)) return;
        _stateCurrent = nextState;
        _stateTimer = 0;
        engine::Log::Info(Prefix() + "Changed To State: " + std::string(engine::EnumName(nextState)));
        EnterState(nextState);
    }

protected:
    explicit FtueModScript(FtueScript::Guards guards) : _guards(guards) {}

    // The module's class name, in front of its log lines.
    virtual std::string_view ClassName() const = 0;
    virtual eState StartState() const { return _stateToStart; }
    virtual void EnterState(eState state) = 0;
    // The state's per-frame actions and its exit test.
    virtual void StepState(eState state) = 0;

    void OnFrame() override {
        if (!_active || !FtueScript::GuardsMet(_guards.stepNeeds)) return;
        if (_guards.stopsInPause && FtueScript::InPause()) return;
        _stateTimer += engine::Time::DeltaTime();
        StepState(_stateCurrent);
        if (_guards.resetsClaimedHand) ControllerFtue::_pFtuePotentialClaimedHand(GameDefines::eHandType::NO_HAND);
    }

    // Leaves the current state for `next` when `exit` holds.
    void ExitTo(bool exit, eState next) {
        if (exit) SwitchToState(next, true);
    }
    // The start of a round's lesson: the belt is held until the play screen's intro is over.
    void WaitForIntro(eState next) {
        FtueScript::HoldBelt(true);
        ExitTo(FtueScript::IntroOver(), next);
    }
    // The reminder of a waiting state.
    void Reminder(std::string_view key, float y) { ShowMessageOnInactivity(FtueScript::Localised(key), 0, y, 0); }
    // The end of the script: the module stops running.
    void Stop() { _active = false; }

    eState _stateCurrent{};
    float _stateTimer = 0;

private:
    std::string Prefix() const { return std::string(ClassName()) + " - "; }

    FtueScript::Guards _guards;
};
