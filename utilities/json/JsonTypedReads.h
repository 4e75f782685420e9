#pragma once

#include "utilities/json/JsonNode.h"

#include <cstdint>
#include <string>
#include <string_view>

// Typed reads of JsonNode trees. Missing keys, wrong kinds, out-of-range numbers and unparsable texts
// are ordinary outcomes (the default, or false with the failure output); nothing is logged.
namespace BraskEngine::Extensions {

// Keyed reads with a default: the member's value only when it has exactly the accepted kind (String,
// Int, Double, Boolean); no conversion. A null node gives the default; a None node becomes an empty
// Object; an Array or scalar node throws engine::InvalidOperationError.
std::string TryGetString(const JsonNodePtr& node, std::string_view key, std::string_view defaultValue = {});
int32_t TryGetInt(const JsonNodePtr& node, std::string_view key, int32_t defaultValue = 0);
double TryGetDouble(const JsonNodePtr& node, std::string_view key, double defaultValue = 0.0);
bool TryGetBool(const JsonNodePtr& node, std::string_view key, bool defaultValue = false);

// Value reads: convert one node under the allow-flags; on failure the output is empty text, false or 0.
// A null node throws engine::NullReferenceError.
//   String: a String's text; other kinds their text form only with allowNonString.
//   Bool:   a Boolean; Int and Long with allowInt (non-zero is true); a String with allowString as
//           boolean text, then with allowInt as integer text (non-zero is true).
//   Int, Long, ULong: Int and Long nodes within the target range (ULong fails on negative ones);
//           Doubles with allowDouble within the range, truncated toward zero (2^63 and 2^64 give the
//           largest value); integer text with allowString; a Boolean as 1 or 0 with allowBool.
//   Float, Double: any number node (Float: Doubles within the float range); floating text with
//           allowString ("," digit groups allowed, no names for infinity or not-a-number).
bool TryGetStringValue(const JsonNodePtr& node, std::string& result, bool allowNonString = false);
bool TryGetBoolValue(const JsonNodePtr& node, bool& result, bool allowString = false, bool allowInt = false);
bool TryGetIntValue(const JsonNodePtr& node, int32_t& result, bool allowDouble = true, bool allowString = false,
                    bool allowBool = false);
bool TryGetLongValue(const JsonNodePtr& node, int64_t& result, bool allowDouble = true, bool allowString = false,
                     bool allowBool = false);
bool TryGetULongValue(const JsonNodePtr& node, uint64_t& result, bool allowDouble = true, bool allowString = false,
                      bool allowBool = false);
bool TryGetFloatValue(const JsonNodePtr& node, float& result, bool allowString = false);
bool TryGetDoubleValue(const JsonNodePtr& node, double& result, bool allowString = false);

// Child reads: the matching value read on the member `childKey`; false with the failure output when
// the parent is not an Object (a None parent keeps its kind) or the member is absent or null.
// A null parent throws engine::NullReferenceError.
bool TryGetStringChildValue(const JsonNodePtr& parentData, std::string_view childKey, std::string& result,
                            bool allowNonString = false);
bool TryGetBoolChildValue(const JsonNodePtr& parentData, std::string_view childKey, bool& result,
                          bool allowString = false, bool allowInt = false);
bool TryGetIntChildValue(const JsonNodePtr& parentData, std::string_view childKey, int32_t& result,
                         bool allowDouble = true, bool allowString = false, bool allowBool = false);
bool TryGetLongChildValue(const JsonNodePtr& parentData, std::string_view childKey, int64_t& result,
                          bool allowDouble = true, bool allowString = false, bool allowBool = false);
bool TryGetULongChildValue(const JsonNodePtr& parentData, std::string_view childKey, uint64_t& result,
                           bool allowDouble = true, bool allowString = false, bool allowBool = false);
bool TryGetFloatChildValue(const JsonNodePtr& parentData, std::string_view childKey, float& result,
                           bool allowString = false);
bool TryGetDoubleChildValue(const JsonNodePtr& parentData, std::string_view childKey, double& result,
                            bool allowString = false);

}  // namespace BraskEngine::Extensions
