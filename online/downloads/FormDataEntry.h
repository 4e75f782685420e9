#pragma once

#include <optional>
#include <string>

namespace BraskEngine {

// One form field of a download request; `doEncrypt` asks for the web-query scrambling of its value.
// A field without a value is still made, with the error "FormDataEntry created with NULL value. Key [<key>]".
struct FormDataEntry {
    FormDataEntry(std::string entryKey, std::optional<std::string> entryValue, bool encrypt);

    std::string key;
    std::optional<std::string> value;
    bool doEncrypt;
};

}  // namespace BraskEngine
