/*
 * Builds the URL in one string that only grows by appending, next to one state value that holds
 * the kind of the part written last. Each append tests that state and its arguments first, then
 * writes its separator and text, then moves the state on, so a refused call changes neither. A URL
 * taken over whole gets its state from a scan of its text, after which appends go on as if the
 * builder had written it.
 */
#include "utilities/web/UrlBuilder.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Errors.h"
#include "engine/text/InvariantText.h"

#include <algorithm>

namespace BraskEngine {

namespace {

// Printable ASCII characters that get escaped. The blank is missing because it has its own branch
// in UrlEncode; "-", "_", ".", "~", "*", "(" and ")" are missing because they stay as they are.
constexpr std::string_view ESCAPED = "@&;:<>=?'/\\!#%+$,{}|^[]\"`";

}  // namespace

UrlBuilder::UrlBuilder(std::string_view url) { SetUrl(url); }

void UrlBuilder::Reset() {
    _sb.clear();
    _lastPart = EPart::NULL_PART;
}

UrlBuilder& UrlBuilder::SetUrl(std::string_view url) {
    // Runs before Reset because it may throw: a URL with a misplaced slash then leaves the
    // builder's old text and state intact.
    const EPart lastPart = GetLastPart(url);
    Reset();
    _sb = url;
    _lastPart = lastPart;
    return *this;
}

UrlBuilder& UrlBuilder::AppendScheme(std::string_view scheme) {
    CheckAfter({EPart::NULL_PART});
    _sb.append(scheme).append(":");
    _lastPart = EPart::SCHEME;
    return *this;
}

UrlBuilder& UrlBuilder::AppendAuthority(std::string_view host, std::string_view user, int port) {
    CheckAfter({EPart::SCHEME});
    _sb.append("//");
    if (!user.empty()) _sb.append(user).append("@");
    _sb.append(host);
    // Port 0 is written as ":0"; only a negative port, such as the default -1, leaves the port
    // out.
    if (port >= 0) _sb.append(":").append(engine::text::FormatInt(port));
    _lastPart = EPart::AUTH;
    return *this;
}

UrlBuilder& UrlBuilder::AppendPath(std::string_view path) {
    CheckAfter({EPart::SCHEME, EPart::AUTH, EPart::PATH});
    if (path.empty()) throw engine::ArgumentOutOfRangeError("[UrlBuilder] AppendPath needs a path that is not empty");
    // Joins successive paths: "api" and then "v1" give "/api/v1", and "/v1" in place of "v1" gives
    // the same.
    if (path.front() != '/') _sb.append("/");
    _sb.append(path);
    _lastPart = EPart::PATH;
    return *this;
}

UrlBuilder& UrlBuilder::AppendQuery(std::string_view key, std::string_view value, bool doUrlEncode) {
    CheckAfter({EPart::PATH, EPart::QUERY});
    const auto splitsPairs = [](std::string_view text) { return text.find_first_of("&=") != std::string_view::npos; };
    if (!doUrlEncode && (splitsPairs(key) || splitsPairs(value))) {
        throw engine::ArgumentError("[UrlBuilder] An unescaped query key or value holds \"&\" or \"=\"");
    }
    // Reads the state before it is set to QUERY below, so the first pair after a path gets "?" and
    // later ones "&".
    _sb.append(_lastPart == EPart::PATH ? "?" : "&");
    _sb.append(doUrlEncode ? UrlEncode(key) : std::string(key));
    _sb.append("=");
    _sb.append(doUrlEncode ? UrlEncode(value) : std::string(value));
    _lastPart = EPart::QUERY;
    return *this;
}

std::string UrlBuilder::UrlEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // The unsigned value keeps bytes from 0x80 up positive for the range tests and for the
        // table index: 0xC3 gives HEX[12] and HEX[3], so "%c3".
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            escaped += '+';
        } else if (byte < 0x20 || byte > 0x7E || ESCAPED.find(c) != std::string_view::npos) {
            escaped += '%';
            escaped += HEX[byte >> 4];
            escaped += HEX[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

UrlBuilder::EPart UrlBuilder::GetLastPart(std::string_view url) {
    if (url.find('?') != std::string_view::npos) return EPart::QUERY;
    const size_t slash = url.rfind('/');
    if (slash == std::string_view::npos) {
        return url.find(':') != std::string_view::npos ? EPart::SCHEME : EPart::NULL_PART;
    }
    // Also guarantees that the index slash - 1 below lies inside the text.
    if (slash <= 1)
        throw engine::ArgumentError("Invalid slash placement: " + engine::text::FormatInt(static_cast<int64_t>(slash)));
    return url[slash - 1] == '/' ? EPart::AUTH : EPart::PATH;
}

void UrlBuilder::CheckAfter(std::initializer_list<EPart> allowed) const {
    if (std::find(allowed.begin(), allowed.end(), _lastPart) != allowed.end()) return;
    throw engine::InvalidOperationError("Invalid call. _lastPart = " + std::string(engine::EnumName(_lastPart)));
}

}  // namespace BraskEngine
