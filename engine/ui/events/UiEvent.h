#pragma once

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// A call bound in a data file: a registered method, by name, of a component on a target object
// (the component of the named registered type, or the first component whose type has the method),
// with an optional fixed argument.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    std::optional<MethodArgument> argument;

    // Calls the method with the fixed argument; without one, with the event's own argument when it
    // has one that the method takes, else with none. Problems are logged; the call runs inside the
    // error boundary.
    void Invoke(const std::optional<MethodArgument>& eventArgument) const;
};

namespace detail {
template <class T>
std::optional<MethodArgument> ToMethodArgument(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                  std::is_same_v<V, std::string>) {
        return MethodArgument(value);
    } else {
        return std::nullopt;
    }
}

std::vector<PersistentCall> ReadPersistentCalls(const nlohmann::json& value, ReadContext& context);
nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls);
std::vector<PersistentCall> CopyPersistentCalls(const std::vector<PersistentCall>& calls, const CopyContext& context);
}  // namespace detail

// The event of a widget (a click, a changed value): calls bound in data files, then listeners added
// in code. Copies of an object keep the bound calls (with targets inside the copied tree remapped),
// not the listeners. In data files a list of calls:
//   "onClick": [ {"target": "Pause", "component": "PausePopup", "method": "OnBtnResume"},
//                {"target": "Pause/Panel", "method": "SetVolume", "argument": 0.5} ]
template <class... Args>
class UiEvent {
public:
    using Listener = Delegate<void(Args...)>;

    void AddListener(Listener listener) { _listeners.Subscribe(std::move(listener)); }
    bool RemoveListener(const Listener& listener) { return _listeners.Unsubscribe(listener); }
    // Removes the listeners added in code; bound calls stay.
    void RemoveAllListeners() { _listeners.Clear(); }

    const std::vector<PersistentCall>& GetPersistentCalls() const { return _calls; }
    void SetPersistentCalls(std::vector<PersistentCall> calls) { _calls = std::move(calls); }

    void Invoke(Args... args) const {
        std::optional<MethodArgument> argument;
        if constexpr (sizeof...(Args) == 1) argument = detail::ToMethodArgument(args...);
        const std::vector<PersistentCall> calls = _calls;
        for (const PersistentCall& call : calls) call.Invoke(argument);
        CallGuarded([&] { _listeners.Raise(args...); }, [] { return std::string("UI event listener"); });
    }

private:
    std::vector<PersistentCall> _calls;
    Event<Args...> _listeners;
};

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static std::string TypeName() { return "event"; }
    static void Read(UiEvent<Args...>& field, const nlohmann::json& value, ReadContext& context) {
        field.SetPersistentCalls(detail::ReadPersistentCalls(value, context));
    }
    static nlohmann::json Write(const UiEvent<Args...>& field) {
        return detail::WritePersistentCalls(field.GetPersistentCalls());
    }
    static void Copy(const UiEvent<Args...>& from, UiEvent<Args...>& to, const CopyContext& context) {
        to.SetPersistentCalls(detail::CopyPersistentCalls(from.GetPersistentCalls(), context));
    }
};

}  // namespace engine
