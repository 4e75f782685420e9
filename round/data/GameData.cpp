/*
 * Answers questions about the game's design data through static functions that all read one
 * claimed instance. OnCreate claims that instance, OnStart applies the remote configuration at
 * once or when it arrives, and OnRemove undoes both. Each accessor tests the instance first, and
 * lookups into an asset test that asset too, then search by key or index by position. Pointers
 * returned from here lead into the instance or its assets, so they must not outlive them; levels
 * are handed out as shared pointers because their asset can be swapped while the game runs.
 */
#include "round/data/GameData.h"

#include "online/config/RemoteConfigFacade.h"

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "framework/startup/SingleInstance.h"

using BraskEngine::ClaimSingleInstance;
using BraskEngine::ReleaseSingleInstance;
using BraskEngine::SingleInstancePolicy;
using BraskEngine::BaaS::RemoteConfigFacade;
using GameDefines::eHandType;

namespace {

constexpr int APPLICATION_FRAME_RATE = 120;

// Neutral values without an instance.
constexpr int MISSING_LEVELS_PER_ZONE = 25;
// These values stand apart from the member initial values in the class: an instance starts with 3
// zones and 3 bonus levels per zone, while callers without an instance get 2 and 25.
constexpr int MISSING_NUMBER_OF_ZONES = 2;
constexpr int MISSING_BONUS_LEVELS_PER_ZONE = 25;
constexpr int MISSING_FIRST_REAL_LEVEL = 11;
// A constant of its own, not worked out from the zone values above; it serves both the highest
// level and the highest regular level.
constexpr int MISSING_HIGHEST_LEVEL = 25;
constexpr uint64_t MISSING_INITIAL_COINS = 1000;
constexpr uint64_t MISSING_INITIAL_GEMS = 10;
constexpr double MISSING_MINIMUM_USER_NAME_CHANGE_TIME = 24;
// Shared by both boost time lookups, also for a boost index outside the lists.
constexpr float MISSING_BOOST_TIME = 2;

// The entry at index, or the neutral value when the list is missing or the index outside it.
template <class T>
T EntryOr(const std::vector<T>* list, int index, T neutral) {
    // The negative test has to come before the cast, since a negative index turned into size_t
    // would become a huge number.
    if (list == nullptr || index < 0 || static_cast<size_t>(index) >= list->size()) return neutral;
    // Returned by value, so the result stays valid when the list changes; for a shared pointer
    // this adds an owner.
    return (*list)[static_cast<size_t>(index)];
}

}  // namespace

ENGINE_REGISTER_TYPE(GameData)

void GameData::Describe(engine::TypeBuilder<GameData>& t) {
    // The member name is also the key in the data, so renaming a member here means renaming it in
    // the data files as well.
    ENGINE_FIELD(t, _handScoreData);
    ENGINE_FIELD(t, _handInfoData);
    ENGINE_FIELD(t, _objectiveData);
    ENGINE_FIELD(t, _levelData);
    ENGINE_FIELD(t, _upgradeData);
    ENGINE_FIELD(t, _timedEventData);
    ENGINE_FIELD(t, _levelsPerZone);
    ENGINE_FIELD(t, _numberOfZones);
    ENGINE_FIELD(t, _firstRealLevel);
    ENGINE_FIELD(t, _includeBonusLevels);
    ENGINE_FIELD(t, _bonusLevelsPerZone);
    ENGINE_FIELD(t, _leaderboardsEnabled);
    ENGINE_FIELD(t, _eventsEnabled);
    ENGINE_FIELD(t, _completeMessageEnabled);
    ENGINE_FIELD(t, _eventTrophyTableEnabled);
    ENGINE_FIELD(t, _initialCoins);
    ENGINE_FIELD(t, _initialGems);
    ENGINE_FIELD(t, _scoreMultiplierMaxAmount);
    ENGINE_FIELD(t, _conveyorFastForwardSpeed);
    ENGINE_FIELD(t, _conveyorScoreMultiplierPerLevel);
    ENGINE_FIELD(t, _cardValueSprites);
    ENGINE_FIELD(t, _cardSuitSprites);
    ENGINE_FIELD(t, _cardBackSprites);
    ENGINE_FIELD(t, _jokerSprite);
    ENGINE_FIELD(t, _backgroundSprites);
    ENGINE_FIELD(t, _handHolderSprites);
    ENGINE_FIELD(t, _handHolderGlowSprites);
    ENGINE_FIELD(t, _handHolderShadows);
    ENGINE_FIELD(t, _cardBlockerSprites);
    ENGINE_FIELD(t, _blockerCoins);
    ENGINE_FIELD(t, _blockerScore);
    ENGINE_FIELD(t, _vineSprites);
    ENGINE_FIELD(t, _spacePipesSprites);
    ENGINE_FIELD(t, _barnacleSprites);
    ENGINE_FIELD(t, _vineMaxLife);
    ENGINE_FIELD(t, _fireSprites);
    ENGINE_FIELD(t, _boostActiveTimes);
    ENGINE_FIELD(t, _boostFreezeConveyorTimes);
    ENGINE_FIELD(t, _boostCostGems);
    ENGINE_FIELD(t, _boostPermissions);
    ENGINE_FIELD(t, _shopGemCount);
    ENGINE_FIELD(t, _shopGemCost);
    ENGINE_FIELD(t, _dailyCoins);
    ENGINE_FIELD(t, _dailyGems);
    ENGINE_FIELD(t, _eventBadgeSprites);
    ENGINE_FIELD(t, _ftuePromptTime);
    ENGINE_FIELD(t, _minimumUserNameChangeTime);
}

