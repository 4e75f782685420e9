/*
 * Keeps a copy of the slot's values in the one instance and answers reads from that copy. OnCreate
 * claims the instance and then installs the callbacks that let the round reach the same static
 * functions; OnRemove undoes both. SessionStart fills the copy from the slot, and EnsureEntries
 * extends the two design-sized arrays, both there and before they are read later. The functions
 * find the instance through _instance, so they check it before touching any state.
 */
#include "progress/collections/ControllerCollections.h"

#include "progress/save/CurrentSaveSlot.h"
#include "progress/save/SlotBoundController.h"
#include "round/data/GameData.h"
#include "round/services/PlayerCollections.h"
#include "round/services/PlayerUpgrades.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>
#include <optional>

ENGINE_REGISTER_TYPE(ControllerCollections)

void ControllerCollections::OnCreate() {
    // The claim comes first: an object that is refused returns here and never replaces the sources
    // that the claimed instance has installed.
    if (!SlotBoundController::Claim(_instance, *this, DEBUG_LOG_PREFIX, &ControllerCollections::SessionStart)) return;
    InstallServices(*this);
}

void ControllerCollections::OnRemove() {
    // An object whose release is refused leaves the installed sources alone. Without this check,
    // removing a surplus object would cut the callbacks off from the real instance.
    if (!SlotBoundController::Release(_instance, *this, &ControllerCollections::SessionStart)) return;
    PlayerCollections::InstallSource({});
    PlayerUpgrades::InstallSource({});
}

void ControllerCollections::InstallServices(ControllerCollections& owner) {
    // Each entry pairs its callback with the owner's address. The lambdas capture nothing and go
    // through the static functions, so they meet the same instance and range checks as other
    // callers.
    const engine::Object* life = &owner;
    PlayerCollections::InstallSource({
        .mapLevel = {life, [] { return _pMapLevel(); }},
        .userName = {life, [] { return _pUserName(); }},
        .eventBadgesScore = {life, [] { return GetEventBadgesScore(); }},
        .calculatePermissionsForMapLevel = {life, [] { CalculatePermissionsForMapLevel(); }},
        .levelToZone = {life, [](int level) { return LevelToZone(level); }},
        .setHighScore = {life, [](int level, uint64_t score, bool forceSet) { SetHighScore(level, score, forceSet); }},
        .addCoins = {life, [](uint64_t amount) { AddCoins(amount); }},
        .addGems = {life, [](uint64_t amount) { AddGems(amount); }},
        .getBoost = {life, [](int boost) { return GetBoost(boost); }},
        .removeBoost = {life, [](int boost, int n) { RemoveBoost(boost, n); }},
    });
    PlayerUpgrades::InstallSource({life, [](int upgradeIndex) { return GetUpgradeLevel(upgradeIndex); }});
}

// ---- Reading the slot ------------------------------------------------------------------------------

