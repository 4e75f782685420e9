#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

// The Android activity hosting the game, as AndroidUtils reaches it through the engine's Java bridge:
// one member per Java call (or file read) that AndroidUtils makes. Current() is the activity of the
// emulated phone unless a bridge to a device installs its own.
//
// The emulated phone answers from the settings "device.android" (a permission is granted when it is
// listed in "grantedPermissions"; notifications are allowed unless "notificationsEnabled" is false),
// reports no telephony device id, gives the installation's random id (engine::SystemInfo) as its Android
// ID, and has no Wi-Fi address file: no hardware identifier of the host is ever read.
class AndroidActivity {
public:
    // A Java call that failed with an exception (a missing permission, say).
    class JavaException : public std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr int32_t PERMISSION_GRANTED = 0;
    static constexpr int32_t PERMISSION_DENIED = -1;

    virtual ~AndroidActivity() = default;

    // The activity AndroidUtils calls, fetched anew by every call.
    static std::shared_ptr<AndroidActivity> Current();
    // None puts the emulated phone's activity back.
    static void Install(std::shared_ptr<AndroidActivity> activity);

    // ContextCompat.checkSelfPermission(activity, permission).
    virtual int32_t CheckSelfPermission(std::string_view permission) = 0;
    // activity.requestPermissions(permissions, requestId); the answer comes through the activity's own
    // permission-result callback.
    virtual void RequestPermissions(const std::vector<std::string>& permissions, int32_t requestId) = 0;
    // NotificationManagerCompat.from(activity).areNotificationsEnabled().
    virtual bool AreNotificationsEnabled() = 0;
    // The telephony service's getDeviceId(); none for a missing answer; throws JavaException when the
    // query fails.
    virtual std::optional<std::string> GetDeviceId() = 0;
    // Settings.Secure.getString(contentResolver, ANDROID_ID); none for a missing answer.
    virtual std::optional<std::string> GetAndroidId() = 0;
    // The first line of a file of the device; none when it cannot be opened or holds no line.
    virtual std::optional<std::string> ReadFirstLine(std::string_view path) = 0;
};

}  // namespace BraskEngine
