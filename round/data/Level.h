#pragma once

#include "round/cards/GameDefines.h"
#include "round/data/SpriteName.h"

#include "utilities/json/JsonNode.h"

#include "engine/core/Delegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One level's settings: objectives, limits, stars, belt speeds, the special cards and hazards of its
// deck, its fixed deck strings, the features its completion unlocks and the texts of its feature
// popups. Built from the level's JSON object of the remote configuration; never changed afterwards.
class Level {
    class Reader;

public:
    // The features that the completion of the level of that name unlocks.
    using FeatureUnlockFinder = engine::Delegate<std::vector<GameDefines::eFeature>(const std::string& levelName)>;
    // The picture of that name, or the empty name.
    using SpriteFinder = engine::Delegate<SpriteName(const std::string& spriteName)>;

    class LevelObjective {
    public:
        GameDefines::eLevelObjective _pOjectiveType() const { return _objectiveType; }
        uint64_t _pCount() const { return _count; }

        // Reads "Type" (the name of an eLevelObjective member) and "Count"; true when either changed.
        bool Configure(std::string_view debugId, const BraskEngine::JsonNodePtr& json);

    private:
        friend class Level::Reader;

        GameDefines::eLevelObjective _objectiveType = GameDefines::eLevelObjective::NONE;
        uint64_t _count = 0;
    };

    // A level with the constructor values, configured from the level's JSON object.
    static std::shared_ptr<Level> CreateFromJson(int index, const BraskEngine::JsonNodePtr& json,
                                                 const FeatureUnlockFinder& findFeatureUnlocks,
                                                 const SpriteFinder& findSprite);

    // Applies the level's JSON object; true when any field took a new value. A None node reads as an
    // empty object; any other kind changes nothing.
    bool Configure(std::string_view debugId, const BraskEngine::JsonNodePtr& json,
                   const FeatureUnlockFinder& findFeatureUnlocks, const SpriteFinder& findSprite);

    // The display label, "Name (Description) (Hard)"; for logs and debug displays.
    const std::string& _pName() const { return _name; }
    bool _pIsTutorial() const { return _isTutorial; }
    bool _pIsMapClickable() const { return _isMapClickable; }
    bool _pIsMapSpecial() const { return _isMapSpecial; }
    const std::vector<LevelObjective>& _pObjectives() const { return _objectives; }
    bool _pHasTimeLimit() const { return _hasTimeLimit; }
    float _pTimeLimit() const { return _timeLimit; }
    bool _pHasMovesLimit() const { return _hasMovesLimit; }
    int _pMovesLimit() const { return _movesLimit; }
    bool _pIsHard() const { return _isHard; }
    const std::vector<uint64_t>& _pStarScores() const { return _starScores; }
    const std::vector<uint64_t>& _pStarCoinBonus() const { return _starCoinBonus; }
    const std::vector<uint64_t>& _pStarGemBonus() const { return _starGemBonus; }
    bool _pConveyorButton() const { return _conveyorButton; }
    float _pConveyorBaseSpeed() const { return _conveyorBaseSpeed; }
    float _pConveyorSpeedIncrement() const { return _conveyorSpeedIncrement; }
    int _pConveyorHandsPerLevel() const { return _conveyorHandsPerLevel; }
    float _pScoreMultiplierCooldown() const { return _scoreMultiplierCooldown; }
    int _pGemsPerDeck() const { return _gemsPerDeck; }
    int _pBombsPerDeck() const { return _bombsPerDeck; }
    int _pBombCounter() const { return _bombCounter; }
    int _pDynamitePerDeck() const { return _dynamitePerDeck; }
    int _pDynamiteCounter() const { return _dynamiteCounter; }
    int _pBlindsPerDeck() const { return _blindPerDeck; }
    const std::string& _pBonusMoves() const { return _bonusMoves; }
    int _pBlockersPerDeck() const { return _blockersPerDeck; }
    int _pBlockerLife() const { return _blockerLife; }
    int _pVineMoves() const { return _vineMoves; }
    float _pVineMaxLife() const { return _vineMaxLife; }
    float _pVineGrowRate() const { return _vineGrowRate; }
    float _pVineGrowDelay() const { return _vineGrowDelay; }
    int _pUfoMoves() const { return _ufoMoves; }
    int _pBubbleMoves() const { return _bubbleMoves; }
    int _pBubbleHold() const { return _bubbleHold; }
    int _pFireMoves() const { return _fireMoves; }
    int _pFireLife() const { return _fireLife; }
    int _pFireSpread() const { return _fireSpread; }
    int _pShuffleMoves() const { return _shuffleMoves; }
    int _pFairyMoves() const { return _fairyMoves; }
    int _pAvalancheMoves() const { return _avalancheMoves; }
    int _pAvalancheHold() const { return _avalancheHold; }
    int _pJokersPerDeck() const { return _jokersPerDeck; }
    int _pNumberOfHands() const { return _numberOfHands; }
    bool _pShowFeaturePopup() const { return _showFeaturePopup; }
    const std::string& _pFeatureTitle() const { return _featureTitle; }
    const std::string& _pFeatureMessage() const { return _featureMessage; }
    const SpriteName& _pFeatureSprite() const { return _featureSprite; }
    const SpriteName& _pFeatureBanner() const { return _featureBanner; }
    bool _pShowLevelFeaturePopup() const { return _showLevelFeaturePopup; }
    const std::string& _pLevelFeatureTitle() const { return _levelFeatureTitle; }
    const std::string& _pLevelFeatureMessage() const { return _levelFeatureMessage; }
    const SpriteName& _pLevelFeatureSprite() const { return _levelFeatureSprite; }
    const std::string& _pFullDeck() const { return _fullDeck; }
    const std::string& _pCannedDeck() const { return _cannedDeck; }
    const std::string& _pRack() const { return _rack; }
    const std::vector<GameDefines::eFeature>& _pCompleteUnlocks() const { return _completeUnlocks; }

private:
    // A level with an avalanche and fewer shown slots than the screen has loses its avalanche, with a
    // warning; true when it had one.
    bool RefuseAvalancheOverHiddenSlots(std::string_view debugId);

