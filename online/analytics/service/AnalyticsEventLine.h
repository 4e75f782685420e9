#pragma once

#include "online/analytics/AnalyticsDictionary.h"

#include "engine/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine::Analytics::AnalyticsEventLine {

// One recorded event as one line of JSON (no line break), its parameters in their order, each value
// tagged with its kind:
//   {"time":"2026-12-27T09:00:00.0000000Z","user":"4f1c...","name":"level_start",
//    "params":{"playerLevel":{"int":1},"levelID":{"int":1},"isTutorial":{"bool":true}}}
// A null value is written as null; a float or double that is not finite as a null of its kind.
std::string Format(engine::DateTime time, const std::optional<std::string>& userId, std::string_view name,
                   const AnalyticsDictionary& params);
// The same with the time already in its round-trip text.
std::string Format(std::string_view timeText, const std::optional<std::string>& userId, std::string_view name,
                   const AnalyticsDictionary& params);

// `text` as a JSON string, quoted and escaped, appended to `out`.
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace BraskEngine::Analytics::AnalyticsEventLine
