/*
 * Pins down what the haptics code sends across the Java bridge by installing a host that writes
 * each call down as a line of text. The fixture boots an engine whose settings describe a device,
 * and the API level read from that description decides between vibration effects and plain
 * durations. Tests then trigger haptics and compare the recorded lines, leaving out the lookups of
 * the activity and its vibrator. The tests after the fixtures boot their own engine or none, and
 * cover a missing Java side, the parsing of the description and the iOS entry points.
 */
#include "framework/haptics/HapticManager.h"

#include "tests/support/BootedEngine.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/JavaBridge.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

using BraskEngine::eHapticType;
using engine::JavaArgument;
using engine::JavaBridge;
using engine::JavaBridgeError;
using engine::JavaObject;
namespace HapticManager = BraskEngine::HapticManager;

namespace {

// Renders an argument so that its Java type stays visible: 64-bit values end in L, so 20 and 20L
// give different text, and {0, 20} becomes [0,20]L as longs but [0,20] as ints. Without this a
// call with the wrong argument type would compare equal to the expected one.
std::string ArgumentText(const JavaArgument& argument) {
    // std::visit needs an operator that accepts each alternative of the variant, so a new kind of
    // bridge argument needs a new overload here.
    struct Writer {
        std::string operator()(int32_t value) const { return std::to_string(value); }
        std::string operator()(int64_t value) const { return std::to_string(value) + "L"; }
        std::string operator()(const std::string& value) const { return "\"" + value + "\""; }
        std::string operator()(const std::vector<int64_t>& values) const {
            std::string text = "[";
            for (size_t i = 0; i < values.size(); ++i) text += (i > 0 ? "," : "") + std::to_string(values[i]);
            return text + "]L";
        }
        std::string operator()(const std::vector<int32_t>& values) const {
            std::string text = "[";
            for (size_t i = 0; i < values.size(); ++i) text += (i > 0 ? "," : "") + std::to_string(values[i]);
            return text + "]";
        }
        std::string operator()(const JavaObject& object) const { return object.ClassName(); }
        std::string operator()(bool value) const { return value ? "true" : "false"; }
        std::string operator()(const std::vector<std::string>& values) const {
            std::string text = "[";
            // The first element gets only its opening quote and later ones a comma before it, so
            // {a, b} becomes ["a","b"] and an empty list [].
            for (size_t i = 0; i < values.size(); ++i) text += (i > 0 ? ",\"" : "\"") + values[i] + "\"";
            return text + "]";
        }
        std::string operator()(const std::shared_ptr<engine::JavaProxy>& proxy) const {
            return proxy ? proxy->JavaInterface() : "null";
        }
    };
    return std::visit(Writer{}, argument);
}

// A Java side that answers the activity, its vibrator and vibration effects, and records every call as
// "<target>.<method>(<arguments>)".
class RecordingJavaHost final : public JavaBridge::IHost {
public:
    // A field read is recorded with an empty argument list, so it looks like a call without
    // arguments. Only currentActivity yields an object; other fields give a default JavaObject.
    JavaObject GetStatic(std::string_view className, std::string_view field) override {
        Record(std::string(className), field, {});
        return field == "currentActivity" ? JavaObject("Activity", 1) : JavaObject();
    }
    JavaObject CallStatic(std::string_view className, std::string_view method,
                          std::span<const JavaArgument> arguments) override {
        // Static calls are recorded under the full class name passed in, while instance calls use
        // the short name this host gave the object. That is why the expected lines mix
        // android.os.VibrationEffect.createOneShot with Vibrator.vibrate.
        Record(std::string(className), method, arguments);
        // The counter is raised first, so the first effect gets 101, the next 102, apart from the
        // 1 and 2 used for the activity and the vibrator.
        return JavaObject("VibrationEffect", ++_effects + 100);
    }
    JavaObject Call(const JavaObject& target, std::string_view method,
                    std::span<const JavaArgument> arguments) override {
        Record(target.ClassName(), method, arguments);
        return method == "getSystemService" ? JavaObject("Vibrator", 2) : JavaObject();
    }

