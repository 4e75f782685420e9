/*
 * Runs the installed login check on request; a request made while none is installed is dropped,
 * not kept for later.
 */
#include "framework/services/PlatformLogin.h"

#include <utility>

namespace BraskEngine {

namespace {

PlatformLogin::DCheck& InstalledCheck() {
    static PlatformLogin::DCheck check;
    return check;
}

}  // namespace

void PlatformLogin::CheckLoggedIn() {
    const DCheck& check = InstalledCheck();
    if (check) check();
}

void PlatformLogin::InstallLoginCheck(DCheck check) { InstalledCheck() = std::move(check); }

}  // namespace BraskEngine
