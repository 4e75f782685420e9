/*
 * Reads C++ values out of JSON nodes in two styles. The keyed reads go through KeyedMember and
 * accept one exact kind, falling back to a default. The value reads switch on the node's kind,
 * convert as their flags permit, and end in Succeed or Fail, so the output is assigned on both
 * outcomes and never keeps the caller's earlier value. The child reads are thin wrappers:
 * ChildRead checks the parent, looks up the member and passes it to the matching value read.
 */
#include "utilities/json/JsonTypedReads.h"

#include "utilities/json/JsonArguments.h"
#include "utilities/json/JsonExtensions.h"

#include "engine/core/Errors.h"
#include "engine/text/InvariantText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace BraskEngine::Extensions {

namespace {

// Both powers of two are exact as doubles, while the largest int64_t and uint64_t values, each one
// less, are not and would round up to them. The range checks therefore use the powers, and the
// casts treat that upper end separately.
constexpr double TWO_TO_63 = 9223372036854775808.0;
constexpr double TWO_TO_64 = 18446744073709551616.0;
// The largest finite float, written as a double so that the comparison happens before narrowing.
constexpr double FLOAT_MAX = 3.4028234663852886e38;

// The member's node when it exists, is not null and has exactly `kind`.
const JsonNode* KeyedMember(const JsonNodePtr& node, std::string_view key, JsonNodeType kind) {
    // Has is asked before Get, so an absent key never reaches Get.
    if (!node || !node->Has(key)) return nullptr;
    const JsonNodePtr& member = node->Get(key);
    // The raw pointer does not own the node. It is meant for immediate use, while the tree still
    // holds the member.
    return member && member->Kind() == kind ? member.get() : nullptr;
}

// Both parameters must deduce the same T, which is why callers cast the value or name T explicitly
// when the types differ.
template <class T>
bool Succeed(T& result, T value) {
    result = value;
    return true;
}

// Overwrites the output with an empty value: empty text, false or zero.
template <class T>
bool Fail(T& result) {
    result = T{};
    return false;
}

// Both ends are included. Not-a-number fails both comparisons, so it never gets through to an
// integer cast, where the result would be undefined.
bool InRange(double value, double low, double high) { return value >= low && value <= high; }

// Floating text: nothing but a finite number within +/-limit reads.
std::optional<double> ParseReal(const std::string& text, double limit) {
    const std::optional<double> value = engine::text::ParseDoubleGrouped(text);
    // The limit is applied while the value is still a double: "1e39" is finite but fails against
    // the float limit, and passes against the double limit.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > limit) return std::nullopt;
    return value;
}

// Shared body of the child reads. A null parent throws, whereas a missing or null child is an
// ordinary failure. The flags are forwarded by position, and default arguments do not carry over
// through a function pointer, so each wrapper must pass all of them in the value read's order.
// They are all bool, so a swapped pair would still compile.
template <class T, class Read, class... Flags>
bool ChildRead(const JsonNodePtr& parentData, std::string_view childKey, T& result, Read read, Flags... flags) {
    RequireJsonNode(parentData, "parentData");
    // Tested before the lookup, so TryGet is called only on an Object.
    if (!parentData->IsObject()) return Fail(result);
    const JsonNodePtr child = TryGet(parentData, childKey);
    if (!child) return Fail(result);
    return read(child, result, flags...);
}

}  // namespace

std::string TryGetString(const JsonNodePtr& node, std::string_view key, std::string_view defaultValue) {
    const JsonNode* member = KeyedMember(node, key, JsonNodeType::String);
    return member ? member->StringValue() : std::string(defaultValue);
}

// Accepts Int alone: a Long member gives the default even when its number would fit.
int32_t TryGetInt(const JsonNodePtr& node, std::string_view key, int32_t defaultValue) {
    const JsonNode* member = KeyedMember(node, key, JsonNodeType::Int);
    return member ? member->IntValue() : defaultValue;
}

// An Int member such as 5 gives the default here. TryGetDoubleChildValue is the read that converts
// it to 5.0.
double TryGetDouble(const JsonNodePtr& node, std::string_view key, double defaultValue) {
    const JsonNode* member = KeyedMember(node, key, JsonNodeType::Double);
    return member ? member->DoubleValue() : defaultValue;
}

bool TryGetBool(const JsonNodePtr& node, std::string_view key, bool defaultValue) {
    const JsonNode* member = KeyedMember(node, key, JsonNodeType::Boolean);
    return member ? member->BooleanValue() : defaultValue;
}

// A String is returned as its own text, without going through ToString. With allowNonString, any
// other kind, None included, succeeds with its text form.
bool TryGetStringValue(const JsonNodePtr& node, std::string& result, bool allowNonString) {
    RequireJsonNode(node, "node");
    if (node->IsString()) return Succeed(result, node->StringValue());
    if (allowNonString) return Succeed(result, node->ToString());
    return Fail(result);
}

