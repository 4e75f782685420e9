#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// Name tables for enumerations: text to value and back, for data files, logs and analytics.
//
//   enum class eSuit { DIAMONDS, HEARTS, SPADES, CLUBS };
//   ENGINE_ENUM_NAMES(eSuit, DIAMONDS, HEARTS, SPADES, CLUBS)
//
// The macro stands in the enumeration's own namespace, after the enumeration. Values keep whatever
// numbers the enumeration gives them; the table lists each value with its identifier as text.

#define ENGINE_ENUM_PARENS ()
#define ENGINE_ENUM_EXPAND(...) \
    ENGINE_ENUM_EXPAND4(ENGINE_ENUM_EXPAND4(ENGINE_ENUM_EXPAND4(ENGINE_ENUM_EXPAND4(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND4(...) \
    ENGINE_ENUM_EXPAND3(ENGINE_ENUM_EXPAND3(ENGINE_ENUM_EXPAND3(ENGINE_ENUM_EXPAND3(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND3(...) \
    ENGINE_ENUM_EXPAND2(ENGINE_ENUM_EXPAND2(ENGINE_ENUM_EXPAND2(ENGINE_ENUM_EXPAND2(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND2(...) \
    ENGINE_ENUM_EXPAND1(ENGINE_ENUM_EXPAND1(ENGINE_ENUM_EXPAND1(ENGINE_ENUM_EXPAND1(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND1(...) __VA_ARGS__
#define ENGINE_ENUM_FOR_EACH(macro, type, ...) \
    __VA_OPT__(ENGINE_ENUM_EXPAND(ENGINE_ENUM_FOR_EACH_HELPER(macro, type, __VA_ARGS__)))
#define ENGINE_ENUM_FOR_EACH_HELPER(macro, type, first, ...) \
    macro(type, first) __VA_OPT__(ENGINE_ENUM_FOR_EACH_AGAIN ENGINE_ENUM_PARENS(macro, type, __VA_ARGS__))
#define ENGINE_ENUM_FOR_EACH_AGAIN() ENGINE_ENUM_FOR_EACH_HELPER
#define ENGINE_ENUM_ENTRY(type, value) std::pair<type, std::string_view>{type::value, #value},

#define ENGINE_ENUM_NAMES(type, ...)                                                   \
    [[maybe_unused]] constexpr auto EngineEnumNameTable(const type*) {                 \
        return std::array{ENGINE_ENUM_FOR_EACH(ENGINE_ENUM_ENTRY, type, __VA_ARGS__)}; \
    }

namespace engine {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(const E* e) {
    EngineEnumNameTable(e);
};

template <NamedEnum E>
constexpr auto EnumNameTable() {
    return EngineEnumNameTable(static_cast<const E*>(nullptr));
}

// The identifier of `value`, or an empty text for a number outside the table.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumNameTable<E>()) {
        if (v == value) return name;
    }
    return {};
}

// The value whose identifier is `name` (exact, case-sensitive), if any.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNameTable<E>()) {
        if (n == name) return v;
    }
    return std::nullopt;
}

// All values of the table, in declaration order.
template <NamedEnum E>
constexpr auto EnumValues() {
    constexpr auto table = EnumNameTable<E>();
    std::array<E, table.size()> values{};
    for (size_t i = 0; i < table.size(); ++i) values[i] = table[i].first;
    return values;
}

template <NamedEnum E>
constexpr bool EnumIsDefined(E value) {
    for (const auto& entry : EnumNameTable<E>()) {
        if (entry.first == value) return true;
    }
    return false;
}

template <class E>
constexpr auto ToUnderlying(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

}  // namespace engine
