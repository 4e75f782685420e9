#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

// Runs an animator controller on scaled frame time (one layer, index 0). Enabling it starts over: the
// parameters take their defaults and the default state is entered. In each animation phase the
// current state's clip advances (and, during a transition, the next state's), firing the clip events
// it passes on the object's components; a running transition completes once its duration has elapsed
// (the left state's behaviours get their exit step); otherwise the first transition out of the
// current state whose conditions hold starts (the entered state's behaviours get their enter step),
// and one without duration completes at once. A state entered in a frame advances from the next one.
// Data fields: "controller" (a controller's name).
class Animator : public Component {
    ENGINE_TYPE(Animator, Component)
public:
    Animator() = default;
    static void Describe(TypeBuilder<Animator>& type);

    const std::shared_ptr<AnimatorController>& GetController() const { return _controller; }
    // A new controller starts over at its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // An unknown parameter is logged and ignored (reads false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool IsInTransition(int layerIndex) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The state a running transition leads to; an empty info when there is none.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    // Switches to the state at once, dropping a running transition (exit and enter steps run).
    void Play(std::string_view stateName);

    // One step of scaled frame time (the animation phase of the frame).
    void Advance(float deltaTime);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnRemove() override;

private:
    struct Running {
        size_t state = 0;
        double time = 0.0;
        int64_t startFrame = -1;
    };

    void StartOver();
    AnimatorStateInfo Info(const Running& running) const;
    void AdvanceState(Running& running, double step);
    bool CanStart(const AnimatorController::Transition& transition) const;
    void StartTransition(size_t index);
    void CompleteTransition();
    void Enter(const Running& running);
    void Exit(const Running& running);
    std::optional<size_t> Parameter(std::string_view name) const;

    std::shared_ptr<AnimatorController> _controller;
    // The controller the parameters, behaviours and states below belong to.
    std::shared_ptr<AnimatorController> _bound;
    std::vector<bool> _parameters;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> _behaviours;
    Running _current;
    std::optional<Running> _next;
    std::optional<size_t> _transition;
    double _transitionElapsed = 0.0;
    bool _entered = false;
};

}  // namespace engine
