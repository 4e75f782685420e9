/*
 * Answers from the installed source if there is one, else from the save data's check, choosing
 * anew on each call so that a later install affects the answers after it.
 */
#include "online/services/FirstLaunch.h"

#include "savedata/startup/FirstLaunchChecker.h"

#include <utility>

namespace BraskEngine {

namespace {

FirstLaunch::Source& InstalledSource() {
    static FirstLaunch::Source source;
    return source;
}

}  // namespace

bool FirstLaunch::_pIsFirstLaunch() {
    const Source& source = InstalledSource();
    return source ? source() : FirstLaunchChecker::_pIsFirstLaunch();
}

void FirstLaunch::InstallSource(Source source) { InstalledSource() = std::move(source); }

}  // namespace BraskEngine
