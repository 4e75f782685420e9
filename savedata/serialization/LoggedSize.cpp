/*
 * Gives log lines the size of a text in bytes, so its contents stay out.
 */
#include "savedata/serialization/LoggedSize.h"

#include "engine/text/InvariantText.h"

namespace BraskEngine {

std::string LoggedSize(std::string_view text) { return "(" + engine::text::FormatUInt(text.size()) + " characters)"; }

}  // namespace BraskEngine
