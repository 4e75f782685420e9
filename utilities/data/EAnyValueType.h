#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace BraskEngine {

// The kind of a variant value node, fixed when the node is made.
enum class EAnyValueType {
    NULL_TYPE = 0,  // no value
    SIMPLE = 1,     // a text
    ARRAY = 2,      // an ordered list of child nodes
    OBJECT = 3,     // child nodes by unique text key
};

constexpr auto EngineEnumNameTable(const EAnyValueType*) {
    using Entry = std::pair<EAnyValueType, std::string_view>;
    return std::array{Entry{EAnyValueType::NULL_TYPE, "NULL"}, Entry{EAnyValueType::SIMPLE, "SIMPLE"},
                      Entry{EAnyValueType::ARRAY, "ARRAY"}, Entry{EAnyValueType::OBJECT, "OBJECT"}};
}

// The tests on a kind.
namespace AnyValueExtensions {
constexpr bool IsSimple(EAnyValueType type) { return type == EAnyValueType::SIMPLE; }
constexpr bool IsArray(EAnyValueType type) { return type == EAnyValueType::ARRAY; }
constexpr bool IsObject(EAnyValueType type) { return type == EAnyValueType::OBJECT; }
}  // namespace AnyValueExtensions

}  // namespace BraskEngine
