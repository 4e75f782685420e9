/*
 * Reads an upgrade's level through one shared delegate, which InstallSource replaces; while it is
 * empty, any index reads as level 0.
 */
#include "round/services/PlayerUpgrades.h"

#include <utility>

namespace {

PlayerUpgrades::DGetUpgradeLevel& InstalledSource() {
    static PlayerUpgrades::DGetUpgradeLevel source;
    return source;
}

}  // namespace

int PlayerUpgrades::GetUpgradeLevel(int upgradeIndex) {
    const DGetUpgradeLevel& source = InstalledSource();
    return source ? source(upgradeIndex) : 0;
}

void PlayerUpgrades::InstallSource(DGetUpgradeLevel source) { InstalledSource() = std::move(source); }