    std::vector<std::string> calls;

private:
    void Record(const std::string& target, std::string_view method, std::span<const JavaArgument> arguments) {
        std::string text = target + "." + std::string(method) + "(";
        // The separator goes before each argument but the first: a long 20 and an int 40 give
        // "(20L, 40)".
        for (size_t i = 0; i < arguments.size(); ++i) text += (i > 0 ? ", " : "") + ArgumentText(arguments[i]);
        calls.push_back(text + ")");
    }

    int64_t _effects = 0;
};

engine::EngineSettings DeviceSettings(const std::string& operatingSystem) {
    engine::EngineSettings settings;
    settings.values["device"]["operatingSystem"] = operatingSystem;
    return settings;
}

class HapticManagerTests : public ::testing::Test {
protected:
    // The default description names API level 33, which is above the 26 from which effects are
    // used; a derived fixture passes another text to reach the older path.
    explicit HapticManagerTests(const std::string& operatingSystem = "Android OS 13 / API-33 (TQ3A/10316531)")
        : _engine(DeviceSettings(operatingSystem)), _host(std::make_shared<RecordingJavaHost>()) {
        // The bridge and the fixture share the host, so a test can read and clear the recorded
        // calls while the bridge is still using it.
        JavaBridge::InstallHost(_host);
    }
    // The host is installed through a static function and would outlast the test. The test without
    // a Java side asserts that none is present, so it has to be removed here.
    ~HapticManagerTests() override { JavaBridge::InstallHost(nullptr); }

    // The calls after the activity and its vibrator were obtained.
    std::vector<std::string> VibrationCalls() const {
        std::vector<std::string> calls;
        for (const std::string& call : _host->calls) {
            // Dropping the lookups keeps the expected lists the same whether the vibrator is
            // fetched once or for each haptic.
            if (call.find("currentActivity") == std::string::npos &&
                call.find("getSystemService") == std::string::npos) {
                calls.push_back(call);
            }
        }
        return calls;
    }

    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
    std::shared_ptr<RecordingJavaHost> _host;
};

struct HapticCase {
    eHapticType type;
    std::vector<std::string> calls;
};

TEST_F(HapticManagerTests, EachKindPlaysItsEffectFromApiLevel26) {
    // In a waveform the two arrays pair up by index, and -1 means no repeat. SUCCESS thus waits 0
    // ms, vibrates 20 ms at strength 40, pauses 20 ms, then vibrates 80 ms at 255. Each effect is
    // created before it is passed to vibrate, so the order of the lines matters too.
    const HapticCase cases[] = {
        {eHapticType::SELECTION,
         {"android.os.VibrationEffect.createOneShot(20L, 40)", "Vibrator.vibrate(VibrationEffect)"}},
        {eHapticType::SUCCESS,
         {"android.os.VibrationEffect.createWaveform([0,20,20,80]L, [0,40,0,255], -1)",
          "Vibrator.vibrate(VibrationEffect)"}},
        {eHapticType::WARNING,
         {"android.os.VibrationEffect.createWaveform([0,80,20,40]L, [0,255,0,120], -1)",
          "Vibrator.vibrate(VibrationEffect)"}},
        {eHapticType::FAILURE,
         {"android.os.VibrationEffect.createWaveform([0,40,20,40,20,80,20,20]L, [0,120,0,120,0,255,0,40], -1)",
          "Vibrator.vibrate(VibrationEffect)"}},
        {eHapticType::LIGHT_IMPACT,
         {"android.os.VibrationEffect.createOneShot(20L, 40)", "Vibrator.vibrate(VibrationEffect)"}},
        {eHapticType::MEDIUM_IMPACT,
         {"android.os.VibrationEffect.createOneShot(40L, 120)", "Vibrator.vibrate(VibrationEffect)"}},
        {eHapticType::HEAVY_IMPACT,
         {"android.os.VibrationEffect.createOneShot(80L, 255)", "Vibrator.vibrate(VibrationEffect)"}},
    };
    EXPECT_FALSE(_engine->GetStore().HasKey("vibrate"));
    EXPECT_TRUE(HapticManager::IsActive()) << "on when the setting is missing";
    for (const HapticCase& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.type)));
        // Cleared for each case, so the comparison sees the calls of this kind alone.
        _host->calls.clear();
        HapticManager::DoHaptic(c.type);
        EXPECT_EQ(VibrationCalls(), c.calls);
        EXPECT_EQ(HapticManager::_pLastHaptic(), c.type);
    }
    EXPECT_EQ(HapticManager::AndroidSDKVersion(), 33);
    // The count runs on across the loop: seven cases, each played once.
    EXPECT_EQ(HapticManager::_pHapticCount(), 7);
}

