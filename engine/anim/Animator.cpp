/*
 * Plays the states of a controller: StartOver binds it and resets the play, then Advance moves the
 * clips on, fires their events and starts or completes transitions. SetBool merely stores a value,
 * which counts when Advance next tests the conditions. Parameters, behaviours and the running
 * transition are held by index into the bound controller, so they are reset together when it
 * changes. Behaviours and event receivers may call back into the animator, so its members are
 * updated before they run.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventSender.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace engine {

void Animator::Describe(TypeBuilder<Animator>& type) { ENGINE_FIELD_UNPREFIXED(type, _controller); }

ENGINE_REGISTER_TYPE(Animator)

void Animator::OnCreate() { Engine::Current().GetAnimation().Animators().Add(*this); }

// Parameters go back to their defaults here, so a bool set while the animator was disabled does
// not last.
void Animator::OnEnable() { StartOver(); }

void Animator::OnRemove() { Engine::Current().GetAnimation().Animators().Remove(*this); }

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    StartOver();
}

void Animator::StartOver() {
    // Behaviour instances are made anew only for a different controller; a restart on the same one
    // keeps them with whatever they have stored.
    if (_bound != _controller) {
        _bound = _controller;
        _behaviours.clear();
        if (_bound) {
            for (const AnimatorController::State& state : _bound->States()) {
                // A state without behaviours gets an empty list too, so that a state's index is
                // also its index in _behaviours.
                auto& made = _behaviours.emplace_back();
                for (const AnimatorController::Behaviour& behaviour : state.behaviours) {
                    if (auto instance = StateMachineBehaviour::Create(behaviour.type, behaviour.fields)) {
                        made.push_back(std::move(instance));
                    }
                }
            }
        }
    }
    _parameters.clear();
    _next.reset();
    _transition.reset();
    _transitionElapsed = 0.0;
    // The default state's enter step is left to the next Advance; no exit step runs for the state
    // that was playing.
    _entered = false;
    if (!_bound) return;
    for (const AnimatorController::Parameter& parameter : _bound->Parameters())
        _parameters.push_back(parameter.defaultValue);
    _current = Running{_bound->DefaultState(), 0.0, Time::FrameCount()};
}

std::optional<size_t> Animator::Parameter(std::string_view name) const {
    return _bound ? _bound->FindParameter(name) : std::nullopt;
}

void Animator::SetBool(std::string_view name, bool value) {
    // The controller field can be filled without SetController. Starting over first makes the name
    // resolve against the new controller and keeps the value from being reset by the next Advance.
    if (_bound != _controller) StartOver();
    const std::optional<size_t> index = Parameter(name);
    if (!index) {
        Log::Warning("[Animator:" + GetName() + "] Parameter '" + std::string(name) + "' does not exist");
        return;
    }
    _parameters[*index] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const std::optional<size_t> index = Parameter(name);
    return index && _parameters[*index];
}

bool Animator::IsInTransition(int layerIndex) const { return layerIndex == 0 && _transition.has_value(); }

AnimatorStateInfo Animator::Info(const Running& running) const {
    const AnimatorController::State& state = _bound->States()[running.state];
    const float length = state.clip ? state.clip->Length() : 0.0f;
    return {state.name, length, state.clip && state.clip->IsLooping(),
            length > 0.0f ? static_cast<float>(running.time / length) : 1.0f};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    return layerIndex == 0 && _bound ? Info(_current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    return layerIndex == 0 && _bound && _next ? Info(*_next) : AnimatorStateInfo{};
}

// The info is taken once, so the state's behaviours are all given the same snapshot.
void Animator::Enter(const Running& running) {
    const AnimatorStateInfo info = Info(running);
    for (const auto& behaviour : _behaviours[running.state]) {
        CallGuarded([&] { behaviour->OnStateEnter(*this, info, 0); }, [this] { return ToString() + ".OnStateEnter"; });
    }
}

void Animator::Exit(const Running& running) {
    const AnimatorStateInfo info = Info(running);
    for (const auto& behaviour : _behaviours[running.state]) {
        CallGuarded([&] { behaviour->OnStateExit(*this, info, 0); }, [this] { return ToString() + ".OnStateExit"; });
    }
}

void Animator::Play(std::string_view stateName) {
    const std::optional<size_t> index = _bound ? _bound->FindState(stateName) : std::nullopt;
    if (!index) {
        Log::Warning("[Animator:" + GetName() + "] State '" + std::string(stateName) + "' does not exist");
        return;
    }
    // A copy, since _current is overwritten before the exit step runs; behaviours thus already see
    // the new state as current. Playing the current state again restarts it.
    const Running left = _current;
    _next.reset();
    _transition.reset();
    _current = Running{*index, 0.0, Time::FrameCount()};
    // Before the first Advance the old state was never entered, so it gets no exit step, and that
    // Advance enters the new one.
    if (!_entered) return;
    Exit(left);
    Enter(_current);
}

void Animator::AdvanceState(Running& running, double step) {
    // Holding the clip keeps the event pointers valid if a receiver changes the controller.
    const std::shared_ptr<AnimationClip> clip = _bound->States()[running.state].clip;
    const double from = running.time;
    running.time += step;
    // With a zero step nothing is passed; an event at 0 fires on the first real step, whose range
    // includes its start.
    if (!clip || step <= 0.0) return;
    std::vector<const AnimationClip::Event*> events;
    if (clip->IsLooping()) {
        events = clip->EventsBetween(from, running.time, false);
    } else if (from < clip->Length()) {
        // With length 0.5, a step from 0.45 to 0.55 fires the events from 0.45 up to and including
        // 0.5. The time stays 0.55, so the next step fires nothing.
        const bool ends = running.time >= clip->Length();
        events = clip->EventsBetween(from, std::min<double>(running.time, clip->Length()), ends);
    }
    for (const AnimationClip::Event* event : events) AnimationEventSender::Send(GetGameObject(), *event, "Animator");
}

bool Animator::CanStart(const AnimatorController::Transition& transition) const {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        if (_parameters[condition.parameter] != condition.value) return false;
    }
    // A state without length has normalised time 1, so an exit time of 1 or less is met at once
    // and a greater one never.
    return !transition.exitTime || Info(_current).normalizedTime >= *transition.exitTime;
}

void Animator::StartTransition(size_t index) {
    const AnimatorController::Transition& transition = _bound->Transitions()[index];
    _transition = index;
    _transitionElapsed = 0.0;
    _next = Running{transition.to, 0.0, Time::FrameCount()};
    // The entered state's step runs before the left state's exit step, the reverse of Play.
    Enter(*_next);
    if (transition.duration <= 0.0f) CompleteTransition();
}

void Animator::CompleteTransition() {
    // The enter step may have called Play, which drops the transition and leaves nothing to
    // complete.
    if (!_next) return;
    const Running left = _current;
    // Time and start frame are carried over, so the clip goes on from where it got to during the
    // transition.
    _current = *_next;
    _next.reset();
    _transition.reset();
    Exit(left);
}

void Animator::Advance(float deltaTime) {
    if (_bound != _controller) StartOver();
    if (!_bound) return;
    const int64_t frame = Time::FrameCount();
    if (!_entered) {
        // Set before the enter step, so that a Play called from it runs its exit and enter steps.
        _entered = true;
        Enter(_current);
    }
    AdvanceState(_current, _current.startFrame == frame ? 0.0 : deltaTime);
    // Tested after the current state's events, as one of them may have ended the transition.
    if (_next) AdvanceState(*_next, _next->startFrame == frame ? 0.0 : deltaTime);
    if (_transition) {
        // Counting begins on the Advance after the start: with duration 0.25 and steps of 0.1 the
        // sum goes 0.1, 0.2, 0.3 and the third completes it.
        _transitionElapsed += deltaTime;
        if (_transitionElapsed >= _bound->Transitions()[*_transition].duration) CompleteTransition();
        return;
    }
    const std::vector<AnimatorController::Transition>& transitions = _bound->Transitions();
    // Data order is priority. Returning after one start means that a chain of transitions without
    // duration moves one state per Advance.
    for (size_t i = 0; i < transitions.size(); ++i) {
        if (transitions[i].from == _current.state && CanStart(transitions[i])) {
            StartTransition(i);
            return;
        }
    }
}

}  // namespace engine
