/*
 * Builds controllers from data and checks them. FromData reads parameters and states first, then
 * turns the names in transitions and conditions into indexes into those lists, and the constructor
 * checks the ranges again for controllers made directly in code. An animator can therefore index
 * states and parameters without checks of its own. Bad data ends in an exception rather than a
 * partly built controller.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/runtime/Engine.h"

#include <stdexcept>

namespace engine {

namespace {

// A linear search in which the first of several items with the same name wins.
template <class T>
std::optional<size_t> IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return i;
    }
    return std::nullopt;
}

// The lookup for names the data must get right: it throws with the kind and name, where
// IndexByName returns nothing.
template <class T>
size_t Require(const std::vector<T>& items, const std::string& name, const char* kind) {
    const std::optional<size_t> index = IndexByName(items, name);
    if (!index) throw std::invalid_argument(std::string("no ") + kind + " '" + name + "'");
    return *index;
}

}  // namespace

AnimatorController::AnimatorController(std::string name, std::vector<Parameter> parameters, std::vector<State> states,
                                       size_t defaultState, std::vector<Transition> transitions)
    : _name(std::move(name)),
      _parameters(std::move(parameters)),
      _states(std::move(states)),
      _defaultState(defaultState),
      _transitions(std::move(transitions)) {
    // The second test alone would also catch an empty list, as no index is below 0.
    if (_states.empty() || _defaultState >= _states.size())
        throw std::invalid_argument("a controller needs its default state");
    // A transition may lead back to its own state; just the ranges are checked.
    for (const Transition& transition : _transitions) {
        if (transition.from >= _states.size() || transition.to >= _states.size()) {
            throw std::invalid_argument("a transition joins states of the controller");
        }
        for (const Condition& condition : transition.conditions) {
            if (condition.parameter >= _parameters.size()) throw std::invalid_argument("a condition tests a parameter");
        }
    }
}

std::shared_ptr<AnimatorController> AnimatorController::Find(std::string_view name) {
    return Engine::Current().GetAnimation().Controllers().Find(name);
}

std::shared_ptr<AnimatorController> AnimatorController::FromData(const nlohmann::json& entry) {
    std::vector<Parameter> parameters;
    for (const nlohmann::json& item : entry.value("parameters", nlohmann::json::array())) {
        parameters.push_back({item.at("name").get<std::string>(), item.value("default", false)});
    }
    std::vector<State> states;
    for (const nlohmann::json& item : entry.at("states")) {
        State state{item.at("name").get<std::string>(), nullptr, {}};
        if (item.contains("clip")) {
            const std::string clip = item.at("clip").get<std::string>();
            // Clips are looked up while the controller is read, so a name missing from the clip
            // table fails here and not during play. A state without "clip" keeps a null one.
            state.clip = AnimationClip::Find(clip);
            if (!state.clip) throw std::invalid_argument("no animation clip '" + clip + "'");
        }
        for (const nlohmann::json& behaviour : item.value("behaviours", nlohmann::json::array())) {
            const std::string type = behaviour.at("type").get<std::string>();
            // Checked now because Create returns null for an unknown type and the animator would
            // leave that behaviour out silently.
            if (!StateMachineBehaviour::IsRegistered(type))
                throw std::invalid_argument("no state behaviour type '" + type + "'");
            // The whole entry is kept as the fields, "type" included, and is handed to the factory
            // for each instance made.
            state.behaviours.push_back({type, behaviour});
        }
        states.push_back(std::move(state));
    }
    // Without "defaultState" the first state is taken; if there are no states, index 0 is refused
    // by the constructor.
    const size_t defaultState =
        entry.contains("defaultState") ? Require(states, entry.at("defaultState").get<std::string>(), "state") : 0;
    std::vector<Transition> transitions;
    for (const nlohmann::json& item : entry.value("transitions", nlohmann::json::array())) {
        Transition transition;
        // With states "Hidden" and "In" in that order, a transition from "Hidden" to "In" is
        // stored as 0 to 1.
        transition.from = Require(states, item.at("from").get<std::string>(), "state");
        transition.to = Require(states, item.at("to").get<std::string>(), "state");
        transition.duration = item.value("duration", 0.0f);
        // Left unset, the transition does not wait for the clip; an exit time of 0 would be a
        // value like any other.
        if (item.contains("exitTime")) transition.exitTime = item.at("exitTime").get<float>();
        for (const nlohmann::json& condition : item.value("conditions", nlohmann::json::array())) {
            // A condition that gives no value asks for true.
            transition.conditions.push_back(
                {Require(parameters, condition.at("parameter").get<std::string>(), "parameter"),
                 condition.value("value", true)});
        }
        transitions.push_back(std::move(transition));
    }
    return std::make_shared<AnimatorController>(entry.at("name").get<std::string>(), std::move(parameters),
                                                std::move(states), defaultState, std::move(transitions));
}

std::optional<size_t> AnimatorController::FindState(std::string_view name) const { return IndexByName(_states, name); }

std::optional<size_t> AnimatorController::FindParameter(std::string_view name) const {
    return IndexByName(_parameters, name);
}

}  // namespace engine
