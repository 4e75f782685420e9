/*
 * Runs the calls that data files bind to UI events, and carries lists of them to and from JSON and
 * between copied objects. UiEvent's codec goes through the three list functions, while
 * UiEvent::Invoke hands each call the event's argument when it has one of a supported type. A call
 * resolves its target, narrows the components by type if one is named, and tries them in order
 * until one has the method.
 */
#include "engine/ui/events/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/systems/NamedCall.h"

namespace engine {

void PersistentCall::Invoke(const std::optional<MethodArgument>& eventArgument) const {
    GameObject* object = target.Get();
    if (object == nullptr) {
        Log::Error("[UiEvent] The target of the bound call '" + method + "' is missing");
        return;
    }
    // Stays null when no component type is named, and the loop below then tries every component.
    const TypeInfo* wanted = nullptr;
    if (!component.empty()) {
        wanted = TypeRegistry::Find(component);
        if (wanted == nullptr) {
            Log::Error("[UiEvent] No component type '" + component + "' for the bound call '" + method + "'");
            return;
        }
    }
    const std::vector<MethodArgument> candidates = NamedCall::Candidates(argument, eventArgument);
    for (const auto& candidate : object->GetAllComponents()) {
        if (wanted != nullptr && !candidate->GetType().IsA(*wanted)) continue;
        switch (NamedCall::Call(*candidate, method, candidates)) {
            case NamedCall::Outcome::Called: return;
            // A mismatch ends the search, so a later component with a fitting method of the same
            // name is not tried.
            case NamedCall::Outcome::ArgumentMismatch:
                Log::Error("[UiEvent] '" + object->GetPath() + "': the method '" + method +
                           "' does not take the argument");
                return;
            // Leaves only the switch; the loop goes on to the next component.
            case NamedCall::Outcome::NoMethod: break;
        }
    }
    Log::Error("[UiEvent] '" + object->GetPath() + "' has no method '" + method + "'" +
               (component.empty() ? std::string() : " on " + component));
}

namespace detail {

std::vector<PersistentCall> ReadPersistentCalls(const nlohmann::json& value, ReadContext& context) {
    if (!value.is_array()) throw std::invalid_argument("an event is written as a list of calls");
    std::vector<PersistentCall> calls;
    for (const nlohmann::json& entry : value) {
        PersistentCall call;
        // The target and method keys are required, as at() throws without them; component and
        // argument may be left out.
        FieldCodec<Ref<GameObject>>::Read(call.target, entry.at("target"), context);
        call.component = entry.value("component", std::string());
        call.method = entry.at("method").get<std::string>();
        if (entry.contains("argument")) call.argument = NamedCall::ArgumentFromData(entry.at("argument"));
        calls.push_back(std::move(call));
    }
    return calls;
}

nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
    nlohmann::json list = nlohmann::json::array();
    for (const PersistentCall& call : calls) {
        nlohmann::json entry{{"target", FieldCodec<Ref<GameObject>>::Write(call.target)}, {"method", call.method}};
        // Optional keys are written only when set, matching what the reader accepts as absent.
        if (!call.component.empty()) entry["component"] = call.component;
        if (call.argument) entry["argument"] = NamedCall::ArgumentToData(*call.argument);
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<PersistentCall> CopyPersistentCalls(const std::vector<PersistentCall>& calls, const CopyContext& context) {
    // Copying the whole list first carries over names and arguments, so only the targets need
    // remapping.
    std::vector<PersistentCall> copies = calls;
    for (size_t i = 0; i < calls.size(); ++i)
        FieldCodec<Ref<GameObject>>::Copy(calls[i].target, copies[i].target, context);
    return copies;
}

}  // namespace detail

}  // namespace engine