    std::string _name;
    bool _isTutorial = false;
    bool _isMapClickable = true;
    bool _isMapSpecial = false;
    std::vector<LevelObjective> _objectives;
    bool _hasTimeLimit = false;
    float _timeLimit = 0;
    bool _hasMovesLimit = false;
    int _movesLimit = 0;
    bool _isHard = false;
    std::vector<uint64_t> _starScores{0, 0, 0};
    std::vector<uint64_t> _starCoinBonus{1000, 2000, 3000};
    std::vector<uint64_t> _starGemBonus{3, 5, 10};
    bool _conveyorButton = true;
    float _conveyorBaseSpeed = 0.4f;
    float _conveyorSpeedIncrement = 0.05f;
    int _conveyorHandsPerLevel = 5;
    float _scoreMultiplierCooldown = 8;
    int _gemsPerDeck = 2;
    int _bombsPerDeck = 0;
    int _bombCounter = 10;
    int _dynamitePerDeck = 0;
    int _dynamiteCounter = 10;
    int _blindPerDeck = 26;
    std::string _bonusMoves;
    int _blockersPerDeck = 0;
    int _blockerLife = 5;
    int _vineMoves = 0;
    float _vineMaxLife = 5;
    float _vineGrowRate = 3;
    float _vineGrowDelay = 2;
    int _ufoMoves = 0;
    int _bubbleMoves = 0;
    int _bubbleHold = 2;
    int _fireMoves = 0;
    int _fireLife = 0;
    int _fireSpread = 0;
    int _shuffleMoves = 0;
    int _fairyMoves = 4;
    int _avalancheMoves = 0;
    int _avalancheHold = 2;
    int _jokersPerDeck = 0;
    int _numberOfHands = 3;
    bool _showFeaturePopup = false;
    std::string _featureTitle;
    std::string _featureMessage;
    SpriteName _featureSprite;
    SpriteName _featureBanner;
    bool _showLevelFeaturePopup = false;
    std::string _levelFeatureTitle;
    std::string _levelFeatureMessage;
    SpriteName _levelFeatureSprite;
    std::string _fullDeck;
    std::string _cannedDeck;
    std::string _rack;
    std::vector<GameDefines::eFeature> _completeUnlocks{GameDefines::eFeature::NONE};
};
