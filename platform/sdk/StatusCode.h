#pragma once

#include "engine/core/EnumNames.h"

namespace Kavenor {

// The SDK's general status numbers, as the platform reports them. No operation answers with it; each
// feature has its own status type over the same numbers.
enum class StatusCode {
    Ok = 0,
    ErrorUnknown = 1000,
    ErrorNotFound = 1001,
    ErrorSlotLimitExceeded = 1002,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
    ErrorUserProfileNotSelected = 1005,
    ErrorInterruptedByProfileSwitch = 1006,
    ErrorSizeLimitExceeded = 1007,
    ErrorIO = 1008,
    ErrorInternal = 1009,
    ErrorValidation = 1010,
    ErrorTimedOut = 1011,
    ErrorUnavailable = 1012,
    ErrorCustomStart = 2000,
};
ENGINE_ENUM_NAMES(StatusCode, Ok, ErrorUnknown, ErrorNotFound, ErrorSlotLimitExceeded, ErrorNetwork,
                  ErrorPlatformNotInitialized, ErrorUserProfileNotSelected, ErrorInterruptedByProfileSwitch,
                  ErrorSizeLimitExceeded, ErrorIO, ErrorInternal, ErrorValidation, ErrorTimedOut, ErrorUnavailable,
                  ErrorCustomStart)

}  // namespace Kavenor
