#pragma once

#include <cstdint>

namespace Kavenor::Emulation {

// The status numbers the emulated Java SDK answers with, as the platform's Java side sends them.
inline constexpr int32_t OK = 0;
inline constexpr int32_t SLOT_CONFLICT = 1;
inline constexpr int32_t ERROR_NOT_FOUND = 1001;        // an unknown slot or leaderboard
inline constexpr int32_t ERROR_UNKNOWN_SLOT_ID = 1001;  // the cloud save's name for it
inline constexpr int32_t ERROR_USER_PROFILE_NOT_SELECTED = 1005;
inline constexpr int32_t ERROR_IO = 1008;
inline constexpr int32_t ERROR_VALIDATION = 1010;
inline constexpr int32_t ERROR_CUSTOM_START = 2000;  // no entry of the player's, an unknown stat or achievement

}  // namespace Kavenor::Emulation
