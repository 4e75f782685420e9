/*
 * Stores the parts of a form field; the null check reads the members, because the constructor's
 * parameters have already been moved from.
 */
#include "online/downloads/FormDataEntry.h"

#include "engine/core/Log.h"

#include <utility>

namespace BraskEngine {

FormDataEntry::FormDataEntry(std::string entryKey, std::optional<std::string> entryValue, bool encrypt)
    : key(std::move(entryKey)), value(std::move(entryValue)), doEncrypt(encrypt) {
    if (!value) engine::Log::Error("FormDataEntry created with NULL value. Key [" + key + "]");
}

}  // namespace BraskEngine
