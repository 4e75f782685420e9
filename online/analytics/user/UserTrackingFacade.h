#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace BraskEngine {

// The one user id under which the device reports to analytics, and the user's tracking consent. The id
// starts as the engine's device id (or, without one, a random GUID made on the device) and becomes the
// platform profile's id once the platform integration sets it. Source, id and consent are cached device
// values ("UTF_UIDT", "UTF_UIDC", "UTF_UCS"), written only when they change, without forcing the store to
// disk.
//   std::optional<std::string> id = UserTrackingFacade::_pUserID();
//   UserTrackingFacade::_pUserID(profile.gamerProfileId);
namespace UserTrackingFacade {

inline constexpr std::string_view LOG_TAG = "[UserTrackingFacade] ";
inline constexpr std::string_view EMPTY_GUID = "00000000-0000-0000-0000-000000000000";

enum class EUserIDType { NULL_TYPE = 0, APP_SPECIFIC = 1, BRASK_GUID = 2, HALVO_DEVICE_UID = 3, IOS_IDFA = 4 };
constexpr auto EngineEnumNameTable(const EUserIDType*) {
    using Entry = std::pair<EUserIDType, std::string_view>;
    return std::array{Entry{EUserIDType::NULL_TYPE, "NULL"}, Entry{EUserIDType::APP_SPECIFIC, "APP_SPECIFIC"},
                      Entry{EUserIDType::BRASK_GUID, "BRASK_GUID"},
                      Entry{EUserIDType::HALVO_DEVICE_UID, "HALVO_DEVICE_UID"},
                      Entry{EUserIDType::IOS_IDFA, "IOS_IDFA"}};
}

enum class EUserConsentState { NOT_DETERMINED = 0, CONSENT_GIVEN = 1, CONSENT_DENIED = 2 };
ENGINE_ENUM_NAMES(EUserConsentState, NOT_DETERMINED, CONSENT_GIVEN, CONSENT_DENIED)

enum class EDataProtectionLaw { NULL_LAW = 0, GDPR = 1, CCPA = 2 };
constexpr auto EngineEnumNameTable(const EDataProtectionLaw*) {
    using Entry = std::pair<EDataProtectionLaw, std::string_view>;
    return std::array{Entry{EDataProtectionLaw::NULL_LAW, "NULL"}, Entry{EDataProtectionLaw::GDPR, "GDPR"},
                      Entry{EDataProtectionLaw::CCPA, "CCPA"}};
}

// The id of the stored source (chosen at the first read on a device), or none when no id can be made.
std::optional<std::string> _pUserID();
// Makes `userID` the id, from the application (the platform profile): a null or empty id is refused.
void _pUserID(const std::optional<std::string>& userID);
void SetAppSpecificUserID(const std::optional<std::string>& userID);
// The stored source, without choosing one.
EUserIDType _pUserIDType();

EUserConsentState _pUserConsent();
bool _pIsUserConsentDetermined();
bool _pIsUserConsentGiven();
bool _pIsUserConsentDenied();
void SetUserConsentGiven();
void SetUserConsentDenied();

bool IsUserSubjectToDataProtectionLaw(EDataProtectionLaw law);
// Neither null, empty nor the all-zero GUID.
bool IsValidGuid(const std::optional<std::string>& guid);
// A random GUID in the standard text form: 32 lower-case hexadecimal digits grouped 8-4-4-4-12.
std::string NewGuidText();

// Raised when the cached id changes, and when the consent state changes.
engine::Event<>& OnUserIDChanged();
engine::Event<>& OnUserConsentStateChanged();

}  // namespace UserTrackingFacade

}  // namespace BraskEngine
