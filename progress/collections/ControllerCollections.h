#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/DateTime.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The player's saved progress: the wallet (coins and gems), the map level (the highest level the player
// may play), the level of each upgrade, the stock of each boost, the event badges, the best score of each
// level, the user name for the leaderboards with the time it last changed, and two one-time hint flags.
// Every change is written at once into the current save slot, and everything is read again each time the
// slot has loaded. Earning and spending currency sends the wallet's analytics events.
//
// All operations are static and work on the one instance; without it getters answer the default given
// and every other operation does nothing. Balances never wrap and never go below 0, boost stocks never go
// below 0, and indexes outside an array are ignored by setters and read 0. The upgrade and high-score
// arrays hold one entry per upgrade and level of the design data: entries for upgrades and levels that
// the design data gains after the slot was read are read from the slot at once, when they are first
// needed.
//
// While it exists, the controller serves the round's and the game flow's PlayerCollections and
// PlayerUpgrades.
//
// Sources: ControllerCollections.cpp (lifecycle, reading the slot, reads), ControllerCollectionsWallet.cpp
// (coins and gems), ControllerCollectionsItems.cpp (boosts, upgrades, badges, high scores, name, flags),
// ControllerCollectionsMap.cpp (map level, feature unlocks and zones).
//   ControllerCollections::AddCoins(250);
//   ControllerCollections::RemoveGems(5, "shop", "boost");
class ControllerCollections : public engine::Component {
    ENGINE_TYPE(ControllerCollections, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ControllerCollections";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerCollections - ";

    static constexpr const char* KEY_COINS = "CC_COINS";
    static constexpr const char* KEY_GEMS = "CC_GEMS";
    static constexpr const char* KEY_MAP_LEVEL = "CC_MAPLEVEL";
    static constexpr const char* KEY_FIRST_HAND_HELP = "CC_FIRSTHANDHELP";
    static constexpr const char* KEY_EVENTS_CLICKED = "CC_EVENTSCLICKED";
    static constexpr const char* KEY_UPGRADES = "CC_UPGRADES";
    static constexpr const char* KEY_EVENT_BADGES = "CC_EVENTBADGES";
    static constexpr const char* KEY_BOOST = "CC_BOOST";
    static constexpr const char* KEY_HIGH_SCORE = "CC_HS";
    static constexpr const char* KEY_USER_NAME = "CC_USERNAME";
    static constexpr const char* KEY_USER_NAME_CHANGE_TIME = "CC_USERNAMECHANGETIME";

    static constexpr int BOOST_COUNT = static_cast<int>(GameDefines::eBoost::MAX);
    static constexpr int EVENT_BADGE_COUNT = static_cast<int>(GameDefines::eEventRanking::MAX);
    // Each badge count takes nine bits of the packed badge score.
    static constexpr uint64_t BADGE_COUNT_LIMIT = 511;

    using Boosts = std::array<int, BOOST_COUNT>;
    using EventBadges = std::array<int, EVENT_BADGE_COUNT>;

    // ---- Reading ---------------------------------------------------------------------------------

    static ControllerCollections* _pInstance() { return _instance.Get(); }
    static uint64_t _pCoins();
    static uint64_t _pGems();
    static int _pMapLevel();
    // min(map level, the design data's highest level).
    static int GetMapLevelClampedToHighest();
    // True without an instance.
    static bool _pFirstHandHelp();
    static bool _pEventsClicked();
    // Null without an instance.
    static const std::vector<int>* _pUpgrades();
    static const EventBadges* _pEventBadges();
    static const std::vector<uint64_t>* _pHighScores();
    static const Boosts* _pBoosts();
    // Coins paid for the event entry being prepared; not saved.
    static uint64_t _pEventCost();
    static void _pEventCost(uint64_t cost);
    // 1 + the sum of the upgrade levels over the design data's upgrades.
    static int _pPlayerUpgradeLevel();
    static int GetUpgradeLevel(int upgradeIndex);
    // The setters do not save.
    static std::string _pUserName();
    static void _pUserName(const std::string& userName);
    static engine::DateTime _pUserNameChangeTime();
    static void _pUserNameChangeTime(engine::DateTime time);
    static int GetBoost(int boost);
    static int GetEventBadge(int ranking);
    // The seven badge counts, each capped at 511, nine bits each, GOLD_CUP in the highest group.
    static uint64_t GetEventBadgesScore();
    // The inverse of the packing: entry 6 is the lowest nine bits.
    static EventBadges EventScoreToBadgeCount(uint64_t score);
    static uint64_t GetHighScore(int level);
    static int LevelToZone(int level);
    static int LevelToZoneForMapSegments(int level);

    // ---- Changing: each saves its key at once ----------------------------------------------------

    // Add, saturating at the largest unsigned 64-bit value; the analytics event carries what was added.
    static void AddCoins(uint64_t amount);
    static void AddGems(uint64_t amount);
    // Subtract, taking at most the balance; the analytics event carries what was taken.
    static void RemoveCoins(uint64_t amount, const std::string& area, const std::string& item);
    static void RemoveGems(uint64_t amount, const std::string& area, const std::string& item);
    static void SetMinimumGems(uint64_t amount);
    static void SetCoins(uint64_t amount);
    static void SetGems(uint64_t amount);
    // For boosts 0 to 3; a stock never goes below 0 (nor past the largest int).
    static void SetBoost(int boost, int n);
    static void AddBoost(int boost, int n);
    static void RemoveBoost(int boost, int n);
    static void IncreaseUpgradeLevel(int upgradeIndex);
    static void IncreaseEventBadge(GameDefines::eEventRanking ranking);
    static void SetHighScore(int level, uint64_t score, bool forceSet);
    // Only for the map level itself (a replay changes nothing): grants the level's unlocks, then map level + 1.
    static void IncreaseMapLevel(int currentMapLevel);
    // Only for the map level itself, above 1: withdraws the level's unlocks, then map level - 1.
    static void DecreaseMapLevel(int currentMapLevel);
    // Clears every feature permission, then grants what the levels below the map level unlock.
    static void CalculatePermissionsForMapLevel();
    static void SetMapLevel(int level);
    static void SetUserName(const std::string& name);
    static void SetUserNameChangeTime(engine::DateTime time);
    static void SetEventsClicked(bool flag);
    static void SetFirstHandHelp(bool flag);
    static void ClearUpgrades();
    static void ClearEventBadges();
    static void ClearHighScores();
    // A new player's progress.
    static void ResetAll();
    // Reads everything from the current save slot.
    static void SessionStart();

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    // The key of entry i of an array: prefix and i in decimal ("CC_HS12").
    static std::string IndexedKey(std::string_view prefix, int index);
    // A count read from the slot: a negative one is refused (logged) and reads as `neutral`.
    static int ReadCount(const std::string& key, int neutral);
    // Grows the upgrade and high-score arrays to the design data's counts, reading the new entries.
    void EnsureEntries();
    static void SaveCoins();
    static void SaveGems();
    static void SaveBoost(int boost);
    static void GrantUnlocks(int level, bool set);
    static void InstallServices(ControllerCollections& owner);

    inline static engine::Ref<ControllerCollections> _instance;

    uint64_t _coins = 0;
    uint64_t _gems = 0;
    int _mapLevel = 1;
    std::vector<int> _upgrades;
    Boosts _boosts{};
    EventBadges _eventBadges{};
    std::vector<uint64_t> _highScores;
    bool _firstHandHelp = false;
    bool _eventsClicked = false;
    std::string _userName;
    engine::DateTime _userNameChangeTime;
    uint64_t _eventCost = 0;
};