// Numbers need allowInt, and Doubles are refused under all flags. Integer text needs both flags,
// since allowString opens the String case and allowInt the integer attempts inside it.
bool TryGetBoolValue(const JsonNodePtr& node, bool& result, bool allowString, bool allowInt) {
    RequireJsonNode(node, "node");
    switch (node->Kind()) {
        case JsonNodeType::Boolean: return Succeed(result, node->BooleanValue());
        case JsonNodeType::Int:
            if (allowInt) return Succeed(result, node->IntValue() != 0);
            break;
        case JsonNodeType::Long:
            if (allowInt) return Succeed(result, node->LongValue() != 0);
            break;
        case JsonNodeType::String: {
            if (!allowString) break;
            const std::string& text = node->StringValue();
            // Boolean text is tried first. The test is whether a value was parsed, not what it is,
            // so text that parses as false still succeeds.
            if (const auto value = engine::text::ParseBool(text)) return Succeed(result, *value);
            if (!allowInt) break;
            if (const auto value = engine::text::ParseInt32(text)) return Succeed(result, *value != 0);
            // Gives integer text too large for 32 bits, such as "5000000000", a second chance.
            if (const auto value = engine::text::ParseInt64(text)) return Succeed(result, *value != 0);
            break;
        }
        default: break;
    }
    return Fail(result);
}

bool TryGetIntValue(const JsonNodePtr& node, int32_t& result, bool allowDouble, bool allowString, bool allowBool) {
    RequireJsonNode(node, "node");
    switch (node->Kind()) {
        case JsonNodeType::Int: return Succeed(result, node->IntValue());
        case JsonNodeType::Long: {
            const int64_t value = node->LongValue();
            // Checked in 64 bits before narrowing, so 2147483648 fails instead of wrapping to a
            // negative number.
            if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
                return Succeed(result, static_cast<int32_t>(value));
            }
            break;
        }
        case JsonNodeType::Double: {
            const double value = node->DoubleValue();
            // The range is tested before the cast drops the fraction: 3.9 gives 3 and -3.9 gives
            // -3, but 2147483647.5 already fails.
            if (allowDouble && InRange(value, -2147483648.0, 2147483647.0)) {
                return Succeed(result, static_cast<int32_t>(value));
            }
            break;
        }
        case JsonNodeType::String:
            if (!allowString) break;
            if (const auto value = engine::text::ParseInt32(node->StringValue())) return Succeed(result, *value);
            break;
        case JsonNodeType::Boolean:
            if (allowBool) return Succeed(result, node->BooleanValue() ? 1 : 0);
            break;
        default: break;
    }
    return Fail(result);
}

bool TryGetLongValue(const JsonNodePtr& node, int64_t& result, bool allowDouble, bool allowString, bool allowBool) {
    RequireJsonNode(node, "node");
    switch (node->Kind()) {
        // The type is named because the node's value is 32 bits wide while the output has 64.
        case JsonNodeType::Int: return Succeed<int64_t>(result, node->IntValue());
        case JsonNodeType::Long: return Succeed(result, node->LongValue());
        case JsonNodeType::Double: {
            const double value = node->DoubleValue();
            if (!allowDouble || !InRange(value, -TWO_TO_63, TWO_TO_63)) break;
            // 2^63 is one more than int64_t can hold, so it is given as the maximum instead of
            // being cast. The next double below it is 1024 smaller and fits, and -2^63 is exactly
            // the minimum.
            if (value == TWO_TO_63) return Succeed(result, std::numeric_limits<int64_t>::max());
            return Succeed(result, static_cast<int64_t>(value));
        }
        case JsonNodeType::String:
            if (!allowString) break;
            if (const auto value = engine::text::ParseInt64(node->StringValue())) return Succeed(result, *value);
            break;
        case JsonNodeType::Boolean:
            if (allowBool) return Succeed<int64_t>(result, node->BooleanValue() ? 1 : 0);
            break;
        default: break;
    }
    return Fail(result);
}

