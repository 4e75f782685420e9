#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace BraskEngine {

// The group an action of an ActionQueue belongs to: none, a text, a number, or an object's identity,
// compared by value (texts and numbers) or by address (objects).
//   queue.AddAction(action, {}, true, "fetch", "GameDataDatabaseFacade");
//   queue.CancelActions(this);
class ActionGroupId {
public:
    ActionGroupId() = default;
    ActionGroupId(std::nullptr_t) {}                                     // NOLINT: implicit by design
    ActionGroupId(std::string text) : _value(std::move(text)) {}         // NOLINT: implicit by design
    ActionGroupId(std::string_view text) : _value(std::string(text)) {}  // NOLINT: implicit by design
    ActionGroupId(const char* text) : _value(std::string(text)) {}       // NOLINT: implicit by design
    template <std::integral T>
        requires(!std::is_same_v<T, bool>)
    ActionGroupId(T number) : _value(static_cast<int64_t>(number)) {}  // NOLINT: implicit by design
    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, char>)
    ActionGroupId(const T* object) : _value(static_cast<const void*>(object)) {}  // NOLINT: implicit by design

    bool IsNone() const { return std::holds_alternative<std::monostate>(_value); }
    friend bool operator==(const ActionGroupId& a, const ActionGroupId& b) = default;
    size_t Hash() const { return std::hash<Value>{}(_value); }

private:
    using Value = std::variant<std::monostate, int64_t, std::string, const void*>;
    Value _value;
};

}  // namespace BraskEngine

template <>
struct std::hash<BraskEngine::ActionGroupId> {
    size_t operator()(const BraskEngine::ActionGroupId& id) const { return id.Hash(); }
};
