/*
 * Keeps date-times on any backend as strings, with the setters and the getter sharing one pair of
 * format and parse functions.
 */
#include "savedata/backend/SaveDataBackendExtensions.h"

namespace BraskEngine::SaveDataBackendExtensions {

std::string FormatDateTime(engine::DateTime value) {
    // The remainder is the fraction of a second: 13:05:09.75 becomes 13:05:09, and the kind is
    // passed on unchanged.
    const engine::DateTime wholeSeconds(value.Ticks() - value.Ticks() % engine::TimeSpan::TICKS_PER_SECOND,
                                        value.Kind());
    return wholeSeconds.ToRoundTripString();
}

std::optional<engine::DateTime> ParseDateTime(std::string_view text) { return engine::DateTime::Parse(text); }

engine::DateTime GetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime defaultValue) {
    // Asking with no default lets a missing key be told from stored text.
    const std::optional<std::string> text = backend.GetString(key, std::nullopt);
    if (!text || text->empty()) return defaultValue;
    return ParseDateTime(*text).value_or(defaultValue);
}

void SetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime value) {
    backend.SetString(key, FormatDateTime(value));
}

void SetDate(ISaveDataBackend& backend, std::string_view key, engine::DateTime value) {
    backend.SetString(key, FormatDateTime(value.Date()));
}

}  // namespace BraskEngine::SaveDataBackendExtensions
