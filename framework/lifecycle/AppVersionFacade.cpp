/*
 * Turns the build record's version text into a comparable Version and back, refusing a malformed
 * text as a whole instead of reading part of it.
 */
#include "framework/lifecycle/AppVersionFacade.h"

#include "framework/lifecycle/OrvikBuildInfo.h"

#include <array>
#include <charconv>

namespace BraskEngine::AppVersionFacade {

std::optional<Version> Version::Parse(std::string_view text) {
    std::array<int32_t, 4> parts{-1, -1, -1, -1};
    size_t count = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('.', start);
        const std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The count check comes before the write below, so a fifth part is refused and not stored;
        // the empty check refuses "", "1..2" and "1.2.".
        if (count == parts.size() || part.empty()) return std::nullopt;
        int32_t value = 0;
        const auto [last, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so "2b" is caught by the
        // comparison with last. The '-' test is there for "-0", whose value 0 passes the range
        // test.
        if (error != std::errc() || last != part.data() + part.size() || value < 0 || part.front() == '-') {
            return std::nullopt;
        }
        parts[count++] = value;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (count < 2) return std::nullopt;
    return Version(parts[0], parts[1], parts[2], parts[3]);
}

std::string Version::ToString() const {
    std::string text = std::to_string(_major) + "." + std::to_string(_minor);
    if (_build >= 0) text += "." + std::to_string(_build);
    // A revision without a build is left out, since "1.2.7" would show the 7 as the build.
    if (_build >= 0 && _revision >= 0) text += "." + std::to_string(_revision);
    return text;
}

std::string _pAppVersionString() { return OrvikBuildInfo::_pBundleVersion(); }

std::optional<Version> _pAppVersion() { return Version::Parse(_pAppVersionString()); }

}  // namespace BraskEngine::AppVersionFacade
