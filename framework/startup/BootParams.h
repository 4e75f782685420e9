#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine {

// Start parameters handed to a browser build. This platform has none: every parameter reads as none.
//   std::optional<std::string> language = BootParams::GetBootParam("lang", false);
namespace BootParams {

inline constexpr const char* LOG_TAG = "[BootParams] ";
inline constexpr const char* PREPEND_FILE_PATH = "file:///";

// PREPEND_FILE_PATH followed by the application's data folder (the packaged assets).
std::string FULL_DATA_PATH();

std::optional<std::string> GetBootParam(std::string_view key, bool doValidate);
// A web address ("http...") percent-decoded; any other name as a file URL in the data folder. A name
// that would leave the data folder ("..") is refused: empty text, logged.
std::string ValidateURL(std::string_view url);

}  // namespace BootParams

}  // namespace BraskEngine