// Only the component that wins the claim goes on to change application-wide settings; a duplicate
// leaves before touching any of them.
void GameData::OnCreate() {
    const auto policy = SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX, "Already exists, deleting this duplicate: ");
    if (!ClaimSingleInstance(_instance, *this, policy)) return;
    // The whole game object is kept across scene changes, so the static accessors keep answering
    // from the same instance.
    engine::DontDestroyOnLoad(&GetGameObject());
    engine::Application::SetTargetFrameRate(APPLICATION_FRAME_RATE);
    engine::Input::SetMultiTouchEnabled(false);
}

// Covers both orders of arrival: configuration that is already there is applied directly, because
// waiting for the event could then mean waiting for one that has already fired.
void GameData::OnStart() {
    if (RemoteConfigFacade::_pIsConfigDataReady()) {
        SetupFromRemoteConfig();
    } else {
        // The handler is the pair of this object and the method; OnRemove has to name the same
        // pair to take it off again.
        RemoteConfigFacade::OnConfigDataReady().Subscribe({this, &GameData::SetupFromRemoteConfig});
    }
}

// Runs for a duplicate as well, which is why the release is given this object along with the
// static reference.
void GameData::OnRemove() {
    // Without this the event would keep a handler pointing at a removed component.
    RemoteConfigFacade::OnConfigDataReady().Unsubscribe({this, &GameData::SetupFromRemoteConfig});
    ReleaseSingleInstance(_instance, *this);
}

// Asset contents are const and may be shared by several DataAsset holders, so the rebuild works on
// a private copy and then swaps it in. Without a level asset there is nothing to rebuild and the
// call does nothing.
void GameData::SetupFromRemoteConfig() {
    if (!_levelData) return;
    // Copying the list copies shared pointers, so the Level objects themselves are not duplicated
    // by this line.
    auto copy = std::make_shared<LevelData>(*_levelData);
    copy->SetupFromRemoteConfig();
    // Keeps the old resource path, so writing the field still yields the file reference and not
    // the rebuilt contents. Levels a caller already holds stay alive through their own shared
    // pointers.
    _levelData = DataAsset<LevelData>(_levelData.Path(), std::move(copy));
}

// Static accessors.

int GameData::_pLevelsPerZone() { return _instance ? _instance->_levelsPerZone : MISSING_LEVELS_PER_ZONE; }
int GameData::_pNumberOfZones() { return _instance ? _instance->_numberOfZones : MISSING_NUMBER_OF_ZONES; }
int GameData::_pBonusLevelsPerZone() {
    return _instance ? _instance->_bonusLevelsPerZone : MISSING_BONUS_LEVELS_PER_ZONE;
}
int GameData::_pFirstRealLevel() { return _instance ? _instance->_firstRealLevel : MISSING_FIRST_REAL_LEVEL; }

// Counts bonus levels only when they are switched on. With the initial values this is 3 * (25 + 3)
// = 84; with bonus levels off it is 3 * 25 = 75.
int GameData::_pHighestLevel() {
    if (!_instance) return MISSING_HIGHEST_LEVEL;
    const int perZone =
        _instance->_levelsPerZone + (_instance->_includeBonusLevels ? _instance->_bonusLevelsPerZone : 0);
    return _instance->_numberOfZones * perZone;
}

// Leaves out bonus levels whatever the switch says: 25 * 3 = 75 with the initial values.
int GameData::_pHighestRegularLevel() {
    return _instance ? _instance->_levelsPerZone * _instance->_numberOfZones : MISSING_HIGHEST_LEVEL;
}

