#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Android runtime permissions, the notification setting and a hashed device identifier, reached through
// the current activity (AndroidActivity::Current(), fetched anew by every call).
//   if (!AndroidUtils::IsPermissionGranted("android.permission.CAMERA")) AndroidUtils::RequestPermissions({...}, 7);
namespace BraskEngine::AndroidUtils {

inline constexpr std::string_view LOG_TAG = "[AndroidUtils] ";
// What stands in for an unreadable Wi-Fi address.
inline constexpr std::string_view NO_WIFI_ADDRESS = "00000000000000000000000000000000";

// The permission's check answers "granted".
bool IsPermissionGranted(std::string_view perm);
// Logs "[AndroidUtils] Calling requestPermissions with <n> perms (<first>, ...), and request ID <id>",
// then asks the activity; the answer arrives through the activity's permission-result callback. An
// empty list throws engine::ArgumentOutOfRangeError before anything is asked.
void RequestPermissions(const std::vector<std::string>& perms, int32_t requestId);
bool AreNotificationsEnabled();

// The lower-case hexadecimal MD5 digest (32 characters) of the first identifier found: the telephony
// device id; else the Android ID (after an empty device id when `oldBehaviour`, after a failed query
// when not); else the Wi-Fi address without ":" (32 zeros when its file cannot be read). An identifier
// that comes out empty gives the empty text. On the emulated phone this is the digest of the
// installation's random id.
std::string GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour = true);

// The lower-case hexadecimal MD5 digest of the text's bytes.
std::string Md5Hex(std::string_view text);

}  // namespace BraskEngine::AndroidUtils
