/*
 * Checks that build facts are read from a text of KEY=value lines, with a default wherever a key
 * is missing or its value is empty, and that version texts parse into comparable versions. A
 * fixture test first boots an engine over a temporary asset folder. It then either lets a property
 * read load the packaged resource, or calls Initialize to put its own text in place. The
 * properties are free functions over one shared record, so what a read returns depends on which of
 * the two came last.
 */
#include "framework/lifecycle/AppVersionFacade.h"
#include "framework/lifecycle/OrvikBuildInfo.h"

#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/ui/Screen.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace BuildInfo = BraskEngine::OrvikBuildInfo;
using BraskEngine::AppVersionFacade::Version;

namespace {

// An engine whose packaged resources hold the given build-info text (none: no resource).
class OrvikBuildInfoTests : public ::testing::Test {
protected:
    // The text is written before the engine is made, so the resource is in place by the first
    // read. With std::nullopt no file is written at all, which is a different case from a file
    // with empty text.
    void Boot(const std::optional<std::string>& buildInfo) {
        if (buildInfo) assets.Write("resources/BuildInfo.txt", *buildInfo);
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        booted.emplace(settings);
    }

    // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
    // goes while its folder still exists.
    testing_support::TempFolder assets;
    // Optional, so that Boot can write the resource before the engine starts.
    std::optional<testing_support::BootedEngine> booted;
};

// GetData does not load anything itself; the first property read does. The text mixes both line
// endings: "Cards" comes back without its carriage return, while GetData keeps the raw text.
TEST_F(OrvikBuildInfoTests, TheResourceIsReadOnFirstUse) {
    Boot("APP_NAME=Cards\r\nVERSION=7\nBUNDLE_VERSION=1.4\n");
    EXPECT_EQ(BuildInfo::GetData(), std::nullopt) << "nothing is loaded before the first read";
    EXPECT_EQ(BuildInfo::_pAppName(), "Cards");
    EXPECT_EQ(BuildInfo::GetData(), "APP_NAME=Cards\r\nVERSION=7\nBUNDLE_VERSION=1.4\n");
    EXPECT_EQ(BuildInfo::_pVersion(), "7");
    EXPECT_EQ(BuildInfo::_pVersionAsInteger(), 7);
    EXPECT_EQ(BraskEngine::AppVersionFacade::_pAppVersionString(), "1.4");
    EXPECT_EQ(BraskEngine::AppVersionFacade::_pAppVersion(), Version(1, 4));
}

TEST_F(OrvikBuildInfoTests, AMissingResourceGivesEveryDefault) {
    Boot(std::nullopt);
    const struct {
        // std::function lets properties with different string return types share one table, since
        // each result converts to std::string.
        std::function<std::string()> property;
        const char* value;
    } defaults[] = {
        {BuildInfo::_pAppName, "TAVRIN"},
        {BuildInfo::_pBambooVersion, "0"},
        {BuildInfo::_pBuildDate, "1985-08-26 01:20:00"},
        {BuildInfo::_pBuildId, "Internal"},
        {BuildInfo::_pBundleId, ""},
        {BuildInfo::_pBundleVersion, "0"},
        {BuildInfo::_pCertificate, ""},
        {BuildInfo::_pDefines, ""},
        {BuildInfo::_pDeviceCapabilities, ""},
        {BuildInfo::_pOsVersion, ""},
        {BuildInfo::_pPlatform, "Web"},
        {BuildInfo::_pProjectCode, "TAVRIN"},
        {BuildInfo::_pTitle, "Project Title"},
        {BuildInfo::_pVersion, "0"},
        {BuildInfo::_pProject, "TAVRIN"},
        {BuildInfo::_pColour, "#000"},
        {BuildInfo::_pExportFormat, ""},
    };
    for (const auto& expected : defaults) EXPECT_EQ(expected.property(), expected.value);
    // Empty text and no value mean different things here: std::nullopt is "not loaded yet", an
    // empty string is "loaded and found nothing".
    EXPECT_EQ(BuildInfo::GetData(), "") << "after the first load the empty text";
    EXPECT_FALSE(BuildInfo::_pSplitApk());
    EXPECT_FALSE(BuildInfo::_pWantAab());
    EXPECT_FALSE(BuildInfo::_pWantBitcode());
    EXPECT_TRUE(BuildInfo::_pLanguages().empty());
    EXPECT_EQ(BuildInfo::_pWidth(), engine::Screen::Width());
    EXPECT_EQ(BuildInfo::_pHeight(), engine::Screen::Height());
    EXPECT_EQ(BraskEngine::AppVersionFacade::_pAppVersion(), std::nullopt) << "\"0\" is not a version";
}

TEST_F(OrvikBuildInfoTests, LinesAreSplitIntoKeysAndValues) {
    Boot(std::nullopt);
    BuildInfo::Initialize("VERSION=1.2.3\nVERSION=9\nKEY=a=b\nNOVALUE\n\nEMPTY=\n Spaced = x \nlower=y");
    EXPECT_EQ(BuildInfo::_pVersion(), "1.2.3") << "the first of two lines counts";
    EXPECT_EQ(BuildInfo::GetVar("KEY", "d"), "a") << "what follows a second = is dropped";
    EXPECT_EQ(BuildInfo::GetVar("NOVALUE", "d"), "d");
    EXPECT_EQ(BuildInfo::GetVar("EMPTY", "d"), "d");
    EXPECT_EQ(BuildInfo::GetVar(" Spaced ", "d"), " x ") << "nothing is trimmed";
    EXPECT_EQ(BuildInfo::GetVar("LOWER", "d"), "d") << "keys are case-sensitive";
    EXPECT_EQ(BuildInfo::GetVar("", "d"), "d") << "the empty line's entry has an empty value";
    // The earlier VERSION=1.2.3 is gone after this call, and the empty value falls back to the
    // default "0".
    BuildInfo::Initialize("VERSION=");
    EXPECT_EQ(BuildInfo::_pVersion(), "0");
    EXPECT_EQ(BuildInfo::GetData(), "VERSION=") << "Initialize replaces the whole record";
}

TEST_F(OrvikBuildInfoTests, TypedFactsReadTheirTexts) {
    Boot(std::nullopt);
    // SPLIT_APK is compared without regard to case or surrounding blanks, and "yes" does not count
    // as true. EXPORT_FORMAT selects at most one of the two wishes: "apk" or no entry gives
    // neither.
    const struct {
        const char* data;
        bool splitApk;
        bool aab;
        bool bitcode;
    } cases[] = {
        {"SPLIT_APK=True\nEXPORT_FORMAT=AAB", true, true, false},
        {"SPLIT_APK= false \nEXPORT_FORMAT=Bitcode", false, false, true},
        {"SPLIT_APK=  TRUE\t\nEXPORT_FORMAT=apk", true, false, false},
        {"SPLIT_APK=yes", false, false, false},
    };
    for (const auto& c : cases) {
        BuildInfo::Initialize(c.data);
        EXPECT_EQ(BuildInfo::_pSplitApk(), c.splitApk) << c.data;
        EXPECT_EQ(BuildInfo::_pWantAab(), c.aab) << c.data;
        EXPECT_EQ(BuildInfo::_pWantBitcode(), c.bitcode) << c.data;
    }

    BuildInfo::Initialize("LANGS=en|fr|de\nDEFINES=FOO BAR_7 X_BAZ9");
    EXPECT_EQ(BuildInfo::_pLanguages(), (std::vector<std::string>{"en", "fr", "de"}));
    EXPECT_EQ(BuildInfo::GetLanguages("EN"), (std::vector<std::string>{"en", "fr", "de"}));
    // The first define that contains the name is taken, and as many characters as the name has are
    // cut from its front. "BAR_7" less 4 characters is "7"; "X_BAZ9" less 3 is "AZ9".
    EXPECT_EQ(BuildInfo::GetDefine("BAR_", "none"), "7");
    EXPECT_EQ(BuildInfo::GetDefine("BAZ", "none"), "AZ9") << "contained anywhere, cut by its length";
    EXPECT_EQ(BuildInfo::GetDefine("QUX", "none"), "none");
    // An empty list gives the caller's fallback as a list of one language, not a list with one
    // empty entry.
    BuildInfo::Initialize("LANGS=");
    EXPECT_EQ(BuildInfo::GetLanguages("EN"), (std::vector<std::string>{"EN"}));
}

// A width that is no number falls back to the screen's. The height stays 1080 although the second
// text says 640, so a new size must be in the record before the first read.
TEST_F(OrvikBuildInfoTests, TheSizesAreReadOnce) {
    Boot(std::nullopt);
    BuildInfo::Initialize("WIDTH=abc\nHEIGHT=1080");
    EXPECT_EQ(BuildInfo::_pWidth(), engine::Screen::Width());
    EXPECT_EQ(BuildInfo::_pHeight(), 1080);
    BuildInfo::Initialize("WIDTH=720\nHEIGHT=640");
    EXPECT_EQ(BuildInfo::_pHeight(), 1080) << "cached at the first reading";
}

// A dotted version text does not turn into 0 where an integer is wanted: its leading number counts.
TEST_F(OrvikBuildInfoTests, VersionsReadAsIntegersTakeTheLeadingNumber) {
    Boot(std::nullopt);
    engine::LogCapture log;
    const struct {
        const char* data;
        int32_t version;
        int32_t build;
    } cases[] = {
        {"VERSION=12\nBAMBOO_VERSION=345", 12, 345},
        {"VERSION=1.2.3\nBAMBOO_VERSION=77b", 1, 77},
        {"VERSION=v1\nBAMBOO_VERSION=99999999999", 0, 0},
        {"", 0, 0},
    };
    // 99999999999 does not fit in 32 bits and gives 0, not a truncated number. The empty text
    // reads the default "0", which is a valid integer and brings no warning.
    for (const auto& c : cases) {
        BuildInfo::Initialize(c.data);
        EXPECT_EQ(BuildInfo::_pVersionAsInteger(), c.version) << c.data;
        EXPECT_EQ(BuildInfo::_pBambooVersionAsInteger(), c.build) << c.data;
    }
    // Dropping the tail of a dotted version is an ordinary log line; the warnings are for texts
    // that give no usable number.
    EXPECT_EQ(log.Count(engine::LogType::Log, "[OrvikBuildInfo] VERSION \"1.2.3\" is read as 1; \".2.3\" is left out"),
              1u);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[OrvikBuildInfo] VERSION \"v1\" is not an integer: 0 is used"), 1u);
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 2u) << "v1 and the number beyond 32 bits";
}

TEST(AppVersionFacadeTests, VersionsHaveTwoToFourParts) {
    EXPECT_EQ(Version::Parse("1.2"), Version(1, 2));
    EXPECT_EQ(Version::Parse("1.2.3.4"), Version(1, 2, 3, 4));
    EXPECT_EQ(Version::Parse("10.0.7")->ToString(), "10.0.7");
    EXPECT_EQ(Version::Parse("1.2.3")->Revision(), -1);
    for (const char* bad : {"0", "", "1.", ".1", "1.2.3.4.5", "1.-2", "1.x", "1..2", "1.2 "}) {
        EXPECT_EQ(Version::Parse(bad), std::nullopt) << bad;
    }
    // Parts compare as numbers, so 9 comes before 10. Compared as text, "1.10" would come first.
    EXPECT_LT(*Version::Parse("1.9"), *Version::Parse("1.10"));
}

}  // namespace
