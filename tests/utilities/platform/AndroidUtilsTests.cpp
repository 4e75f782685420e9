/*
 * Checks the Android helpers against a fake activity whose answers the tests set, and against the
 * emulated phone of an engine booted with chosen settings. The fixture installs the fake before
 * each test, keeps a pointer to it and uninstalls it afterwards, so a test can change the answers
 * between calls and then inspect the recorded requests and paths. The remaining tests need no
 * activity: they cover the digest format, the device family answers fixed at compile time, and the
 * C locale once the culture component has been added.
 */
#include "utilities/platform/AndroidActivity.h"
#include "utilities/platform/AndroidUtils.h"
#include "utilities/platform/InvariantCultureFix.h"
#include "utilities/platform/UwpUtils.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/SystemInfo.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AndroidUtils = BraskEngine::AndroidUtils;
using BraskEngine::AndroidActivity;

namespace {

// A device whose identifiers the test chooses.
class FakeActivity final : public AndroidActivity {
public:
    // One literal name is granted and the rest are denied, so a test picks the answer through the
    // name it asks about.
    int32_t CheckSelfPermission(std::string_view permission) override {
        return permission == "granted" ? PERMISSION_GRANTED : PERMISSION_DENIED;
    }
    // Only records the call; no grant or refusal is reported back.
    void RequestPermissions(const std::vector<std::string>& permissions, int32_t requestId) override {
        requests.emplace_back(permissions, requestId);
    }
    bool AreNotificationsEnabled() override { return notifications; }
    std::optional<std::string> GetDeviceId() override {
        // A throwing query is a different case from an absent id: the helper falls back in a
        // different order for each.
        if (deviceIdFails) throw JavaException("java.lang.SecurityException: READ_PHONE_STATE");
        return deviceId;
    }
    std::optional<std::string> GetAndroidId() override { return androidId; }
    std::optional<std::string> ReadFirstLine(std::string_view path) override {
        // Noted before answering, so a read that yields no line is recorded too. The answer is the
        // same for every path.
        readPaths.emplace_back(path);
        return wifiLine;
    }

    std::optional<std::string> deviceId;
    bool deviceIdFails = false;
    std::optional<std::string> androidId;
    std::optional<std::string> wifiLine;
    bool notifications = false;
    std::vector<std::pair<std::vector<std::string>, int32_t>> requests;
    std::vector<std::string> readPaths;
};

class AndroidUtilsTests : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the fake already exists although it is
    // declared further down.
    AndroidUtilsTests() { AndroidActivity::Install(activity); }
    // Keeps the fake from staying installed for tests outside this fixture.
    ~AndroidUtilsTests() override { AndroidActivity::Install(nullptr); }

    std::shared_ptr<FakeActivity> activity = std::make_shared<FakeActivity>();
};