TEST_F(HapticManagerTests, WithTheSettingOffNothingVibrates) {
    // Only a stored 1 switches vibration on; 2 and -1 count as off just as 0 does, and a
    // suppressed haptic is not counted either.
    for (const int stored : {0, 2, -1}) {
        SCOPED_TRACE(stored);
        _engine->GetStore().SetInt("vibrate", stored);
        EXPECT_FALSE(HapticManager::IsActive());
        HapticManager::DoHaptic(eHapticType::HEAVY_IMPACT);
        EXPECT_TRUE(VibrationCalls().empty());
        EXPECT_EQ(HapticManager::_pHapticCount(), 0);
    }
    // The setting is still off here, with -1 stored last, so a value outside the enum also passes
    // without a vibration.
    HapticManager::DoHaptic(static_cast<eHapticType>(42));
    EXPECT_TRUE(VibrationCalls().empty());
}

TEST_F(HapticManagerTests, ToggleSwitchesTheStoredSetting) {
    // A missing setting counts as on, so the first toggle stores 0 and the second 1. Reading with
    // a default of -1 keeps a key that was not written from passing for either value.
    HapticManager::ToggleVibrate();
    EXPECT_EQ(_engine->GetStore().GetInt("vibrate", -1), 0);
    HapticManager::ToggleVibrate();
    EXPECT_EQ(_engine->GetStore().GetInt("vibrate", -1), 1);
    HapticManager::SetIsActive(false);
    EXPECT_FALSE(HapticManager::IsActive());
}

TEST_F(HapticManagerTests, TheStandardVibrationIsLogged) {
    // Nothing is stored yet, so this call finds vibration on and logs the standard message; the
    // one after SetIsActive(false) logs the disabled message instead.
    HapticManager::DoVibrate();
    HapticManager::SetIsActive(false);
    HapticManager::DoVibrate();
    EXPECT_EQ(_log.Count("[HapticManager] Standard Vibrate"), 1u);
    EXPECT_EQ(_log.Count("[HapticManager] Vibrate DISABLED"), 1u);
}

TEST_F(HapticManagerTests, ThePrimitivesCallTheVibratorAndCancelIt) {
    // Even at API level 33 a single duration goes straight to vibrate(15L), while a pattern is
    // first wrapped in an effect. The second argument is the repeat index and must arrive
    // unchanged as 2.
    const int64_t pattern[] = {0, 10, 10, 10};
    HapticManager::AndroidVibrate(int64_t{15});
    HapticManager::AndroidVibrate(pattern, 2);
    HapticManager::AndroidCancelVibrations();
    EXPECT_EQ(VibrationCalls(), (std::vector<std::string>{"Vibrator.vibrate(15L)",
                                                          "android.os.VibrationEffect.createWaveform([0,10,10,10]L, 2)",
                                                          "Vibrator.vibrate(VibrationEffect)", "Vibrator.cancel()"}));
}

