/*
 * Keeps one shared permission test and puts each question to it, answering false while it is
 * empty; installing a test replaces the previous one.
 */
#include "round/services/FeatureUnlocks.h"

#include <utility>

namespace {

FeatureUnlocks::DCheckPermission& InstalledCheck() {
    static FeatureUnlocks::DCheckPermission check;
    return check;
}

}  // namespace

bool FeatureUnlocks::CheckPermission(GameDefines::eFeature feature) {
    const DCheckPermission& check = InstalledCheck();
    return check ? check(feature) : false;
}

void FeatureUnlocks::InstallCheck(DCheckPermission check) { InstalledCheck() = std::move(check); }
