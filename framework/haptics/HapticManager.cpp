/*
 * Turns a named feedback kind into a call on Android's vibrator service through the Java bridge.
 * DoHaptic checks the stored setting, records the kind and picks a duration or pattern; the
 * AndroidVibrate overloads then choose by API level between a plain vibration and a
 * VibrationEffect. One State holds the Java objects, the cached level and the play record, and its
 * Java objects are fetched on first need. The setting itself lives in the engine's store, so it is
 * not part of what a new run resets.
 */
#include "framework/haptics/HapticManager.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/JavaBridge.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/InvariantText.h"

#include <exception>
#include <string_view>
#include <vector>

namespace BraskEngine::HapticManager {

using engine::JavaArgument;
using engine::JavaBridge;
using engine::JavaBridgeError;
using engine::JavaObject;

namespace {

// The state of one run: filled at first use, cleared for every new engine.
struct State {
    bool initialised = false;
    // -1 means not read yet; AndroidSDKVersion stores 0 or more once it has looked.
    int sdkVersion = -1;
    JavaObject currentActivity;
    JavaObject androidVibrator;
    bool vibrationEffectClassReady = false;
    JavaObject vibrationEffect;
    bool iOSHapticsInitialized = false;
    std::optional<eHapticType> lastHaptic;
    int64_t hapticCount = 0;
};

// A function-local static is built on the first call, so the order of static initialisation across
// files doesn't matter to its users.
State& GetState() {
    static State state;
    return state;
}

// Assigning a fresh State drops the Java references together with the cached level, so the next
// use fetches and parses again. A field added to State is reset without further code.
void ResetStatics() { GetState() = State{}; }

// The comma expression runs Register during static initialisation and yields true; the variable
// exists only to make that call happen.
[[maybe_unused]] const bool resetRegistered = (RunStatics::Register(&ResetStatics), true);

// Obtains the activity and its vibrator service at first use; without a Java side they stay null and
// every vibration fails (which DoHaptic swallows).
State& Initialised() {
    State& state = GetState();
    if (state.initialised) return state;
    // Set before the lookup, so a failed lookup is not repeated for each vibration; the next
    // attempt comes after ResetStatics.
    state.initialised = true;
    try {
        state.currentActivity = JavaBridge::GetStatic(ANDROID_PLAYER_CLASS, "currentActivity");
        state.androidVibrator = JavaBridge::Call(state.currentActivity, "getSystemService", {std::string("vibrator")});
    } catch (const JavaBridgeError&) {
        // Both are cleared because the activity may already have been found when getSystemService
        // failed.
        state.currentActivity = {};
        state.androidVibrator = {};
    }
    return state;
}

// Null when no engine is current: IsActive then falls back to the default and SetIsActive writes
// nothing.
engine::KeyValueStore* Store() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? &engine->GetStore() : nullptr;
}

void Vibrate(std::vector<JavaArgument> arguments) {
    JavaBridge::Call(Initialised().androidVibrator, "vibrate", std::move(arguments));
}

bool HasVibrationEffects() { return AndroidSDKVersion() > LAST_API_LEVEL_WITHOUT_EFFECTS; }

// Builds the effect with the named static factory, then hands it to the vibrator. If the factory
// call throws, no vibration is requested and the previous effect stays in State.
void VibrateWithEffect(std::string_view factory, std::vector<JavaArgument> arguments) {
    State& state = Initialised();
    state.vibrationEffectClassReady = true;
    state.vibrationEffect = JavaBridge::CallStatic(VIBRATION_EFFECT_CLASS, factory, std::move(arguments));
    Vibrate({state.vibrationEffect});
}

// Below the effects' API level the timings play without their amplitudes.
void VibrateWaveform(std::span<const int64_t> pattern, std::optional<std::vector<int32_t>> amplitudes, int32_t repeat) {
    std::vector<int64_t> timings(pattern.begin(), pattern.end());
    if (!HasVibrationEffects()) {
        Vibrate({std::move(timings), repeat});
        return;
    }
    std::vector<JavaArgument> arguments{std::move(timings)};
    // createWaveform takes (timings, repeat) or (timings, amplitudes, repeat), so the amplitudes
    // go in between or are left out entirely.
    if (amplitudes) arguments.emplace_back(std::move(*amplitudes));
    arguments.emplace_back(repeat);
    VibrateWithEffect("createWaveform", std::move(arguments));
}

// DoHaptic calls this ahead of the vibration, so an exception from the bridge doesn't undo the
// count.
void Record(eHapticType type) {
    State& state = GetState();
    state.lastHaptic = type;
    ++state.hapticCount;
}

// The iOS feedback generators; this build targets Android.
void InstantiateFeedbackGenerators() {}
void ReleaseFeedbackGenerators() {}
void SelectionHaptic() {}
void SuccessHaptic() {}
void WarningHaptic() {}
void FailureHaptic() {}
void LightImpactHaptic() {}
void MediumImpactHaptic() {}
void HeavyImpactHaptic() {}

}  // namespace

