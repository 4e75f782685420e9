#pragma once

#include "round/cards/GameDefines.h"
#include "round/data/Level.h"
#include "round/slots/HandHolder.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DisplayCard;

// What one round knows beyond the cards on screen: the settings copied from the level or the timed event,
// the specials and face-down cards of each pass of the deck, the hazard countdowns, the counters and
// statistics, the objective progress, the score multiplier and the conveyor level. One manager that
// survives scene loads; everything reaches it through static properties: a getter without the controller
// answers the neutral value noted, a setter then does nothing. Main thread only.
//
// Its sources: ControllerRound.cpp (lifecycle, per-frame step, properties), ControllerRoundSetup.cpp (the
// round's set-up and the schedules of each pass), ControllerRoundHazards.cpp (moves and hazard steps),
// ControllerRoundObjectives.cpp (objective tracking), ControllerRoundHands.cpp (claimed hands, multiplier,
// conveyor level, boosts used and the payout).
//
// The bookings of the hand slots are virtual so that a test can stand in for the round.
class ControllerRound : public engine::Component {
    ENGINE_TYPE(ControllerRound, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ControllerRound";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerRound - ";

    // Neutral values without a controller.
    static constexpr int DEFAULT_NUMBER_OF_HANDS = 3;
    static constexpr float DEFAULT_CONVEYOR_BASE_SPEED = 0.2f;
    static constexpr int DEFAULT_BLOCKER_LIFE = 5;
    static constexpr float DEFAULT_VINE_MAX_LIFE = 5;
    static constexpr float DEFAULT_VINE_GROW_RATE = 3;
    static constexpr float DEFAULT_VINE_GROW_DELAY = 3;

    // The most hand slots a round has.
    static constexpr int MAX_NUMBER_OF_HANDS = 3;
    static constexpr int SUIT_COUNT = 4;
    static constexpr int HAND_TYPE_COUNT = 10;
    static constexpr int BOOST_COUNT = 4;

    // Fixed values of the hazard steps.
    static constexpr int BUBBLE_EFFECT_COUNT = 10;
    static constexpr float FIREBALL_SCALE = 1.2f;
    static constexpr int FIREBALL_LAUNCH_POINTS = 3;
    static constexpr int VOLCANO_WARNING_MOVES = 1;
    static constexpr int FAIRY_GLOW_MOVES = 1;
    // Claimed hands.
    static constexpr float LEVELUP_SOUND_DELAY = 0.4f;
    static constexpr float MULTIPLIER_PULSE_TIME = 0.2f;
    static constexpr float MULTIPLIERUP_SOUND_DELAY = 0.2f;
    static constexpr double DEFAULT_SCORE_MULTIPLIER_CAP = 10;
    // The level whose first two cards of every pass are gems.
    static constexpr int GEM_TUTORIAL_LEVEL = 10;

    using ObjectiveList = std::vector<Level::LevelObjective>;
    using HandsByTypeSuit = std::array<std::array<uint64_t, SUIT_COUNT>, HAND_TYPE_COUNT>;

    static ControllerRound* _pInstance() { return _instance.Get(); }

    // Round identity.
    static int _pLevel();  // 0
    static void _pLevel(int level);
    static int _pZone();  // 0 (an eZone value)
    // Null without a controller or before anything set them.
    static const ObjectiveList* _pObjectives();
    static void _pObjectives(std::optional<ObjectiveList> objectives);
    static bool _pUseObjectives();  // false
    static void _pUseObjectives(bool useObjectives);
    static bool _pIsEvent();  // false
    static void _pIsEvent(bool isEvent);
    static bool _pIsTutorial();  // false
    static void _pIsTutorial(bool isTutorial);
    static bool _pShowConveyorButton();  // false
    static void _pShowConveyorButton(bool show);
    static const std::string& _pEventName();  // empty

    // Belt, slots and multiplier.
    static float _pConveyorBaseSpeed();  // 0.2
    static void _pConveyorBaseSpeed(float speed);
    static bool _pScoreMultiplierDecrease();  // true
    static void _pScoreMultiplierDecrease(bool decrease);
    static int _pNumberOfHands();  // 3
    static int _pConveyorLevel();  // 0
    // clamp01(conveyor hands / hands per conveyor level); 0
    static float _pConveyorHandsProgress();
    static double _pScoreMultiplier();  // 0
    // clamp01(multiplier timer / timer maximum); 0
    static float _pScoreMultiplierTimerNormalised();

    // Limits.
    static bool _pHasTimeLimit();   // false
    static bool _pHasMovesLimit();  // false
    static float _pGameTime();      // 0: seconds left
    static void _pGameTime(float seconds);
    static float _pGameTimeElapsed();  // 0: seconds played
    static int _pMovesRemaining();     // 0
    static void _pMovesRemaining(int moves);

    // Score and statistics (all 0 without a controller).
    static double _pScore();
    static void _pScore(double score);
    static uint64_t _pCoins();
    static void _pCoins(uint64_t coins);
    static uint64_t _pGems();
    static void _pGems(uint64_t gems);
    static uint64_t _pCards();
    static void _pCards(uint64_t cards);
    static uint64_t _pBombs();
    static void _pBombs(uint64_t bombs);
    static uint64_t _pDynamite();
    static void _pDynamite(uint64_t dynamite);
    static uint64_t _pVines();
    static void _pVines(uint64_t vines);
    static uint64_t _pBubbleCards();
    static void _pBubbleCards(uint64_t cards);
    static uint64_t _pBlockers();
    static void _pBlockers(uint64_t blockers);
    static uint64_t _pJokers();
    static void _pJokers(uint64_t jokers);
    static uint64_t _pUfoZaps();
    static void _pUfoZaps(uint64_t zaps);
    static uint64_t _pFloatCards();
    static void _pFloatCards(uint64_t cards);
    static uint64_t _pFloatAces();
    static void _pFloatAces(uint64_t aces);
    static uint64_t _pBestHandScore();
    static void _pBestHandScore(uint64_t score);
    static uint64_t _pSuitsD();
    static uint64_t _pSuitsH();
    static uint64_t _pSuitsS();
    static uint64_t _pSuitsC();

    // Objective progress, one entry per objective; null without a controller or before a level round.
    static const std::vector<bool>* _pObjectivesComplete();
    static const std::vector<uint64_t>* _pObjectivesProgress();
    static const std::vector<std::string>* _pObjectivesProgressString();
    static const std::vector<float>* _pObjectivesProgressValue();
    static bool _pDebugCompleteObjectives();  // false
    static void _pDebugCompleteObjectives(bool complete);

    // Specials and hazards.
    static int _pBombCounter();      // 0
    static int _pDynamiteCounter();  // 0
    static int _pBlockerLife();      // 5
    static bool _pHasVines();        // false
    static bool _pHasUfo();
    static bool _pHasBubble();
    static bool _pHasFire();
    static bool _pHasShuffle();
    static int _pVineMoves();  // 0
    static int _pUfoMoves();
    static int _pBubbleMoves();
    static int _pBubbleHold();
    static int _pFireMoves();
    static int _pFireLife();
    static int _pFireSpread();
    static int _pShuffleMoves();
    static int _pAvalancheMoves();
    static float _pVineMaxLife();    // 5
    static float _pVineGrowRate();   // 3
    static float _pVineGrowDelay();  // 3

    // Set-up and schedules (ControllerRoundSetup.cpp).
    void StartRound();
    void RoundStartCardInitialisation();
    void StartFtue();
    void InitCardTypeIndices();
    void InitBlindIndices();
    int GetBonusMoves();
    // One entry per position of the current pass of the draw deck.
    const std::vector<GameDefines::eCardType>& _pCardTypeIndex() const { return _cardTypeIndex; }
    const std::vector<bool>& _pBlindIndex() const { return _blindIndex; }
    uint64_t GetSuit(int suit) const;

    // Moves and hazard steps (ControllerRoundHazards.cpp), in the order the play screen runs them.
    // The screen's part of a move after the slots' ticks: every hazard step below, in this order.
    void UpdateHazards();
    void UpdateVines();
    void UpdateUfo();
    void UpdateBubbles();
    void UpdateFire();
    void UpdateShuffle();
    void UpdateAvalanche();
    // A card (or a joker turned into a feature) was dropped into a slot: the move is counted.
    virtual void OnCardDroppedToHand();

    // Objectives (ControllerRoundObjectives.cpp).
    void UpdateObjectives();
    // The progress of the objectives read again from the counters, without the frame's time: the last
    // update, as the round leaves GAME_ROUND, so that what the leaving frame met still counts.
    void UpdateObjectiveProgress();
    bool LevelObjectivesComplete() const;

    // Claimed hands and payout (ControllerRoundHands.cpp).
    // A claimed hand: its score, type (or INVALID), the suit of a flush-type hand (else -1), the slot's
    // entries in evaluated order at the claim, and the value of a pair's cards.
    virtual void HandPlayed(double handScore, int handType, int suit, const HandHolder::HandCardList& playedHand,
                            int pairValue);
    // One scored card of a claimed hand: its suit (0..3; other values are ignored) is counted.
    virtual void CollectSuit(int suit);
    float GetConveyorSpeed() const;
    void UpdateScoreMultiplier();
    void BoostUsed(int boostIndex);
    int GetBoostUsedCount(int boostIndex) const;
    void EndRoundUpdateCollections(bool passed);

    ControllerRound() = default;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;
    // The game flow leaves GAME_ROUND: the objectives' progress is brought up to date a last time.
    void OnLeaveGameRound();

    inline static engine::Ref<ControllerRound> _instance;

    // Score, belt, slots and multiplier.
    double _score = 0;
    float _conveyorBaseSpeed = 0;
    float _conveyorSpeedIncrement = 0;
    int _conveyorHands = 0;
    int _conveyorHandsPerLevel = 1;
    int _conveyorLevel = 0;
    int _numberOfHands = DEFAULT_NUMBER_OF_HANDS;
    double _scoreMultiplier = 0;
    double _scoreMultiplierMaxValue = 0;
    float _scoreMultiplierTimer = 0;
    float _scoreMultiplierTimerMax = 0;
    float _scoreMultiplierCooldown = 0;
    bool _scoreMultiplierDecrease = true;

    // Specials per deck.
    int _gemsPerDeck = 0;
    int _bombsPerDeck = 0;
    int _bombCounter = 0;
    int _dynamitePerDeck = 0;
    int _dynamiteCounter = 0;
    int _blindsPerDeck = 0;
    int _bonusMovesPerDeck = 0;
    int _blockersPerDeck = 0;
    int _blockerLife = 0;
    int _jokersPerDeck = 0;

    // Hazards: period in moves and countdown, and their own settings.
    bool _hasVines = false;
    int _vineMoves = 0;
    int _vineCurrentMoves = 0;
    float _vineMaxLife = 0;
    float _vineGrowRate = 0;
    float _vineGrowDelay = 0;
    bool _hasUfo = false;
    int _ufoMoves = 0;
    int _ufoCurrentMoves = 0;
    bool _hasBubbles = false;
    int _bubbleMoves = 0;
    int _bubbleCurrentMoves = 0;
    int _bubbleHold = 0;
    bool _hasFire = false;
    int _fireMoves = 0;
    int _fireCurrentMoves = 0;
    int _fireLife = 0;
    int _fireSpread = 0;
    bool _hasShuffle = false;
    int _shuffleMoves = 0;
    int _shuffleCurrentMoves = 0;
    int _fairyMoves = 0;
    bool _hasAvalanche = false;
    int _avalancheMoves = 0;
    int _avalancheCurrentMoves = 0;
    int _avalancheHold = 0;

    // Round identity.
    int _level = 0;
    int _zone = 0;
    bool _isEvent = false;
    bool _useObjectives = false;
    bool _isTutorial = false;
    bool _showConveyorButton = false;
    std::string _eventName;
    std::string _fullDeckString;
    std::string _cannedDeckString;
    std::string _handString;

    // Limits.
    bool _hasTimeLimit = false;
    float _gameTime = 0;
    float _gameTimeElapsed = 0;
    bool _hasMovesLimit = false;
    int _movesRemaining = 0;
    uint64_t _movesMade = 0;

    // Schedules of the current pass.
    std::vector<GameDefines::eCardType> _cardTypeIndex;
    std::vector<bool> _blindIndex;
    std::vector<int> _bonusMovesValues;
    int _bonusMovesIndex = 0;

    // Objectives.
    std::optional<ObjectiveList> _objectives;
    std::optional<std::vector<bool>> _objectivesComplete;
    std::optional<std::vector<uint64_t>> _objectivesProgress;
    std::optional<std::vector<std::string>> _objectivesProgressString;
    std::optional<std::vector<float>> _objectivesProgressValue;

    // Statistics.
    uint64_t _handsPlayed = 0;
    uint64_t _cards = 0;
    uint64_t _gems = 0;
    uint64_t _coins = 0;
    std::array<uint64_t, SUIT_COUNT> _suits{};
    std::array<uint64_t, HAND_TYPE_COUNT> _handsByType{};
    HandsByTypeSuit _handsByTypeSuit{};
    uint64_t _handsALowStraight = 0;
    uint64_t _handsALowStraightFlush = 0;
    uint64_t _handsAA = 0;
    uint64_t _bombs = 0;
    uint64_t _dynamite = 0;
    uint64_t _blockers = 0;
    uint64_t _vines = 0;
    uint64_t _bestHandScore = 0;
    uint64_t _ufoZaps = 0;
    uint64_t _bubbleCards = 0;
    uint64_t _floatCards = 0;
    uint64_t _floatAces = 0;
    uint64_t _jokers = 0;
    std::array<int, BOOST_COUNT> _boostsUsed{};

    bool _debugCompleteObjectives = false;

private:
    template <class T>
    static T Get(T ControllerRound::*field, T fallback) {
        const ControllerRound* round = _instance.Get();
        return round != nullptr ? round->*field : fallback;
    }
    template <class T>
    static void Set(T ControllerRound::*field, T value) {
        if (ControllerRound* round = _instance.Get()) round->*field = value;
    }
    template <class T>
    static const T* Optional(std::optional<T> ControllerRound::*field) {
        const ControllerRound* round = _instance.Get();
        return round != nullptr && (round->*field) ? &*(round->*field) : nullptr;
    }

    // Set-up steps (ControllerRoundSetup.cpp).
    void ResetRound();
    void SetUpEventRound();
    void SetUpLevelRound();
    void ApplyLevel(const Level& level);
    void ApplyNoLevel();
    void ParseBonusMoves(const std::string& bonusMoves);
    void BuildDeck() const;
    // The real cards of the draw deck's current pass, in increasing order; none without the deck.
    std::optional<std::vector<int>> RealCardIndices() const;
    // Swaps entry R[i] with entry R[j], j uniform in [0, |R|), for every i in order.
    template <class T>
    static void SpreadOver(std::vector<T>& entries, const std::vector<int>& realIndices);

    // One objective's counter (ControllerRoundObjectives.cpp).
    uint64_t ObjectiveCounter(GameDefines::eLevelObjective objectiveType) const;

    // A random card of the list, or null when it is empty.
    static DisplayCard* PickCard(const std::vector<DisplayCard*>& cards);
};
