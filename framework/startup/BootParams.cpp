/*
 * Turns a name or address into a URL. ValidateURL decodes the text first, returns it as it is when
 * it starts with "http", and otherwise passes it through LeavesFolder before putting the data
 * folder's path in front. GetBootParam ignores both arguments and answers none.
 */
#include "framework/startup/BootParams.h"

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"

#include <optional>

namespace BraskEngine::BootParams {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "%41" -> "A"; a "%" without two hex digits stays as it is.
std::string PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::optional<int> high = HexDigit(text[i + 1]);
            const std::optional<int> low = HexDigit(text[i + 2]);
            if (high && low) {
                // "%41" gives 4 * 16 + 1 = 65, the letter A. Both digits are then skipped, so
                // nothing is decoded twice: "%2541" becomes "%41".
                decoded += static_cast<char>(*high * 16 + *low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, as an empty text is found at every position.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Only a whole segment between slashes of either kind counts: "a/../b" is caught, "a..b" passes.
bool LeavesFolder(std::string_view name) {
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string_view segment = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment == "..") return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string FULL_DATA_PATH() {
    return std::string(PREPEND_FILE_PATH) + engine::Application::StreamingAssetsPath().generic_string();
}

std::optional<std::string> GetBootParam(std::string_view key, bool doValidate) {
    (void)key;
    (void)doValidate;
    return std::nullopt;
}

std::string ValidateURL(std::string_view url) {
    // Decoding comes before the folder check, so that "%2e%2e/x" is seen as "../x" and refused.
    std::string decoded = PercentDecode(url);
    if (decoded.starts_with("http")) return decoded;
    if (LeavesFolder(decoded)) {
        engine::Log::Warning(std::string(LOG_TAG) + "ValidateURL: refused a name that leaves the data folder");
        return {};
    }
    return ReplaceAll(FULL_DATA_PATH(), "%20", " ") + "/" + decoded;
}

}  // namespace BraskEngine::BootParams