// SELECTION and LIGHT_IMPACT play the same 20 ms at amplitude 40 and differ only in what is
// recorded. The patterns pass -1 as repeat, which plays them once.
void DoHaptic(eHapticType type) {
    if (!IsActive()) return;
    try {
        switch (type) {
            case eHapticType::SELECTION:
                Record(type);
                AndroidVibrate(_lightDuration, _lightAmplitude);
                break;
            case eHapticType::SUCCESS:
                Record(type);
                // Waits 0 ms, runs 20 ms at 40, pauses 20 ms, then runs 80 ms at 255: 120 ms in
                // all.
                AndroidVibrate(_successPattern, _successPatternAmplitude, -1);
                break;
            case eHapticType::WARNING:
                Record(type);
                AndroidVibrate(_warningPattern, _warningPatternAmplitude, -1);
                break;
            case eHapticType::FAILURE:
                Record(type);
                // Four pulses of 40, 40, 80 and 20 ms with 20 ms gaps, 240 ms in all.
                AndroidVibrate(_failurePattern, _failurePatternAmplitude, -1);
                break;
            case eHapticType::LIGHT_IMPACT:
                Record(type);
                AndroidVibrate(_lightDuration, _lightAmplitude);
                break;
            case eHapticType::MEDIUM_IMPACT:
                Record(type);
                AndroidVibrate(_mediumDuration, _mediumAmplitude);
                break;
            case eHapticType::HEAVY_IMPACT:
                Record(type);
                AndroidVibrate(_heavyDuration, _heavyAmplitude);
                break;
        }
    } catch (const std::exception&) {
        // The Java side's failures are ignored without a message.
    }
}

std::optional<eHapticType> _pLastHaptic() { return GetState().lastHaptic; }

int64_t _pHapticCount() { return GetState().hapticCount; }

bool IsActive() {
    const engine::KeyValueStore* store = Store();
    const int32_t defaultValue = IS_DEFAULT_ON ? 1 : 0;
    return (store != nullptr ? store->GetInt(PREFS_KEY_VIBRATE, defaultValue) : defaultValue) == 1;
}

void SetIsActive(bool isActive) {
    if (engine::KeyValueStore* store = Store()) store->SetInt(PREFS_KEY_VIBRATE, isActive ? 1 : 0);
}

void ToggleVibrate() { SetIsActive(!IsActive()); }

// The standard vibration is the platform's own; this platform has none to trigger.
void DoVibrate() {
    Initialised();
    engine::Log::Info(std::string(LOG_TAG) + (IsActive() ? "Standard Vibrate" : "Vibrate DISABLED"));
}

// The AndroidVibrate overloads don't consult IsActive, so a direct caller has to check the setting
// itself.
void AndroidVibrate(int64_t milliseconds) { Vibrate({milliseconds}); }

void AndroidVibrate(int64_t milliseconds, int32_t amplitude) {
    if (!HasVibrationEffects()) {
        Vibrate({milliseconds});
        return;
    }
    VibrateWithEffect("createOneShot", {milliseconds, amplitude});
}

void AndroidVibrate(std::span<const int64_t> pattern, int32_t repeat) {
    VibrateWaveform(pattern, std::nullopt, repeat);
}

void AndroidVibrate(std::span<const int64_t> pattern, std::span<const int32_t> amplitudes, int32_t repeat) {
    VibrateWaveform(pattern, std::vector<int32_t>(amplitudes.begin(), amplitudes.end()), repeat);
}

void AndroidCancelVibrations() { JavaBridge::Call(Initialised().androidVibrator, "cancel"); }

int AndroidSDKVersion() {
    State& state = Initialised();
    if (state.sdkVersion != -1) return state.sdkVersion;
    const engine::Engine* engine = engine::Engine::TryCurrent();
    const std::string description = engine != nullptr ? engine->Settings().GetString(OPERATING_SYSTEM_SETTING) : "";
    // For a description of "API-33" the dash is at index 3 and the text from index 4 is "33",
    // giving level 33. Text that doesn't parse as a number becomes -1 through value_or.
    const size_t dash = description.find('-');
    // -1: the description names no level.
    const int32_t level = dash != std::string::npos
                              ? engine::text::ParseInt32(std::string_view(description).substr(dash + 1, 3)).value_or(-1)
                              : -1;
    if (level < 0) {
        engine::Log::Warning(std::string(LOG_TAG) + "The device description '" + description +
                             "' names no API level; it is taken as 0");
    }
    // Storing 0 instead of -1 marks the level as read, so the warning appears once per run. It
    // also keeps HasVibrationEffects false, which selects the plain vibrate calls.
    state.sdkVersion = level < 0 ? 0 : level;
    return state.sdkVersion;
}

bool IsAndroid() { return true; }
bool IsiOS() { return false; }
bool IsHapticsSupported() { return false; }
std::optional<std::string> iOSSDKVersion() { return std::nullopt; }

void iOSInitializeHaptics() { InstantiateFeedbackGenerators(); }

void iOSReleaseHaptics() { ReleaseFeedbackGenerators(); }

// Unlike DoHaptic, this neither consults the setting nor records the kind.
void iOSTriggerHaptics(eHapticType type) {
    switch (type) {
        case eHapticType::SELECTION: SelectionHaptic(); break;
        case eHapticType::SUCCESS: SuccessHaptic(); break;
        case eHapticType::WARNING: WarningHaptic(); break;
        case eHapticType::FAILURE: FailureHaptic(); break;
        case eHapticType::LIGHT_IMPACT: LightImpactHaptic(); break;
        case eHapticType::MEDIUM_IMPACT: MediumImpactHaptic(); break;
        case eHapticType::HEAVY_IMPACT: HeavyImpactHaptic(); break;
    }
}

}  // namespace BraskEngine::HapticManager
