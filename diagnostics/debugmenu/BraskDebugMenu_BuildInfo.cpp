/*
 * Supplies the text of a debug page that lists build-info values, one labelled line each. The
 * constructor hands over the text function itself rather than a finished string, so the values are
 * read when that function is called, not when the page is built.
 */
#include "diagnostics/debugmenu/BraskDebugMenu_BuildInfo.h"

#include "diagnostics/debugmenu/DebugPageLines.h"

#include "framework/lifecycle/OrvikBuildInfo.h"

#include <utility>

namespace {

namespace BuildInfo = BraskEngine::OrvikBuildInfo;

}  // namespace

BraskDebugMenu_BuildInfo::BraskDebugMenu_BuildInfo(std::string menuName) : BraskDebugMenu(std::move(menuName), false) {
    AddInfoTextFunction(&GetBuildInfoText, false);
}

std::string BraskDebugMenu_BuildInfo::GetBuildInfoText() {
    // Labels carry their own colon and space. SplitApk is the one value that goes through
    // TruthText, to turn it into text; the others are passed on as they come.
    return DebugPageLines::Lines({
        {"AppName: ", BuildInfo::_pAppName()},
        {"BambooVersion: ", BuildInfo::_pBambooVersion()},
        {"BuildDate: ", BuildInfo::_pBuildDate()},
        {"BuildId: ", BuildInfo::_pBuildId()},
        {"BundleId: ", BuildInfo::_pBundleId()},
        {"BundleVersion: ", BuildInfo::_pBundleVersion()},
        {"Certificate: ", BuildInfo::_pCertificate()},
        {"Defines: ", BuildInfo::_pDefines()},
        {"DeviceCapabilities: ", BuildInfo::_pDeviceCapabilities()},
        {"OsVersion: ", BuildInfo::_pOsVersion()},
        {"Platform: ", BuildInfo::_pPlatform()},
        {"ProjectCode: ", BuildInfo::_pProjectCode()},
        {"SplitApk: ", DebugPageLines::TruthText(BuildInfo::_pSplitApk())},
        {"Title: ", BuildInfo::_pTitle()},
        {"Version: ", BuildInfo::_pVersion()},
    });
}
