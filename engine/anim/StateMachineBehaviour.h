#pragma once

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;

// A behaviour placed on an animator state: the animator calls it when it enters the state (a
// transition into it starts) and when it leaves it (a transition out of it completes). Each animator
// has its own instances, made from the controller's data by registered type name; a behaviour type
// with `static void Describe(engine::RecordBuilder<T>&)` reads its fields from the data:
//   {"type": "StateRecorder", "_label": "in"}
// Register in the source file with ENGINE_REGISTER_STATE_BEHAVIOUR(Type).
class StateMachineBehaviour {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& fields)>;

    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

    static void Register(std::string type, Factory factory);
    static bool IsRegistered(std::string_view type);
    // A new behaviour of the registered type with the data's fields; null for an unknown type.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view type, const nlohmann::json& fields);

protected:
    StateMachineBehaviour() = default;
};

namespace detail {
// Behaviours hold no references to scene objects; one asked for is logged and left empty.
ReadContext& StateBehaviourReadContext();

template <class T>
std::unique_ptr<StateMachineBehaviour> MakeStateBehaviour(const nlohmann::json& fields) {
    auto behaviour = std::make_unique<T>();
    if constexpr (Record<T>) {
        nlohmann::json own = fields;
        own.erase("type");
        ReadRecordFields(TypeRegistry::DescribeRecord<T>(RecordName<T>()), behaviour.get(), own,
                         StateBehaviourReadContext());
    }
    return behaviour;
}
}  // namespace detail

}  // namespace engine

#define ENGINE_REGISTER_STATE_BEHAVIOUR(Type)                                                                  \
    namespace {                                                                                                \
    [[maybe_unused]] const bool ENGINE_TYPE_CONCAT(engineStateBehaviourRegistered, __LINE__) =                 \
        (::engine::StateMachineBehaviour::Register(#Type, &::engine::detail::MakeStateBehaviour<Type>), true); \
    }
