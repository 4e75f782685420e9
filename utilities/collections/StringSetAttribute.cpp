/*
 * Holds a function pointer that supplies a set of texts and calls it on every request without
 * caching, so the answer may differ between calls. Construction refuses a null pointer; the two
 * names serve only in that error's text and are not stored.
 */
#include "utilities/collections/StringSetAttribute.h"

#include "engine/core/Errors.h"

namespace BraskEngine {

StringSetAttribute::StringSetAttribute(std::string_view getStringSetMethodClass,
                                       std::string_view getStringSetMethodName, GetStringSetMethod getStringSetMethod)
    : _getStringSetMethodInfo(getStringSetMethod) {
    if (!IsValidGetStringSetMethod(_getStringSetMethodInfo)) {
        throw engine::ArgumentError("[StringSetAttribute] Invalid getStringSetMethod '" +
                                    std::string(getStringSetMethodName) + "' in type '" +
                                    std::string(getStringSetMethodClass) + "'");
    }
}

std::optional<std::vector<std::string>> StringSetAttribute::_pStringSet() const {
    if (_getStringSetMethodInfo == nullptr) return std::nullopt;
    return _getStringSetMethodInfo();
}

}  // namespace BraskEngine
