#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

// Marks a text field whose editor offers a set of texts, supplied by a static method of a type. C++ has no
// lookup of static functions by name, so the method is handed over with its type's and its own name; a
// method that is missing is refused with engine::ArgumentError, as a misnamed one would be.
//   const StringSetAttribute names("LevelNames", "All", &LevelNames::All);
//   std::optional<std::vector<std::string>> texts = names._pStringSet();
class StringSetAttribute {
public:
    // A static method without parameters that answers an array of texts, or null.
    using GetStringSetMethod = std::optional<std::vector<std::string>> (*)();

    StringSetAttribute(std::string_view getStringSetMethodClass, std::string_view getStringSetMethodName,
                       GetStringSetMethod getStringSetMethod);

    // The method's texts; null when the method gives none.
    std::optional<std::vector<std::string>> _pStringSet() const;

    // Whether the method can supply the texts: it exists (its type makes it static, parameterless and
    // answering texts).
    static bool IsValidGetStringSetMethod(GetStringSetMethod methodInfo) { return methodInfo != nullptr; }

private:
    GetStringSetMethod _getStringSetMethodInfo = nullptr;
};

}  // namespace BraskEngine