std::string ControllerCollections::IndexedKey(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

// `neutral` serves twice: as the default handed to the slot and as the replacement for a negative
// value. A saved -4 with neutral 0 reads as 0, and the slot itself is not rewritten here.
int ControllerCollections::ReadCount(const std::string& key, int neutral) {
    const int32_t count = CurrentSaveSlot::GetInt(key, neutral);
    if (count >= 0) return count;
    engine::Log::Warning(std::string(DEBUG_LOG_PREFIX) + "The saved value of " + key + " is negative; read as " +
                         std::to_string(neutral));
    return neutral;
}

// Static, so it can be passed to Claim and Release as a plain function; hence it looks up the
// instance itself. The event cost is not a saved value and keeps its value across a load.
void ControllerCollections::SessionStart() {
    ControllerCollections* self = _instance.Get();
    if (self == nullptr) return;
    self->_coins = CurrentSaveSlot::GetULong(KEY_COINS, GameData::_pInitialCoins());
    self->_gems = CurrentSaveSlot::GetULong(KEY_GEMS, GameData::_pInitialGems());
    self->_mapLevel = CurrentSaveSlot::GetInt(KEY_MAP_LEVEL, 1);
    // The correction stays in memory; the slot keeps the old number until SetMapLevel next writes
    // the key.
    if (self->_mapLevel < 1) {
        engine::Log::Warning(std::string(DEBUG_LOG_PREFIX) + "The saved value of " + KEY_MAP_LEVEL +
                             " is below 1; read as 1");
        self->_mapLevel = 1;
    }
    self->_firstHandHelp = CurrentSaveSlot::GetBool(KEY_FIRST_HAND_HELP, false);
    self->_eventsClicked = CurrentSaveSlot::GetBool(KEY_EVENTS_CLICKED, false);
    // EnsureEntries reads only from the current size upward, so both arrays must be emptied first.
    // Otherwise the entries of the slot loaded before would survive into this one.
    self->_upgrades.clear();
    self->_highScores.clear();
    self->EnsureEntries();
    for (int i = 0; i < EVENT_BADGE_COUNT; ++i)
        self->_eventBadges[static_cast<size_t>(i)] = ReadCount(IndexedKey(KEY_EVENT_BADGES, i), 0);
    for (int i = 0; i < BOOST_COUNT; ++i)
        self->_boosts[static_cast<size_t>(i)] = ReadCount(IndexedKey(KEY_BOOST, i), 0);
    self->_userName = CurrentSaveSlot::GetString(KEY_USER_NAME, std::string()).value_or(std::string());
    const std::string changeTime =
        CurrentSaveSlot::GetString(KEY_USER_NAME_CHANGE_TIME, engine::DateTime::MinValue().ToString())
            .value_or(std::string());
    // Text that does not parse as a time falls back to MinValue, the same value that the getter
    // gives without an instance.
    self->_userNameChangeTime = engine::DateTime::ParseGeneral(changeTime).value_or(engine::DateTime::MinValue());
}

// Growing starts at the present size, so values already in memory are not read again. With 3
// upgrades held and 5 in the design data, it reads CC_UPGRADES3 and CC_UPGRADES4. If the design
// data has fewer entries than the array, the loop does not run and the surplus entries stay.
void ControllerCollections::EnsureEntries() {
    const int upgradeCount = GameData::GetUpgradeCount();
    for (int i = static_cast<int>(_upgrades.size()); i < upgradeCount; ++i)
        _upgrades.push_back(ReadCount(IndexedKey(KEY_UPGRADES, i), 0));
    const int levelCount = GameData::GetLevelCount();
    for (int i = static_cast<int>(_highScores.size()); i < levelCount; ++i)
        _highScores.push_back(CurrentSaveSlot::GetULong(IndexedKey(KEY_HIGH_SCORE, i), 0));
}

// ---- Reads -----------------------------------------------------------------------------------------

uint64_t ControllerCollections::_pCoins() { return _instance ? _instance->_coins : 0; }

uint64_t ControllerCollections::_pGems() { return _instance ? _instance->_gems : 0; }

int ControllerCollections::_pMapLevel() { return _instance ? _instance->_mapLevel : 0; }

int ControllerCollections::GetMapLevelClampedToHighest() {
    // The stored map level can pass the highest level, since IncreaseMapLevel does not stop there.
    // With map level 101 and highest level 100 this answers 100.
    return _instance ? std::min(_instance->_mapLevel, GameData::_pHighestLevel()) : 0;
}

bool ControllerCollections::_pFirstHandHelp() { return _instance ? _instance->_firstHandHelp : true; }

bool ControllerCollections::_pEventsClicked() { return _instance ? _instance->_eventsClicked : true; }

// The pointer leads to the live array, not to a copy. Later growth can move the elements and
// SessionStart clears them, so don't hold references to single entries across other calls.
const std::vector<int>* ControllerCollections::_pUpgrades() {
    if (!_instance) return nullptr;
    _instance->EnsureEntries();
    return &_instance->_upgrades;
}

const ControllerCollections::EventBadges* ControllerCollections::_pEventBadges() {
    return _instance ? &_instance->_eventBadges : nullptr;
}

const std::vector<uint64_t>* ControllerCollections::_pHighScores() {
    if (!_instance) return nullptr;
    _instance->EnsureEntries();
    return &_instance->_highScores;
}

const ControllerCollections::Boosts* ControllerCollections::_pBoosts() {
    return _instance ? &_instance->_boosts : nullptr;
}

uint64_t ControllerCollections::_pEventCost() { return _instance ? _instance->_eventCost : 0; }

void ControllerCollections::_pEventCost(uint64_t cost) {
    if (_instance) _instance->_eventCost = cost;
}

// The sum runs in 64 bits so that large levels cannot overflow before the cap at the largest int.
// Upgrade levels 2, 0 and 3 give 1 + 5 = 6; without an instance each level reads 0 and the result
// is 1.
int ControllerCollections::_pPlayerUpgradeLevel() {
    int64_t level = 1;
    for (int i = 0; i < GameData::GetUpgradeCount(); ++i) level += GetUpgradeLevel(i);
    return static_cast<int>(std::min<int64_t>(level, std::numeric_limits<int>::max()));
}

int ControllerCollections::GetUpgradeLevel(int upgradeIndex) {
    // Going through _pUpgrades loads newly added entries before the index is checked against the
    // size.
    const std::vector<int>* upgrades = _pUpgrades();
    if (upgrades == nullptr || upgradeIndex < 0 || upgradeIndex >= static_cast<int>(upgrades->size())) return 0;
    return (*upgrades)[static_cast<size_t>(upgradeIndex)];
}

std::string ControllerCollections::_pUserName() { return _instance ? _instance->_userName : std::string(); }

void ControllerCollections::_pUserName(const std::string& userName) {
    if (_instance) _instance->_userName = userName;
}

engine::DateTime ControllerCollections::_pUserNameChangeTime() {
    return _instance ? _instance->_userNameChangeTime : engine::DateTime::MinValue();
}

void ControllerCollections::_pUserNameChangeTime(engine::DateTime time) {
    if (_instance) _instance->_userNameChangeTime = time;
}

int ControllerCollections::GetBoost(int boost) {
    if (!_instance || boost < 0 || boost >= BOOST_COUNT) return 0;
    return _instance->_boosts[static_cast<size_t>(boost)];
}

int ControllerCollections::GetEventBadge(int ranking) {
    if (!_instance || ranking < 0 || ranking >= EVENT_BADGE_COUNT) return 0;
    return _instance->_eventBadges[static_cast<size_t>(ranking)];
}

uint64_t ControllerCollections::GetEventBadgesScore() {
    if (!_instance) return 0;
    // Each round moves the earlier counts up nine bits and puts the next one below them, so the
    // first entry ends highest. Counts of 1 and 2 in the last two entries, with zeros before them,
    // give 1 * 512 + 2 = 514. The cap keeps a count such as 600 from spilling into its neighbour's
    // bits; seven groups need 63 of the 64 bits.
    uint64_t score = 0;
    for (const int count : _instance->_eventBadges)
        score = (score << 9U) | std::min(static_cast<uint64_t>(std::max(count, 0)), BADGE_COUNT_LIMIT);
    return score;
}

ControllerCollections::EventBadges ControllerCollections::EventScoreToBadgeCount(uint64_t score) {
    EventBadges counts{};
    // Runs backwards because the last entry was packed lowest. For 514 the last entry gets 514 &
    // 511 = 2, and after the shift the one before it gets 1. A count above 511 was capped when
    // packed, so it comes back as 511.
    for (int i = EVENT_BADGE_COUNT - 1; i >= 0; --i) {
        counts[static_cast<size_t>(i)] = static_cast<int>(score & BADGE_COUNT_LIMIT);
        score >>= 9U;
    }
    return counts;
}

uint64_t ControllerCollections::GetHighScore(int level) {
    const std::vector<uint64_t>* highScores = _pHighScores();
    if (highScores == nullptr || level < 0 || level >= static_cast<int>(highScores->size())) return 0;
    return (*highScores)[static_cast<size_t>(level)];
}
