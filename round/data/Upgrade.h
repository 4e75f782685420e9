#pragma once

#include "round/cards/GameDefines.h"
#include "round/data/FixedRecord.h"
#include "round/data/SpriteName.h"

#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

// One upgrade of a suit or a hand type. Entry n of its levels is upgrade level n: entry 0 is where every
// player starts, buying level n + 1 costs entry n + 1's gems, and the last entry is the maximum.
class Upgrade : public FixedRecord {
public:
    class UpgradeLevels {
    public:
        // The coin multiplier at that level.
        uint64_t _pMultiplier() const { return _multiplier; }
        // Gems to reach that level.
        uint64_t _pGemCost() const { return _gemCost; }

        static void Describe(engine::RecordBuilder<UpgradeLevels>& r) {
            ENGINE_FIELD(r, _multiplier);
            ENGINE_FIELD(r, _gemCost);
        }

    private:
        uint64_t _multiplier = 0;
        uint64_t _gemCost = 0;
    };

    const std::string& _pName() const { return _name; }
    GameDefines::eUpgradeType _pUpgradeType() const { return _upgradeType; }
    const std::vector<UpgradeLevels>& _pUpgradeLevels() const { return _upgradeLevels; }
    const SpriteName& _pIcon() const { return _icon; }

    // The suits map to the upgrade indices 0 to 3; anything else to -1.
    static int SuitToUpgradeIndex(GameDefines::eSuit suit);
    // PAIR to STRAIGHT_FLUSH map to 4 to 11, ROYAL_FLUSH to 12; anything else to -1.
    static int HandTypeToUpgradeIndex(GameDefines::eHandType handType);
    // PAIR to ROYAL_FLUSH upgrades map to their hand types 1 to 9; anything else to -1.
    static int UpgradeTypeToHandType(GameDefines::eUpgradeType upgradeType);

    static void Describe(engine::RecordBuilder<Upgrade>& r) {
        ENGINE_FIELD(r, _name);
        ENGINE_FIELD(r, _upgradeType);
        ENGINE_FIELD(r, _upgradeLevels);
        ENGINE_FIELD(r, _icon);
    }

private:
    std::string _name;  // text key
    GameDefines::eUpgradeType _upgradeType = GameDefines::eUpgradeType::DIAMONDS;
    std::vector<UpgradeLevels> _upgradeLevels;
    SpriteName _icon;
};