class HapticManagerOldApiTests : public HapticManagerTests {
protected:
    HapticManagerOldApiTests() : HapticManagerTests("Android OS 7.1.2 / API-25 (N2G47H/4191)") {}
};

TEST_F(HapticManagerOldApiTests, AtApiLevel25VibrationsArePlainDurationsAndTimings) {
    // Below level 26 no effect is created. SUCCESS keeps its timings [0,20,20,80] but loses the
    // strengths, and HEAVY_IMPACT shrinks to its 80 ms duration.
    HapticManager::DoHaptic(eHapticType::SUCCESS);
    HapticManager::DoHaptic(eHapticType::HEAVY_IMPACT);
    const int64_t pattern[] = {0, 10, 10, 10};
    HapticManager::AndroidVibrate(pattern, 0);
    EXPECT_EQ(VibrationCalls(),
              (std::vector<std::string>{"Vibrator.vibrate([0,20,20,80]L, -1)", "Vibrator.vibrate(80L)",
                                        "Vibrator.vibrate([0,10,10,10]L, 0)"}));
    EXPECT_EQ(HapticManager::AndroidSDKVersion(), 25);
}

// This platform has no Java VM: the kinds are still recorded, and nothing reaches the caller.
TEST(HapticManagerWithoutJavaTests, DoHapticSwallowsTheMissingJavaSide) {
    testing_support::BootedEngine engine;
    ASSERT_FALSE(JavaBridge::_pHasHost());
    // The bridge error is caught inside DoHaptic, yet the kind and the count are still recorded.
    // Callers of the primitives further down have to handle JavaBridgeError themselves.
    HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT);
    EXPECT_EQ(HapticManager::_pLastHaptic(), eHapticType::MEDIUM_IMPACT);
    EXPECT_EQ(HapticManager::_pHapticCount(), 1);
    EXPECT_THROW(HapticManager::AndroidVibrate(int64_t{20}), JavaBridgeError) << "the primitives do not catch";
    EXPECT_THROW(HapticManager::AndroidCancelVibrations(), JavaBridgeError);
}

struct DescriptionCase {
    const char* description;
    int level;
    bool logged;
};

TEST(HapticManagerDescriptionTests, TheApiLevelFollowsTheFirstDash) {
    // The number is taken after the first dash, with spaces skipped, so the 13 in the first text
    // is ignored and "-  9" gives 9. Without a dash, or without digits after it, the level is 0
    // and a message is logged, even if digits such as 6.1 stand elsewhere.
    const DescriptionCase cases[] = {{"Android OS 13 / API-33 (TQ3A)", 33, false},
                                     {"Android-  9", 9, false},
                                     {"OS-30", 30, false},
                                     {"Linux 6.1 emulated", 0, true},
                                     {"Android OS-abc", 0, true}};
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.description);
        // Created before the engine, so a message logged during the boot would be counted as well.
        engine::LogCapture log;
        testing_support::BootedEngine engine(DeviceSettings(c.description));
        EXPECT_EQ(HapticManager::AndroidSDKVersion(), c.level);
        EXPECT_EQ(log.CountContaining("names no API level"), c.logged ? 1u : 0u);
        EXPECT_EQ(HapticManager::AndroidSDKVersion(), c.level) << "read once";
    }
}

TEST(HapticManagerPlatformTests, TheIosEntryPointsDoNothing) {
    EXPECT_TRUE(HapticManager::IsAndroid());
    EXPECT_FALSE(HapticManager::IsiOS());
    EXPECT_FALSE(HapticManager::IsHapticsSupported());
    EXPECT_EQ(HapticManager::iOSSDKVersion(), std::nullopt);
    // These calls have no result to compare; the test passes if they return without throwing.
    HapticManager::iOSInitializeHaptics();
    HapticManager::iOSTriggerHaptics(eHapticType::SUCCESS);
    HapticManager::iOSReleaseHaptics();
}

}  // namespace
