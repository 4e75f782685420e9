#pragma once

#include "round/data/Upgrade.h"

#include "engine/core/TypeBuilder.h"

#include <vector>

// The data asset of upgrades, indexed by eUpgradeType value.
class UpgradeData {
public:
    const std::vector<Upgrade>& _pUpgrades() const { return Upgrades; }

    static void Describe(engine::RecordBuilder<UpgradeData>& r) { r.Field("_Upgrades", &UpgradeData::Upgrades); }

private:
    std::vector<Upgrade> Upgrades;
};
