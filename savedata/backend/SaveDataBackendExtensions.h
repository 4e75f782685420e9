#pragma once

#include "savedata/backend/ISaveDataBackend.h"

#include "engine/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

// Date-time values on any backend, stored as text: the invariant round-trip form to the whole second,
// with the value's kind ("2024-06-15T13:05:09.0000000Z" for UTC, an offset such as "+02:00" for local
// time, no suffix when unspecified), so that a text written on one device reads back the same on any
// other. Reading also takes the other forms the engine parses (the general form "06/15/2024 13:05:09"
// among them, read as unspecified).
//   SaveDataBackendExtensions::SetDateTime(backend, "CDB_NCT", next);
//   engine::DateTime next = SaveDataBackendExtensions::GetDateTime(backend, "CDB_NCT", engine::DateTime::MinValue());
namespace BraskEngine::SaveDataBackendExtensions {

// The default for a missing or empty text, or one that is no date-time.
engine::DateTime GetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime defaultValue);
void SetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime value);
// The value's date (midnight), with its kind.
void SetDate(ISaveDataBackend& backend, std::string_view key, engine::DateTime value);

// The saved text of a date-time, and the date-time of a saved text: the forms above.
std::string FormatDateTime(engine::DateTime value);
std::optional<engine::DateTime> ParseDateTime(std::string_view text);

}  // namespace BraskEngine::SaveDataBackendExtensions
