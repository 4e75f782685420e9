#include "round/data/Upgrade.h"

using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eUpgradeType;

namespace {

// A suit's upgrade index is the suit; a hand type's is the hand type plus this.
constexpr int HAND_TYPE_TO_UPGRADE = static_cast<int>(eUpgradeType::PAIR) - static_cast<int>(eHandType::PAIR);

}  // namespace

int Upgrade::SuitToUpgradeIndex(eSuit suit) {
    return suit >= eSuit::DIAMONDS && suit <= eSuit::CLUBS ? static_cast<int>(suit) : -1;
}

int Upgrade::HandTypeToUpgradeIndex(eHandType handType) {
    if (handType < eHandType::PAIR || handType > eHandType::ROYAL_FLUSH) return -1;
    return static_cast<int>(handType) + HAND_TYPE_TO_UPGRADE;
}

int Upgrade::UpgradeTypeToHandType(eUpgradeType upgradeType) {
    if (upgradeType < eUpgradeType::PAIR || upgradeType > eUpgradeType::ROYAL_FLUSH) return -1;
    return static_cast<int>(upgradeType) - HAND_TYPE_TO_UPGRADE;
}
