/*
 * Declares the component that keeps design data in registered fields and opens it to the rest of
 * the game through static functions. Scalars, switches and pictures are read straight from the
 * fields, while hands, levels, objectives, upgrades and events are looked up in the referenced
 * assets. A few getters are not static and need an instance from _pInstance, which can be null.
 * Until an instance has claimed its place in OnCreate, static callers receive neutral values, so
 * an early call succeeds but does not reflect the data.
 */
#pragma once

#include "round/cards/GameDefines.h"
#include "round/data/DataAsset.h"
#include "round/data/HandInfoData.h"
#include "round/data/HandScoreData.h"
#include "round/data/LevelData.h"
#include "round/data/ObjectiveData.h"
#include "round/data/SpriteName.h"
#include "round/data/TimedEventData.h"
#include "round/data/UpgradeData.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The game's one holder of design data: the economy and map constants, feature switches, pictures, and
// the six design-data assets. Static accessors and lookups answer fixed neutral values when the
// instance or an asset is missing. Only the level list is rebuilt at run time, from the remote
// configuration.
class GameData : public engine::Component {
    ENGINE_TYPE(GameData, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "GameData";
    // Ends in its own separator, so the message text is appended directly.
    static constexpr std::string_view DEBUG_LOG_PREFIX = "GameData - ";

    // Null before an instance is claimed and after it is released; test it on each use and do not
    // keep the pointer.
    static GameData* _pInstance() { return _instance.Get(); }

    static int _pLevelsPerZone();
    static int _pNumberOfZones();
    static int _pBonusLevelsPerZone();
    static int _pFirstRealLevel();
    // Includes bonus levels when they are enabled; the regular variant below never does.
    static int _pHighestLevel();
    static int _pHighestRegularLevel();
    static uint64_t _pInitialCoins();
    static uint64_t _pInitialGems();
    static float _pFtuePromptTime();
    static double _pMinimumUserNameChangeTime();
    static bool _pLeaderboardsEnabled();
    static bool _pEventsEnabled();
    static bool _pCompleteMessageEnabled();
    static bool _pIncludeBonusLevels();
    static bool _pEventTrophyTableEnabled();

    // Pictures; null without an instance.
    static const std::vector<SpriteName>* _pCardValueSprites();
    static const std::vector<SpriteName>* _pCardSuitSprites();
    static const std::vector<SpriteName>* _pCardBackSprites();
    // A pointer to a single picture, not a list, so that a missing instance can still be told from
    // an unset picture.
    static const SpriteName* _pJokerSprite();
    static const std::vector<SpriteName>* _pCardBlockerSprites();
    static const std::vector<SpriteName>* _pVineSprites();
    static const std::vector<SpriteName>* _pSpacePipesSprites();
    static const std::vector<SpriteName>* _pBarnacleSprites();
    static const std::vector<SpriteName>* _pFireSprites();
    static const std::vector<SpriteName>* _pBackgroundSprites();
    static const std::vector<SpriteName>* _pHandHolderSprites();
    static const std::vector<SpriteName>* _pHandHolderGlowSprites();
    // The vector packs its bits, so elements can be read by value but not bound to a bool
    // reference or pointer.
    static const std::vector<bool>* _pHandHolderShadows();
    static const std::vector<SpriteName>* _pEventBadgeSprites();

    // Instance values; callers test the instance first.
    float _pScoreMultiplierMaxAmount() const { return _scoreMultiplierMaxAmount; }
    float _pConveyorFastForwardSpeed() const { return _conveyorFastForwardSpeed; }
    // The list getters return references into the instance: copy the list if it has to outlive the
    // component.
    const std::vector<uint64_t>& _pBoostCostGems() const { return _boostCostGems; }
    const std::vector<uint64_t>& _pShopGemCount() const { return _shopGemCount; }
    const std::vector<uint64_t>& _pShopGemCost() const { return _shopGemCost; }
    const std::vector<uint64_t>& _pDailyCoins() const { return _dailyCoins; }
    const std::vector<uint64_t>& _pDailyGems() const { return _dailyGems; }
    const std::vector<GameDefines::eFeature>& _pBoostPermissions() const { return _boostPermissions; }
    uint64_t _pBlockerCoins() const { return _blockerCoins; }
    uint64_t _pBlockerScore() const { return _blockerScore; }
    float _pVineMaxLife() const { return _vineMaxLife; }

    // Lookups by hand type: the first record of that type.
    static int64_t GetHandBaseScore(GameDefines::eHandType handType);
    static uint64_t GetHandCoinBonus(GameDefines::eHandType handType);
    // Entry value - 1 of the record's card scores; 0 outside the list.
    static int64_t GetCardScore(GameDefines::eHandType handType, int cardValue);
    // Null when the instance, the asset or a record of that type is missing.
    static const HandInfo* GetHandInfo(GameDefines::eHandType handType);
    // 1 + the score factor per conveyor level x level.
    static double GetLevelScoreMultiplier(int conveyorLevel);
    // Shared ownership keeps a level usable after SetupFromRemoteConfig has replaced the list it
    // came from. Null outside the list.
    static std::shared_ptr<const Level> GetLevel(int levelIndex);
    // Counts the entries in the level asset, which is separate from _pHighestLevel, a product of
    // the zone settings. The count can change once the remote configuration is applied.
    static int GetLevelCount();
    // Has no value for a missing level; otherwise a copy of its objectives.
    static std::optional<std::vector<Level::LevelObjective>> GetLevelObjectives(int levelIndex);
    static const Objective* GetObjective(GameDefines::eLevelObjective objectiveType);
    static int GetUpgradeCount();
    // Null outside the list; the pointer leads into the upgrade asset.
    static const Upgrade* GetUpgrade(int upgradeIndex);
    // The multiplier of that level of that upgrade; 1 outside the lists.
    static double GetUpgradeMultiplier(int upgradeIndex, int upgradeLevel);
    // Looks up by position in the list, unlike the searches by hand or objective type.
    static const TimedEvent* GetTimedEvent(int eventTypeIndex);
    static float GetBoostActiveTime(int boost);
    static float GetBoostFreezeConveyorTime(int boost);

    // Replaces the level asset by a copy of it whose list is rebuilt from the remote configuration.
    void SetupFromRemoteConfig();

    // Registers the fields under their member names; a new design value needs a line there as well
    // as a member here.
    static void Describe(engine::TypeBuilder<GameData>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    // Defined in the source file, so it can be used only by code there.
    template <class Record, class Key>
    static const Record* FindFirst(const std::vector<Record>* records, Key key, Key (Record::*keyOf)() const);
    static const HandScore* FindHandScore(GameDefines::eHandType handType);

    // Set by the claim in OnCreate and given up in OnRemove; each static accessor goes through it.
    inline static engine::Ref<GameData> _instance;

    DataAsset<HandScoreData> _handScoreData;
    DataAsset<HandInfoData> _handInfoData;
    DataAsset<ObjectiveData> _objectiveData;
    // The one asset reference reassigned after loading; its path stays the same while its contents
    // become the rebuilt copy.
    DataAsset<LevelData> _levelData;
    DataAsset<UpgradeData> _upgradeData;
    DataAsset<TimedEventData> _timedEventData;
    // The initial values in this class belong to an existing instance and are not the neutral
    // ones: _numberOfZones starts at 3 here, but its accessor answers 2 without an instance.
    int _levelsPerZone = 25;
    int _numberOfZones = 3;
    int _firstRealLevel = 11;
    bool _includeBonusLevels = true;
    int _bonusLevelsPerZone = 3;
    bool _leaderboardsEnabled = true;
    bool _eventsEnabled = true;
    bool _completeMessageEnabled = true;
    bool _eventTrophyTableEnabled = true;
    // Starts at 0, while the accessor answers 1000 when there is no instance.
    uint64_t _initialCoins = 0;
    uint64_t _initialGems = 0;
    float _scoreMultiplierMaxAmount = 0;
    float _conveyorFastForwardSpeed = 0;
    // At 0 the level score multiplier stays 1 at any conveyor level.
    double _conveyorScoreMultiplierPerLevel = 0;
    std::vector<SpriteName> _cardValueSprites;
    std::vector<SpriteName> _cardSuitSprites;
    std::vector<SpriteName> _cardBackSprites;
    SpriteName _jokerSprite;
    std::vector<SpriteName> _backgroundSprites;
    std::vector<SpriteName> _handHolderSprites;
    std::vector<SpriteName> _handHolderGlowSprites;
    std::vector<bool> _handHolderShadows;
    std::vector<SpriteName> _cardBlockerSprites;
    uint64_t _blockerCoins = 50;
    uint64_t _blockerScore = 100;
    std::vector<SpriteName> _vineSprites;
    std::vector<SpriteName> _spacePipesSprites;
    std::vector<SpriteName> _barnacleSprites;
    float _vineMaxLife = 5;
    std::vector<SpriteName> _fireSprites;
    // Indexed by boost, as is the freeze list below: initially boost 0 has 8 in both, boost 1 has
    // 15 here and 0 there. Keep the order of the two in step.
    std::vector<float> _boostActiveTimes{8, 15, 2, 4};
    std::vector<float> _boostFreezeConveyorTimes{8, 0, 2, 2};
    std::vector<uint64_t> _boostCostGems;
    std::vector<GameDefines::eFeature> _boostPermissions;
    std::vector<uint64_t> _shopGemCount{1, 6};
    std::vector<uint64_t> _shopGemCost{1000, 5000};
    std::vector<uint64_t> _dailyCoins{1000, 1500, 2000, 2500, 3000, 4000, 5000};
    std::vector<uint64_t> _dailyGems{5, 7, 10, 15, 20, 25, 30};
    std::vector<SpriteName> _eventBadgeSprites;
    float _ftuePromptTime = 4;
    double _minimumUserNameChangeTime = 24;
};
