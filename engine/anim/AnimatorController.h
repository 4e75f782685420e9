#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An animator's state machine (one layer): bool parameters with defaults, states that play clips
// and carry behaviours, a default state, and transitions between states with a duration (seconds)
// that start when all their conditions hold (and, with an exit time, once the state's normalised time
// has reached it). Controllers are data, listed in the resource data file "Assets/AnimatorControllers":
//   [ {"name": "Popup", "parameters": [{"name": "SHOW", "default": false}], "defaultState": "Hidden",
//      "states": [{"name": "Hidden"},
//                 {"name": "In", "clip": "Popup_In",
//                  "behaviours": [{"type": "StateRecorder", "_label": "in"}]}],
//      "transitions": [{"from": "Hidden", "to": "In", "duration": 0.25,
//                       "conditions": [{"parameter": "SHOW", "value": true}]},
//                      {"from": "In", "to": "Hidden", "exitTime": 1.0}]} ]
// Clips are named from the clip table. Fields and data files refer to controllers by name.
class AnimatorController {
public:
    static constexpr const char* KIND = "animator controller";

    struct Parameter {
        std::string name;
        bool defaultValue = false;
    };
    struct Behaviour {
        std::string type;
        nlohmann::json fields;
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        std::vector<Behaviour> behaviours;
    };
    struct Condition {
        size_t parameter = 0;
        bool value = true;
    };
    struct Transition {
        size_t from = 0;
        size_t to = 0;
        float duration = 0.0f;
        std::optional<float> exitTime;
        std::vector<Condition> conditions;
    };

    // Throws std::invalid_argument when a transition or condition names no state or parameter, or there
    // are no states.
    AnimatorController(std::string name, std::vector<Parameter> parameters, std::vector<State> states,
                       size_t defaultState, std::vector<Transition> transitions);

    static std::shared_ptr<AnimatorController> Find(std::string_view name);
    // Throws for unknown clips, state names, parameters and behaviour types.
    static std::shared_ptr<AnimatorController> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    size_t DefaultState() const { return _defaultState; }
    const std::vector<Transition>& Transitions() const { return _transitions; }
    std::optional<size_t> FindState(std::string_view name) const;
    std::optional<size_t> FindParameter(std::string_view name) const;

private:
    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    size_t _defaultState;
    std::vector<Transition> _transitions;
};

}  // namespace engine
