/*
 * Builds one JSON object of text per analytics event, with time, user, name and parameters in that
 * order. Format writes the frame and walks the dictionary, AppendValue tags a value with its kind,
 * and AppendQuoted escapes the strings. The helpers append to one shared string, so the order of
 * the calls is the order of the text.
 */
#include "online/analytics/service/AnalyticsEventLine.h"

#include "engine/text/InvariantText.h"

#include <array>
#include <cmath>
#include <type_traits>

namespace BraskEngine::Analytics::AnalyticsEventLine {

namespace {

// The bytes a JSON string writes escaped: the control characters, '"' and '\\'.
constexpr std::array<bool, 256> NEEDS_ESCAPE = [] {
    // Bytes from 0x80 up stay false, so UTF-8 sequences are copied through unchanged.
    std::array<bool, 256> table{};
    for (size_t byte = 0; byte < 0x20; ++byte) table[byte] = true;
    table['"'] = true;
    table['\\'] = true;
    return table;
}();

// JSON has no notation for NaN or infinity, so both become null. A float keeps its own formatter
// instead of being widened to double.
template <class T>
void AppendNumber(std::string& out, T value) {
    if (!std::isfinite(value)) {
        out += "null";
    } else if constexpr (std::is_same_v<T, float>) {
        out += engine::text::FormatFloat(value);
    } else {
        out += engine::text::FormatDouble(value);
    }
}

// A value is wrapped as an object whose single key is its kind; an empty value is a bare null, and
// a NaN keeps its kind around the null.
void AppendValue(std::string& out, const AnalyticsValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        out += "null";
        return;
    }
    out += "{\"";
    out += ValueKindName(value);
    out += "\":";
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // A type added to AnalyticsValue needs a branch here, or nothing follows the colon.
            if constexpr (std::is_same_v<V, int32_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<V, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                AppendNumber(out, v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                AppendQuoted(out, v);
            }
        },
        value);
    out += '}';
}

}  // namespace

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    size_t plain = 0;  // the start of the run of characters that need no escape
    for (size_t i = 0; i < text.size(); ++i) {
        // The unsigned cast keeps bytes above 0x7f from becoming negative table indexes.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!NEEDS_ESCAPE[byte]) continue;
        out.append(text.substr(plain, i - plain));
        if (byte < 0x20) {
            out += "\\u00";
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0f];
        } else {
            out += '\\';
            out += static_cast<char>(byte);
        }
        plain = i + 1;
    }
    // If the last byte was escaped, `plain` equals the size and this adds nothing.
    out.append(text.substr(plain));
    out += '"';
}

std::string Format(engine::DateTime time, const std::optional<std::string>& userId, std::string_view name,
                   const AnalyticsDictionary& params) {
    return Format(time.ToRoundTripString(), userId, name, params);
}

// `timeText` is written between quotes without escaping, so it must hold no quote, backslash or
// control character. The result has no line break at its end.
std::string Format(std::string_view timeText, const std::optional<std::string>& userId, std::string_view name,
                   const AnalyticsDictionary& params) {
    std::string out;
    // Only an estimate to limit reallocation: three parameters reserve 248 bytes, and longer text
    // still grows the string.
    out.reserve(128 + params.Count() * 40);
    out += "{\"time\":\"";
    out += timeText;
    out += "\",\"user\":";
    if (userId) {
        AppendQuoted(out, *userId);
    } else {
        out += "null";
    }
    out += ",\"name\":";
    AppendQuoted(out, name);
    out += ",\"params\":{";
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) out += ',';
        first = false;
        AppendQuoted(out, key);
        out += ':';
        AppendValue(out, value);
    }
    out += "}}";
    return out;
}

}  // namespace BraskEngine::Analytics::AnalyticsEventLine
