/*
 * Forwards permission and notification questions to the current activity and condenses a device
 * identifier into an MD5 text. The identifier search goes from source to source while the text is
 * still empty, and Md5Hex hashes what it ends with, so the raw identifier is not returned.
 */
#include "utilities/platform/AndroidUtils.h"

#include "utilities/platform/AndroidActivity.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <optional>

namespace BraskEngine::AndroidUtils {

namespace {

constexpr const char* WIFI_ADDRESS_FILE = "/sys/class/net/wlan0/address";

}  // namespace

bool IsPermissionGranted(std::string_view perm) {
    return AndroidActivity::Current()->CheckSelfPermission(perm) == AndroidActivity::PERMISSION_GRANTED;
}

void RequestPermissions(const std::vector<std::string>& perms, int32_t requestId) {
    // Must come before the log line, since front() on an empty vector is undefined.
    if (perms.empty()) throw engine::ArgumentOutOfRangeError("[AndroidUtils] RequestPermissions: no permission given");
    engine::Log::Info(std::string(LOG_TAG) + "Calling requestPermissions with " + std::to_string(perms.size()) +
                      " perms (" + perms.front() + ", ...), and request ID " + std::to_string(requestId));
    AndroidActivity::Current()->RequestPermissions(perms, requestId);
}

bool AreNotificationsEnabled() { return AndroidActivity::Current()->AreNotificationsEnabled(); }

std::string GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour) {
    const std::shared_ptr<AndroidActivity> activity = AndroidActivity::Current();
    std::string identifier;
    bool tryAndroidId = false;
    // Only the device id query is guarded; an exception from GetAndroidId or ReadFirstLine reaches
    // the caller.
    try {
        identifier = activity->GetDeviceId().value_or("");
        // A missing id counts as an empty one; with oldBehaviour false either leads straight to
        // the Wi-Fi file.
        tryAndroidId = identifier.empty() && oldBehaviour;
    } catch (const AndroidActivity::JavaException&) {
        identifier.clear();
        tryAndroidId = !oldBehaviour;
    }
    if (tryAndroidId) identifier = activity->GetAndroidId().value_or("");
    if (identifier.empty()) {
        identifier = activity->ReadFirstLine(WIFI_ADDRESS_FILE).value_or(std::string(NO_WIFI_ADDRESS));
        // Without the colons "02:00:5e" and "02005e" give the same digest.
        std::erase(identifier, ':');
    }
    // Empty here means the file gave a line with nothing besides colons.
    return identifier.empty() ? std::string() : Md5Hex(identifier);
}

std::string Md5Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw engine::InvalidOperationError("[AndroidUtils] The MD5 digest is not available");
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * static_cast<size_t>(length));
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x0A becomes "0a".
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace BraskEngine::AndroidUtils
