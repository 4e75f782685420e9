/*
 * Supplies the device's user id and tracking consent from three values in the device store, held
 * together with their two events in one State. Reading the id dispatches on the stored source
 * type; with no type yet, the read itself picks a source, makes the id and stores both. Setters
 * compare with the cached value first, so the events are raised for real changes only. Consent is
 * kept apart from the id: no id function here checks it.
 */
#include "online/analytics/user/UserTrackingFacade.h"

#include "online/analytics/user/UserConsentStateExtensions.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/SystemInfo.h"
#include "framework/startup/RunStatics.h"
#include "utilities/prefs/PlayerPrefsValue.h"

#include <cstdint>
#include <random>
#include <string>

namespace BraskEngine::UserTrackingFacade {

namespace {

// The default of 0 is what an unwritten key reads as, and it matches NULL_TYPE for the id source
// and NOT_DETERMINED for the consent.
PlayerPrefsValue<int32_t> MakeIntValue(std::string key) {
    return PlayerPrefsValue<int32_t>(
        std::move(key),
        [](std::string_view k, int32_t defaultValue) { return engine::DeviceStore::GetInt(k, defaultValue); },
        [](std::string_view k, int32_t value) { engine::DeviceStore::SetInt(k, value); }, 0, false);
}

// An unwritten key reads as empty text, which CachedOrMade takes as "no id yet".
PlayerPrefsValue<std::string> MakeTextValue(std::string key) {
    return PlayerPrefsValue<std::string>(
        std::move(key),
        [](std::string_view k, const std::string& defaultValue) {
            return engine::DeviceStore::GetString(k, defaultValue);
        },
        [](std::string_view k, const std::string& value) { engine::DeviceStore::SetString(k, value); }, std::string(),
        false);
}

struct State {
    PlayerPrefsValue<int32_t> userIDType = MakeIntValue("UTF_UIDT");
    PlayerPrefsValue<std::string> cachedUserID = MakeTextValue("UTF_UIDC");
    PlayerPrefsValue<int32_t> userConsentState = MakeIntValue("UTF_UCS");
    engine::Event<> onUserIDChanged;
    engine::Event<> onUserConsentStateChanged;
};

// Built on first use. The reset assigns a fresh State over the same object, so references handed
// out earlier stay valid while the subscriptions behind them are dropped.
State& Statics() {
    static State state;
    return state;
}

// The cached values and the subscriptions belong to one run of the game.
[[maybe_unused]] const bool resetRegistered = (RunStatics::Register([] { Statics() = State(); }), true);

void LogError(std::string_view text) { engine::Log::Error(std::string(LOG_TAG) + std::string(text)); }

// A stored number without a name in the table is shown as digits, so 9 gives "9".
std::string TypeName(int32_t type) {
    const std::string_view name = engine::EnumName(static_cast<EUserIDType>(type));
    return name.empty() ? std::to_string(type) : std::string(name);
}

void SetCachedUserID(const std::string& userID) {
    State& state = Statics();
    if (state.cachedUserID._pValue() == userID) return;
    // Stored before the event is raised, so a handler that reads the id gets the new one.
    state.cachedUserID._pValue(userID);
    state.onUserIDChanged.Raise();
}

// The cached id, made by `make` when there is none yet; none when it stays empty.
template <class F>
std::optional<std::string> CachedOrMade(F make, std::string_view failure) {
    // An id is made only while the cache is empty. Later reads return the cached text, even if the
    // source would by then give a different one. Making the first id also raises the changed
    // event.
    if (Statics().cachedUserID._pValue().empty()) SetCachedUserID(make());
    // Read again because `make` may have returned an empty text, which leaves the cache empty.
    const std::string& cached = Statics().cachedUserID._pValue();
    if (cached.empty()) {
        LogError(failure);
        return std::nullopt;
    }
    return cached;
}

std::optional<std::string> TryGetHalvoDeviceUniqueIDUserID() {
    return CachedOrMade([] { return engine::SystemInfo::DeviceUniqueIdentifier(); },
                        "TryGetHalvoDeviceUniqueIDUserID: Unable to get device unique ID");
}

std::optional<std::string> TryGetBraskGuidUserID() {
    return CachedOrMade(&NewGuidText, "TryGetBraskGuidUserID: Failed to create GUID user ID");
}

// Tries the device id first and falls back to a random GUID. The type is written only after an id
// was obtained; if both fail it stays NULL_TYPE, so the next read tries again.
std::optional<std::string> TryInitializeUserID() {
    State& state = Statics();
    if (std::optional<std::string> id = TryGetHalvoDeviceUniqueIDUserID()) {
        state.userIDType._pValue(static_cast<int32_t>(EUserIDType::HALVO_DEVICE_UID));
        return id;
    }
    if (std::optional<std::string> id = TryGetBraskGuidUserID()) {
        state.userIDType._pValue(static_cast<int32_t>(EUserIDType::BRASK_GUID));
        return id;
    }
    LogError("TryInitializeUserID: Failed to initialize user ID");
    state.userIDType._pValue(static_cast<int32_t>(EUserIDType::NULL_TYPE));
    return std::nullopt;
}

std::optional<std::string> TryGetUserID() {
    const int32_t type = Statics().userIDType._pValue();
    switch (static_cast<EUserIDType>(type)) {
        case EUserIDType::NULL_TYPE: return TryInitializeUserID();
        case EUserIDType::APP_SPECIFIC: {
            const std::string& cached = Statics().cachedUserID._pValue();
            // An application id can't be made here, so an empty cache gives none, without an
            // error.
            if (cached.empty()) return std::nullopt;
            return cached;
        }
        case EUserIDType::HALVO_DEVICE_UID: return TryGetHalvoDeviceUniqueIDUserID();
        case EUserIDType::BRASK_GUID: return TryGetBraskGuidUserID();
        case EUserIDType::IOS_IDFA:
            LogError("TryGetiOSIDFAUserID: Can't use IDFA on this platform");
            return std::nullopt;
    }
    // Reached when the stored number is outside the enum, since the cast above accepts whatever
    // the store holds.
    LogError("TryGetUserID: Unexpected user ID type: " + TypeName(type));
    return std::nullopt;
}

void SetConsent(EUserConsentState consent) {
    State& state = Statics();
    // Repeating the same choice neither writes nor raises the event.
    if (state.userConsentState._pValue() == static_cast<int32_t>(consent)) return;
    state.userConsentState._pValue(static_cast<int32_t>(consent));
    state.onUserConsentStateChanged.Raise();
}

}  // namespace

std::optional<std::string> _pUserID() { return TryGetUserID(); }

void _pUserID(const std::optional<std::string>& userID) { SetAppSpecificUserID(userID); }

void SetAppSpecificUserID(const std::optional<std::string>& userID) {
    if (!userID || userID->empty()) {
        LogError("SetAppSpecificUserID: Null or empty user ID");
        return;
    }
    State& state = Statics();
    const int32_t type = state.userIDType._pValue();
    // Replacing a device id or GUID is only warned about, and the new id still takes over.
    // Replacing one application id with another is silent.
    if (type != static_cast<int32_t>(EUserIDType::NULL_TYPE) &&
        type != static_cast<int32_t>(EUserIDType::APP_SPECIFIC)) {
        engine::Log::Warning(std::string(LOG_TAG) +
                             "SetAppSpecificUserID: User ID type already set: " + TypeName(type));
    }
    SetCachedUserID(*userID);
    state.userIDType._pValue(static_cast<int32_t>(EUserIDType::APP_SPECIFIC));
}

// The stored number is cast without a check, unlike in _pUserConsent, so a value outside the enum
// reaches the caller as it is.
EUserIDType _pUserIDType() { return static_cast<EUserIDType>(Statics().userIDType._pValue()); }

EUserConsentState _pUserConsent() {
    const int32_t stored = Statics().userConsentState._pValue();
    const auto consent = static_cast<EUserConsentState>(stored);
    // A stored 7, for example, is neither given nor denied. It is reported as NOT_DETERMINED, and
    // the stored value stays untouched.
    if (!engine::EnumIsDefined(consent)) {
        engine::Log::Warning(std::string(LOG_TAG) + "_pUserConsent: Unexpected consent state: " +
                             std::to_string(stored) + "; it counts as not determined");
        return EUserConsentState::NOT_DETERMINED;
    }
    return consent;
}
bool _pIsUserConsentDetermined() { return UserConsentStateExtensions::IsConsentDetermined(_pUserConsent()); }
bool _pIsUserConsentGiven() { return UserConsentStateExtensions::IsConsentGiven(_pUserConsent()); }
bool _pIsUserConsentDenied() { return UserConsentStateExtensions::IsConsentDenied(_pUserConsent()); }
void SetUserConsentGiven() { SetConsent(EUserConsentState::CONSENT_GIVEN); }
void SetUserConsentDenied() { SetConsent(EUserConsentState::CONSENT_DENIED); }

// The answer depends on the law alone, not on the user or the place: GDPR gives true, CCPA and
// NULL_LAW give false.
bool IsUserSubjectToDataProtectionLaw(EDataProtectionLaw law) { return law == EDataProtectionLaw::GDPR; }

// The text's shape is not checked, so any other non-empty text passes.
bool IsValidGuid(const std::optional<std::string>& guid) { return guid && !guid->empty() && *guid != EMPTY_GUID; }

std::string NewGuidText() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device device;
    uint8_t bytes[16];
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        const uint32_t word = device();
        // Each draw fills four bytes, lowest first: 0x11223344 gives 44, 33, 22, 11. Four draws
        // fill all 16.
        for (size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    // The high half of byte 6 is replaced: 0xab becomes 0x4b, so the third group begins with 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    // Only the top two bits are replaced: 0xff becomes 0xbf, so the fourth group begins with 8, 9,
    // a or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    std::string text;
    // 32 digits and 4 dashes.
    text.reserve(36);
    for (size_t i = 0; i < sizeof bytes; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        // High half first, so byte 0x4b is written as "4b".
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0f];
    }
    return text;
}

engine::Event<>& OnUserIDChanged() { return Statics().onUserIDChanged; }
engine::Event<>& OnUserConsentStateChanged() { return Statics().onUserConsentStateChanged; }

}  // namespace BraskEngine::UserTrackingFacade
