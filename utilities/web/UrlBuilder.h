#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace BraskEngine {

// Assembles a URL part by part, in order: scheme, then authority (optional), then path segments, then
// query pairs. Every append checks the part written last and throws InvalidOperationError
// "Invalid call. _lastPart = <part>" when it may not follow it, leaving the text unchanged.
//   UrlBuilder().AppendScheme("s").AppendAuthority("h", "", 8080).AppendPath("api").AppendQuery("q", "a b")
//       .ToString() == "s://h:8080/api?q=a+b"
class UrlBuilder {
public:
    // The kind of the part written last.
    enum class EPart { NULL_PART = 0, SCHEME = 1, AUTH = 2, PATH = 3, QUERY = 4 };
    friend constexpr auto EngineEnumNameTable(const EPart*) {
        using Entry = std::pair<EPart, std::string_view>;
        return std::array{Entry{EPart::NULL_PART, "NULL"}, Entry{EPart::SCHEME, "SCHEME"}, Entry{EPart::AUTH, "AUTH"},
                          Entry{EPart::PATH, "PATH"}, Entry{EPart::QUERY, "QUERY"}};
    }

    UrlBuilder() = default;
    // A builder that goes on from a finished URL (SetUrl).
    explicit UrlBuilder(std::string_view url);

    void Reset();
    // Starts again from `url`, taken as it is; its last part is GetLastPart(url), which may throw.
    UrlBuilder& SetUrl(std::string_view url);
    // After nothing: the scheme and ":".
    UrlBuilder& AppendScheme(std::string_view scheme);
    // After the scheme: "//", the user and "@" when there is a user, the host, and ":" and the port when
    // the port is 0 or more.
    UrlBuilder& AppendAuthority(std::string_view host, std::string_view user = {}, int port = -1);
    // After the scheme, the authority or a path: "/" unless the path starts with one, then the path. An empty
    // path throws ArgumentOutOfRangeError.
    UrlBuilder& AppendPath(std::string_view path);
    // After a path or a query pair: "?" (after a path) or "&", the key, "=" and the value, escaped with
    // UrlEncode when `doUrlEncode` is true. Unescaped, a key or value that holds "&" or "=" would change the
    // query's pairs: it throws ArgumentError and nothing is written.
    UrlBuilder& AppendQuery(std::string_view key, std::string_view value, bool doUrlEncode = true);

    // The text escaped for a URL component, byte by byte of its UTF-8: a blank becomes "+"; a control byte, a
    // byte above 0x7E and each of @ & ; : < > = ? ' / \ ! # % + $ , { } | ^ [ ] " ` becomes "%" and two
    // lower-case hexadecimal digits; every other byte stays.
    static std::string UrlEncode(std::string_view text);
    // The part a finished URL text ends with: QUERY with a "?"; else by its last "/": AUTH after "//" and a
    // host, PATH otherwise; without a "/", SCHEME with a ":" and NULL_PART without. A last "/" at index 0
    // or 1 throws ArgumentError "Invalid slash placement: <index>".
    static EPart GetLastPart(std::string_view url);

    const std::string& ToString() const { return _sb; }

private:
    // Throws the order error unless the part written last is one of `allowed`.
    void CheckAfter(std::initializer_list<EPart> allowed) const;

    std::string _sb;
    EPart _lastPart = EPart::NULL_PART;
};

}  // namespace BraskEngine
