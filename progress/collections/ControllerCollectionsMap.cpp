// ControllerCollections: the map level, the feature unlocks it gives, and the zones of levels.
#include "progress/collections/ControllerCollections.h"

#include "progress/permissions/ControllerPermissions.h"
#include "progress/save/CurrentSaveSlot.h"
#include "round/data/GameData.h"

#include <algorithm>
#include <limits>
#include <memory>

// A level without a record changes no permission. The shared pointer keeps the record alive while
// its list of unlocks is walked.
void ControllerCollections::GrantUnlocks(int level, bool set) {
    const std::shared_ptr<const Level> record = GameData::GetLevel(level);
    if (!record) return;
    for (const GameDefines::eFeature feature : record->_pCompleteUnlocks())
        ControllerPermissions::SetPermission(feature, set);
}

void ControllerCollections::IncreaseMapLevel(int currentMapLevel) {
    if (!_instance || currentMapLevel != _instance->_mapLevel) return;
    GrantUnlocks(_instance->_mapLevel, true);
    // The unlocks above are granted even at the largest int, where only the step up is skipped
    // because adding 1 would overflow.
    if (_instance->_mapLevel < std::numeric_limits<int>::max()) SetMapLevel(_instance->_mapLevel + 1);
}

void ControllerCollections::DecreaseMapLevel(int currentMapLevel) {
    if (!_instance || currentMapLevel != _instance->_mapLevel || _instance->_mapLevel <= 1) return;
    GrantUnlocks(_instance->_mapLevel, false);
    SetMapLevel(_instance->_mapLevel - 1);
}

void ControllerCollections::CalculatePermissionsForMapLevel() {
    if (!_instance) return;
    ControllerPermissions::ClearAllPermissions();
    // Levels at or above the highest level are skipped, so the loop ends below it whatever the map level.
    const int last = std::min(_instance->_mapLevel - 1, GameData::_pHighestLevel() - 1);
    // With map level 4 and highest level 10, `last` is 3 and levels 1 to 3 grant their unlocks. At
    // map level 1 it is 0, so the permissions stay cleared.
    for (int level = 1; level <= last; ++level) GrantUnlocks(level, true);
}

// Stores the number as given and leaves the feature permissions as they are.
void ControllerCollections::SetMapLevel(int level) {
    if (!_instance) return;
    _instance->_mapLevel = level;
    CurrentSaveSlot::SetInt(KEY_MAP_LEVEL, level);
}

// Levels count from 1, hence the subtraction: with 20 per zone, level 20 gives 19 / 20 = 0 and
// level 21 gives 1. Bonus levels start again at zone 0: with highest regular level 100 and 5 per
// zone, level 106 gives 5 / 5 = 1. A zone size of 0 answers 0 instead of dividing by it.
int ControllerCollections::LevelToZone(int level) {
    const int highestRegular = GameData::_pHighestRegularLevel();
    if (GameData::_pIncludeBonusLevels() && level > highestRegular) {
        const int bonusPerZone = GameData::_pBonusLevelsPerZone();
        return bonusPerZone != 0 ? (level - highestRegular - 1) / bonusPerZone : 0;
    }
    const int perZone = GameData::_pLevelsPerZone();
    return perZone != 0 ? (level - 1) / perZone : 0;
}

int ControllerCollections::LevelToZoneForMapSegments(int level) {
    const int perZone = GameData::_pLevelsPerZone();
    const int quotient = perZone != 0 ? (level - 1) / perZone : 0;
    // Bonus levels get no count of their own here; the cap puts high levels in the last zone. With
    // 20 per zone and 5 zones, level 120 gives 5, capped to 4.
    return std::min(quotient, GameData::_pNumberOfZones() - 1);
}
