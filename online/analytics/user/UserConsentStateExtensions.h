#pragma once

#include "online/analytics/user/UserTrackingFacade.h"

#include <optional>

namespace BraskEngine::UserConsentStateExtensions {

using UserTrackingFacade::EUserConsentState;

constexpr bool IsConsentDetermined(EUserConsentState state) { return state != EUserConsentState::NOT_DETERMINED; }
constexpr bool IsConsentGiven(EUserConsentState state) { return state == EUserConsentState::CONSENT_GIVEN; }
constexpr bool IsConsentDenied(EUserConsentState state) { return state == EUserConsentState::CONSENT_DENIED; }
// True for a given consent, false for a denied one, none while it is not determined.
constexpr std::optional<bool> ToBool(EUserConsentState state) {
    if (!IsConsentDetermined(state)) return std::nullopt;
    return IsConsentGiven(state);
}

}  // namespace BraskEngine::UserConsentStateExtensions
