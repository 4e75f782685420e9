/*
 * Answers the activity calls without a device: a private implementation reads the running engine's
 * settings, and one shared slot holds the activity in force. Current fills an empty slot with the
 * emulated one and Install replaces the content. Callers get a shared pointer, so an activity
 * outlives its replacement while a call still uses it.
 */
#include "utilities/platform/AndroidActivity.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/SystemInfo.h"

#include <algorithm>
#include <utility>

namespace BraskEngine {

namespace {

// The emulated phone's activity.
class EmulatedActivity final : public AndroidActivity {
public:
    int32_t CheckSelfPermission(std::string_view permission) override {
        const nlohmann::json* granted = Setting("device.android.grantedPermissions");
        const bool isGranted = granted != nullptr && granted->is_array() &&
                               std::any_of(granted->begin(), granted->end(), [permission](const nlohmann::json& entry) {
                                   return entry.is_string() && entry.get<std::string>() == permission;
                               });
        return isGranted ? PERMISSION_GRANTED : PERMISSION_DENIED;
    }

    // No answer follows, granted or denied: a later CheckSelfPermission still depends on the
    // settings alone.
    void RequestPermissions(const std::vector<std::string>& permissions, int32_t requestId) override {
        (void)permissions;
        (void)requestId;
    }

    bool AreNotificationsEnabled() override {
        const nlohmann::json* enabled = Setting("device.android.notificationsEnabled");
        return enabled == nullptr || !enabled->is_boolean() || enabled->get<bool>();
    }

    // Empty text, not an exception, so GetDeviceUniqueIdentifier_ReadPhoneState moves on to the
    // Android ID only when oldBehaviour is true.
    std::optional<std::string> GetDeviceId() override { return std::string(); }

    std::optional<std::string> GetAndroidId() override { return engine::SystemInfo::DeviceUniqueIdentifier(); }

    std::optional<std::string> ReadFirstLine(std::string_view path) override {
        (void)path;
        return std::nullopt;
    }

private:
    // Null without a running engine; permissions then read as denied and notifications as enabled.
    static const nlohmann::json* Setting(std::string_view path) {
        const engine::Engine* running = engine::Engine::TryCurrent();
        return running != nullptr ? running->Settings().Find(path) : nullptr;
    }
};

std::shared_ptr<AndroidActivity>& Installed() {
    static std::shared_ptr<AndroidActivity> activity;
    return activity;
}

}  // namespace

std::shared_ptr<AndroidActivity> AndroidActivity::Current() {
    if (!Installed()) Installed() = std::make_shared<EmulatedActivity>();
    return Installed();
}

void AndroidActivity::Install(std::shared_ptr<AndroidActivity> activity) { Installed() = std::move(activity); }

}  // namespace BraskEngine