uint64_t GameData::_pInitialCoins() { return _instance ? _instance->_initialCoins : MISSING_INITIAL_COINS; }
uint64_t GameData::_pInitialGems() { return _instance ? _instance->_initialGems : MISSING_INITIAL_GEMS; }
float GameData::_pFtuePromptTime() { return _instance ? _instance->_ftuePromptTime : 0; }
double GameData::_pMinimumUserNameChangeTime() {
    return _instance ? _instance->_minimumUserNameChangeTime : MISSING_MINIMUM_USER_NAME_CHANGE_TIME;
}
// The switches answer false without an instance, although four of the five start as true in one.
bool GameData::_pLeaderboardsEnabled() { return _instance && _instance->_leaderboardsEnabled; }
bool GameData::_pEventsEnabled() { return _instance && _instance->_eventsEnabled; }
bool GameData::_pCompleteMessageEnabled() { return _instance && _instance->_completeMessageEnabled; }
bool GameData::_pIncludeBonusLevels() { return _instance && _instance->_includeBonusLevels; }
bool GameData::_pEventTrophyTableEnabled() { return _instance && _instance->_eventTrophyTableEnabled; }

// The picture accessors return the address of the instance's own list, so null means no instance,
// while an instance without pictures gives an empty list. Callers need to tell the two apart
// before indexing.
const std::vector<SpriteName>* GameData::_pCardValueSprites() {
    return _instance ? &_instance->_cardValueSprites : nullptr;
}
const std::vector<SpriteName>* GameData::_pCardSuitSprites() {
    return _instance ? &_instance->_cardSuitSprites : nullptr;
}
const std::vector<SpriteName>* GameData::_pCardBackSprites() {
    return _instance ? &_instance->_cardBackSprites : nullptr;
}
const SpriteName* GameData::_pJokerSprite() { return _instance ? &_instance->_jokerSprite : nullptr; }
const std::vector<SpriteName>* GameData::_pCardBlockerSprites() {
    return _instance ? &_instance->_cardBlockerSprites : nullptr;
}
const std::vector<SpriteName>* GameData::_pVineSprites() { return _instance ? &_instance->_vineSprites : nullptr; }
const std::vector<SpriteName>* GameData::_pSpacePipesSprites() {
    return _instance ? &_instance->_spacePipesSprites : nullptr;
}
const std::vector<SpriteName>* GameData::_pBarnacleSprites() {
    return _instance ? &_instance->_barnacleSprites : nullptr;
}
const std::vector<SpriteName>* GameData::_pFireSprites() { return _instance ? &_instance->_fireSprites : nullptr; }
const std::vector<SpriteName>* GameData::_pBackgroundSprites() {
    return _instance ? &_instance->_backgroundSprites : nullptr;
}
const std::vector<SpriteName>* GameData::_pHandHolderSprites() {
    return _instance ? &_instance->_handHolderSprites : nullptr;
}
const std::vector<SpriteName>* GameData::_pHandHolderGlowSprites() {
    return _instance ? &_instance->_handHolderGlowSprites : nullptr;
}
const std::vector<bool>* GameData::_pHandHolderShadows() {
    return _instance ? &_instance->_handHolderShadows : nullptr;
}
const std::vector<SpriteName>* GameData::_pEventBadgeSprites() {
    return _instance ? &_instance->_eventBadgeSprites : nullptr;
}

// Lookups.

template <class Record, class Key>
const Record* GameData::FindFirst(const std::vector<Record>* records, Key key, Key (Record::*keyOf)() const) {
    // A linear search in list order, so the first of several records with the same key wins. The
    // key getter comes in as a member function pointer, which lets hand scores, hand infos and
    // objectives share this loop.
    if (records == nullptr) return nullptr;
    for (const Record& record : *records) {
        // Points into the searched vector and is valid only while that vector is neither changed
        // nor destroyed.
        if ((record.*keyOf)() == key) return &record;
    }
    return nullptr;
}

// The common step behind base score, coin bonus and card score; null covers a missing instance, a
// missing asset and an unlisted hand type alike.
const HandScore* GameData::FindHandScore(eHandType handType) {
    if (!_instance || !_instance->_handScoreData) return nullptr;
    return FindFirst(&_instance->_handScoreData->_pHandScores(), handType, &HandScore::_pHandType);
}

// A result of 0 can mean a record with that score or no record at all.
int64_t GameData::GetHandBaseScore(eHandType handType) {
    const HandScore* record = FindHandScore(handType);
    return record != nullptr ? record->_pBaseScore() : 0;
}

uint64_t GameData::GetHandCoinBonus(eHandType handType) {
    const HandScore* record = FindHandScore(handType);
    return record != nullptr ? record->_pCoinBonus() : 0;
}

