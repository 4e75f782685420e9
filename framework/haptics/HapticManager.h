#pragma once

#include "framework/haptics/eHapticType.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Device vibrations for named feedback kinds, subject to the player's vibration setting (the device store's
// "vibrate": 1 on, anything else off, on when missing). On Android they go to the vibrator service through
// the engine's Java bridge: vibration effects with amplitudes from API level 26, plain durations and timing
// patterns below. The iOS entry points do nothing. Without a Java VM (this platform) DoHaptic still records
// the kind it played, and swallows the bridge's failure.
//   HapticManager::DoHaptic(eHapticType::LIGHT_IMPACT);
//   if (HapticManager::IsActive()) ...
namespace BraskEngine::HapticManager {

inline constexpr const char* LOG_TAG = "[HapticManager] ";
inline constexpr bool IS_DEFAULT_ON = true;
inline constexpr const char* PREFS_KEY_VIBRATE = "vibrate";
// The engine's player class on Android, whose static "currentActivity" is the running activity.
inline constexpr const char* ANDROID_PLAYER_CLASS = "engine.android.EnginePlayer";
inline constexpr const char* VIBRATION_EFFECT_CLASS = "android.os.VibrationEffect";
// The settings value that holds the device's operating-system description ("... API-33 ...").
inline constexpr const char* OPERATING_SYSTEM_SETTING = "device.operatingSystem";
// The last API level without vibration effects.
inline constexpr int LAST_API_LEVEL_WITHOUT_EFFECTS = 25;

inline constexpr int64_t _lightDuration = 20;
inline constexpr int64_t _mediumDuration = 40;
inline constexpr int64_t _heavyDuration = 80;
inline constexpr int32_t _lightAmplitude = 40;
inline constexpr int32_t _mediumAmplitude = 120;
inline constexpr int32_t _heavyAmplitude = 255;
// Timings alternate off and on, starting with an off period; one amplitude per timing.
inline constexpr std::array<int64_t, 4> _successPattern = {0, 20, 20, 80};
inline constexpr std::array<int32_t, 4> _successPatternAmplitude = {0, 40, 0, 255};
inline constexpr std::array<int64_t, 4> _warningPattern = {0, 80, 20, 40};
inline constexpr std::array<int32_t, 4> _warningPatternAmplitude = {0, 255, 0, 120};
inline constexpr std::array<int64_t, 8> _failurePattern = {0, 40, 20, 40, 20, 80, 20, 20};
inline constexpr std::array<int32_t, 8> _failurePatternAmplitude = {0, 120, 0, 120, 0, 255, 0, 40};

// Plays the kind's vibration when the setting is on; a failure of the Java side never reaches the caller.
void DoHaptic(eHapticType type);
// The kind DoHaptic last played this run (with the setting on), and how many it played.
std::optional<eHapticType> _pLastHaptic();
int64_t _pHapticCount();

bool IsActive();
void SetIsActive(bool isActive);
void ToggleVibrate();
// The platform's standard vibration, with a log line.
void DoVibrate();

// Android primitives; their Java failures reach the caller.
void AndroidVibrate(int64_t milliseconds);
void AndroidVibrate(int64_t milliseconds, int32_t amplitude);
void AndroidVibrate(std::span<const int64_t> pattern, int32_t repeat);
void AndroidVibrate(std::span<const int64_t> pattern, std::span<const int32_t> amplitudes, int32_t repeat);
void AndroidCancelVibrations();
// The API level: the (up to) three characters after the first "-" of the device's operating-system
// description, read once per run. A description without one is logged and read as 0.
int AndroidSDKVersion();

bool IsAndroid();
bool IsiOS();
bool IsHapticsSupported();
std::optional<std::string> iOSSDKVersion();
void iOSInitializeHaptics();
void iOSReleaseHaptics();
void iOSTriggerHaptics(eHapticType type);

}  // namespace BraskEngine::HapticManager