// MD5 gives 16 bytes, hence 32 digits. The comparison is case-sensitive, as upper-case digits
// would turn the same input into a different identifier.
TEST(AndroidUtilsDigestTests, DigestsAreLowerCaseHexadecimalMd5) {
    EXPECT_EQ(AndroidUtils::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(AndroidUtils::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(AndroidUtilsTests, TheFirstIdentifierFoundIsHashed) {
    // The colons are expected to be gone before hashing: the line aa:bb:cc:dd:ee:ff counts as
    // aabbccddeeff.
    const std::string wifi = AndroidUtils::Md5Hex("aabbccddeeff");
    const std::string android = AndroidUtils::Md5Hex("android-id");
    const std::string zeros = AndroidUtils::Md5Hex("00000000000000000000000000000000");
    // The flag changes the fallback order, and its effect depends on how the device id was lost.
    // After a failed query the old behaviour takes the Wi-Fi address and the new one the Android
    // ID. With a missing id the old behaviour takes the Android ID, although the address is
    // readable as well.
    const struct {
        const char* what;
        std::optional<std::string> deviceId;
        bool fails;
        std::optional<std::string> androidId;
        std::optional<std::string> wifiLine;
        bool oldBehaviour;
        std::string expected;
    } cases[] = {
        {"a device id", "35-209900-176148-1", false, "android-id", "aa:bb:cc:dd:ee:ff", true,
         AndroidUtils::Md5Hex("35-209900-176148-1")},
        {"empty device id, old", "", false, "android-id", "aa:bb:cc:dd:ee:ff", true, android},
        {"empty device id, new", "", false, "android-id", "aa:bb:cc:dd:ee:ff", false, wifi},
        {"missing device id, old", std::nullopt, false, "android-id", "aa:bb:cc:dd:ee:ff", true, android},
        {"failed query, old", std::nullopt, true, "android-id", "aa:bb:cc:dd:ee:ff", true, wifi},
        {"failed query, new", std::nullopt, true, "android-id", "aa:bb:cc:dd:ee:ff", false, android},
        {"failed query, no Android ID", std::nullopt, true, std::nullopt, "aa:bb:cc:dd:ee:ff", false, wifi},
        {"nothing readable", "", false, "", std::nullopt, true, zeros},
        {"an address of colons only", "", false, "", ":::", true, ""},
    };
    // Each row sets all four inputs of the shared fake, so no answer is left over from the row
    // before. Only the list of read paths keeps growing.
    for (const auto& c : cases) {
        activity->deviceId = c.deviceId;
        activity->deviceIdFails = c.fails;
        activity->androidId = c.androidId;
        activity->wifiLine = c.wifiLine;
        EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(c.oldBehaviour), c.expected) << c.what;
    }
    // Only the first path is compared. The rows that expect the Wi-Fi hash ensure there is one,
    // since the fake hands out its line only through the recording read.
    EXPECT_EQ(activity->readPaths.front(), "/sys/class/net/wlan0/address");
}

TEST_F(AndroidUtilsTests, PermissionsAndNotificationsAskTheActivity) {
    EXPECT_TRUE(AndroidUtils::IsPermissionGranted("granted"));
    EXPECT_FALSE(AndroidUtils::IsPermissionGranted("other"));
    EXPECT_FALSE(AndroidUtils::AreNotificationsEnabled());
    engine::LogCapture log;
    AndroidUtils::RequestPermissions({"android.permission.CAMERA", "android.permission.RECORD_AUDIO"}, 7);
    // The message gives the number of permissions but spells out only the first; the second
    // appears as the dots.
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        "[AndroidUtils] Calling requestPermissions with 2 perms "
                        "(android.permission.CAMERA, ...), and request ID 7"),
              1u);
    // An assertion that ends the test, because the next line indexes the first request and must
    // not run on an empty list.
    ASSERT_EQ(activity->requests.size(), 1u);
    EXPECT_EQ(activity->requests[0].second, 7);
    // The empty list is refused before the activity is reached, so the count below is still that
    // of the first call.
    EXPECT_THROW(AndroidUtils::RequestPermissions({}, 8), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(activity->requests.size(), 1u) << "nothing is asked for an empty list";
}

// The emulated phone: its identifier is the installation's random id, hashed; the host's hardware
// address is never read.
TEST(AndroidUtilsEmulatedTests, TheEmulatedPhoneGivesTheInstallationIdHashed) {
    engine::EngineSettings settings;
    // Filled in before the boot, which takes the settings. Only the camera is granted, so the
    // READ_PHONE_STATE check further down must be denied.
    settings.values["device"]["android"] = {{"grantedPermissions", {"android.permission.CAMERA"}},
                                            {"notificationsEnabled", false}};
    testing_support::BootedEngine booted(settings);
    const std::string installation = engine::SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(), AndroidUtils::Md5Hex(installation));
    // Passing false ends at a constant address, so this hash does not depend on the installation,
    // unlike the one above.
    EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(false),
              AndroidUtils::Md5Hex(AndroidUtils::NO_WIFI_ADDRESS))
        << "no Wi-Fi address file on the emulated phone";
    EXPECT_TRUE(AndroidUtils::IsPermissionGranted("android.permission.CAMERA"));
    EXPECT_FALSE(AndroidUtils::IsPermissionGranted("android.permission.READ_PHONE_STATE"));
    EXPECT_FALSE(AndroidUtils::AreNotificationsEnabled());
}

TEST(UwpUtilsTests, NoWindowsDeviceFamilyAnswersYes) {
    // Both answers are constant expressions: a wrong one stops the build, and nothing is left to
    // check at run time.
    static_assert(!BraskEngine::UwpUtils::_pIsDeviceMobile());
    static_assert(!BraskEngine::UwpUtils::_pIsDeviceDesktop());
}

TEST(InvariantCultureFixTests, NumbersAreWrittenCultureNeutrallyAfterItsCreation) {
    testing_support::BootedEngine booted;
    // Adding the component is enough to set the locale; no frame runs before the number is
    // formatted.
    engine::GameObject::Create("Culture").AddComponent<BraskEngine::InvariantCultureFix>();
    char text[16];
    // The decimal separator comes from the C locale: one that uses a comma would give 1234,5.
    std::snprintf(text, sizeof text, "%.1f", 1234.5);
    EXPECT_STREQ(text, "1234.5");
    // A null locale only queries the setting. Asking for LC_ALL covers all categories, not just
    // the numeric one.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

}  // namespace