int64_t GameData::GetCardScore(eHandType handType, int cardValue) {
    const HandScore* record = FindHandScore(handType);
    // Card value 1 reads entry 0 and value 13 entry 12; value 0 becomes index -1 and gives 0. The
    // type argument is spelled out because the plain 0 would otherwise be deduced as int and clash
    // with the list's element type.
    return EntryOr<int64_t>(record != nullptr ? &record->_pCardScores() : nullptr, cardValue - 1, 0);
}

const HandInfo* GameData::GetHandInfo(eHandType handType) {
    if (!_instance || !_instance->_handInfoData) return nullptr;
    return FindFirst(&_instance->_handInfoData->_pHandInfo(), handType, &HandInfo::_pHandType);
}

// Linear, not compounding: a factor of 0.25 at conveyor level 4 gives 1 + 0.25 * 4 = 2, and level
// 0 gives 1.
double GameData::GetLevelScoreMultiplier(int conveyorLevel) {
    if (!_instance) return 1;
    return 1 + _instance->_conveyorScoreMultiplierPerLevel * conveyorLevel;
}

std::shared_ptr<const Level> GameData::GetLevel(int levelIndex) {
    if (!_instance || !_instance->_levelData) return nullptr;
    // Levels are found by zero-based position; an index outside the list gives a null pointer. The
    // type is explicit because nullptr alone cannot be deduced as a shared pointer.
    return EntryOr<std::shared_ptr<const Level>>(&_instance->_levelData->_pLevels(), levelIndex, nullptr);
}

int GameData::GetLevelCount() {
    if (!_instance || !_instance->_levelData) return 0;
    return static_cast<int>(_instance->_levelData->_pLevels().size());
}

// No value means there is no such level, whereas an empty list means a level without objectives.
// The caller receives its own copy, independent of later level swaps.
std::optional<std::vector<Level::LevelObjective>> GameData::GetLevelObjectives(int levelIndex) {
    const std::shared_ptr<const Level> level = GetLevel(levelIndex);
    if (!level) return std::nullopt;
    return level->_pObjectives();
}

const Objective* GameData::GetObjective(GameDefines::eLevelObjective objectiveType) {
    if (!_instance || !_instance->_objectiveData) return nullptr;
    return FindFirst(&_instance->_objectiveData->_pObjectives(), objectiveType, &Objective::_pObjectiveType);
}

// Also serves as the guard for GetUpgrade, which relies on 0 being returned when the instance or
// the asset is missing.
int GameData::GetUpgradeCount() {
    if (!_instance || !_instance->_upgradeData) return 0;
    return static_cast<int>(_instance->_upgradeData->_pUpgrades().size());
}

const Upgrade* GameData::GetUpgrade(int upgradeIndex) {
    // With a count of 0 every index fails here, so the next line can use the instance and the
    // asset without testing them again.
    if (upgradeIndex < 0 || upgradeIndex >= GetUpgradeCount()) return nullptr;
    return &_instance->_upgradeData->_pUpgrades()[static_cast<size_t>(upgradeIndex)];
}

// Both indices are zero-based positions. Each failure answers 1, which leaves a multiplied amount
// unchanged.
double GameData::GetUpgradeMultiplier(int upgradeIndex, int upgradeLevel) {
    const Upgrade* upgrade = GetUpgrade(upgradeIndex);
    if (upgrade == nullptr) return 1;
    const std::vector<Upgrade::UpgradeLevels>& levels = upgrade->_pUpgradeLevels();
    if (upgradeLevel < 0 || static_cast<size_t>(upgradeLevel) >= levels.size()) return 1;
    return static_cast<double>(levels[static_cast<size_t>(upgradeLevel)]._pMultiplier());
}

// Takes the position in the event list and does not compare any type stored in the record, so the
// order of the entries in the data matters.
const TimedEvent* GameData::GetTimedEvent(int eventTypeIndex) {
    if (!_instance || !_instance->_timedEventData) return nullptr;
    const std::vector<TimedEvent>& events = _instance->_timedEventData->_pTimedEvents();
    if (eventTypeIndex < 0 || static_cast<size_t>(eventTypeIndex) >= events.size()) return nullptr;
    return &events[static_cast<size_t>(eventTypeIndex)];
}

// With the initial list {8, 15, 2, 4}, boost 1 gives 15 and boost 4 falls outside and gives 2.
float GameData::GetBoostActiveTime(int boost) {
    return EntryOr(_instance ? &_instance->_boostActiveTimes : nullptr, boost, MISSING_BOOST_TIME);
}

// A listed 0 is a real answer and is returned as it is: with the initial list {8, 0, 2, 2}, boost
// 1 gives 0, not the neutral 2.
float GameData::GetBoostFreezeConveyorTime(int boost) {
    return EntryOr(_instance ? &_instance->_boostFreezeConveyorTimes : nullptr, boost, MISSING_BOOST_TIME);
}