bool TryGetULongValue(const JsonNodePtr& node, uint64_t& result, bool allowDouble, bool allowString, bool allowBool) {
    RequireJsonNode(node, "node");
    switch (node->Kind()) {
        // A negative number is no count: it fails instead of wrapping round to a huge one.
        case JsonNodeType::Int:
            // The sign is checked before the cast, which would turn -1 into 18446744073709551615.
            if (node->IntValue() >= 0) return Succeed(result, static_cast<uint64_t>(node->IntValue()));
            break;
        case JsonNodeType::Long:
            if (node->LongValue() >= 0) return Succeed(result, static_cast<uint64_t>(node->LongValue()));
            break;
        case JsonNodeType::Double: {
            const double value = node->DoubleValue();
            // The lower bound is tested before truncation, so -0.5 fails even though it would
            // truncate to 0.
            if (!allowDouble || !InRange(value, 0.0, TWO_TO_64)) break;
            // As with 2^63 in the signed read, the upper end cannot be cast and gives the maximum.
            if (value == TWO_TO_64) return Succeed(result, std::numeric_limits<uint64_t>::max());
            return Succeed(result, static_cast<uint64_t>(value));
        }
        case JsonNodeType::String:
            if (!allowString) break;
            if (const auto value = engine::text::ParseUInt64(node->StringValue())) return Succeed(result, *value);
            break;
        case JsonNodeType::Boolean:
            if (allowBool) return Succeed<uint64_t>(result, node->BooleanValue() ? 1 : 0);
            break;
        default: break;
    }
    return Fail(result);
}

// Integers and Doubles convert without a flag, and only text needs one. Booleans have no case and
// fail.
bool TryGetFloatValue(const JsonNodePtr& node, float& result, bool allowString) {
    RequireJsonNode(node, "node");
    switch (node->Kind()) {
        case JsonNodeType::Int: return Succeed(result, static_cast<float>(node->IntValue()));
        // Large integers are rounded to float precision: 16777217 reads as 16777216.
        case JsonNodeType::Long: return Succeed(result, static_cast<float>(node->LongValue()));
        case JsonNodeType::Double: {
            const double value = node->DoubleValue();
            // Infinity and not-a-number fail this check too. Values inside the range may lose
            // digits in the cast.
            if (InRange(value, -FLOAT_MAX, FLOAT_MAX)) return Succeed(result, static_cast<float>(value));
            break;
        }
        case JsonNodeType::String:
            if (!allowString) break;
            if (const auto value = ParseReal(node->StringValue(), FLOAT_MAX)) {
                return Succeed(result, static_cast<float>(*value));
            }
            break;
        default: break;
    }
    return Fail(result);
}

// Differs from the float read in that a Double node is passed on unchanged, without a range or
// finiteness check. Only text must be finite.
bool TryGetDoubleValue(const JsonNodePtr& node, double& result, bool allowString) {
    RequireJsonNode(node, "node");
    switch (node->Kind()) {
        case JsonNodeType::Int: return Succeed<double>(result, node->IntValue());
        // Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
        case JsonNodeType::Long: return Succeed(result, static_cast<double>(node->LongValue()));
        case JsonNodeType::Double: return Succeed(result, node->DoubleValue());
        case JsonNodeType::String:
            if (!allowString) break;
            if (const auto value = ParseReal(node->StringValue(), std::numeric_limits<double>::max())) {
                return Succeed(result, *value);
            }
            break;
        default: break;
    }
    return Fail(result);
}

bool TryGetStringChildValue(const JsonNodePtr& parentData, std::string_view childKey, std::string& result,
                            bool allowNonString) {
    return ChildRead(parentData, childKey, result, TryGetStringValue, allowNonString);
}

bool TryGetBoolChildValue(const JsonNodePtr& parentData, std::string_view childKey, bool& result, bool allowString,
                          bool allowInt) {
    return ChildRead(parentData, childKey, result, TryGetBoolValue, allowString, allowInt);
}

bool TryGetIntChildValue(const JsonNodePtr& parentData, std::string_view childKey, int32_t& result, bool allowDouble,
                         bool allowString, bool allowBool) {
    // These flags are in TryGetIntValue's order: Double, String, Boolean.
    return ChildRead(parentData, childKey, result, TryGetIntValue, allowDouble, allowString, allowBool);
}

bool TryGetLongChildValue(const JsonNodePtr& parentData, std::string_view childKey, int64_t& result, bool allowDouble,
                          bool allowString, bool allowBool) {
    return ChildRead(parentData, childKey, result, TryGetLongValue, allowDouble, allowString, allowBool);
}

bool TryGetULongChildValue(const JsonNodePtr& parentData, std::string_view childKey, uint64_t& result, bool allowDouble,
                           bool allowString, bool allowBool) {
    return ChildRead(parentData, childKey, result, TryGetULongValue, allowDouble, allowString, allowBool);
}

bool TryGetFloatChildValue(const JsonNodePtr& parentData, std::string_view childKey, float& result, bool allowString) {
    return ChildRead(parentData, childKey, result, TryGetFloatValue, allowString);
}

bool TryGetDoubleChildValue(const JsonNodePtr& parentData, std::string_view childKey, double& result,
                            bool allowString) {
    return ChildRead(parentData, childKey, result, TryGetDoubleValue, allowString);
}

}  // namespace BraskEngine::Extensions
