#pragma once

#include "round/cards/GameDefines.h"
#include "round/slots/HandHolder.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <string_view>

// What one round knows beyond the cards on screen, behind static properties: a getter without the
// controller answers the neutral value noted, a setter then does nothing. This holds the settings and
// counters that the hand slots read and write, and the bookings they make (a move, a scored suit, a
// claimed hand); the round's set-up, hazard schedule, objectives and payout fill in the rest.
//
// The bookings are virtual so that a test can stand in for the round with a controller of its own.
class ControllerRound : public engine::Component {
    ENGINE_TYPE(ControllerRound, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ControllerRound";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerRound - ";

    // Neutral values without a controller.
    static constexpr int DEFAULT_BLOCKER_LIFE = 5;
    static constexpr float DEFAULT_VINE_GROW_DELAY = 3;

    static ControllerRound* _pInstance() { return _instance.Get(); }

    // Round identity and settings.
    static bool _pIsEvent();  // false
    static void _pIsEvent(bool isEvent);
    static int _pZone();                // 0 (an eZone value)
    static int _pBlockerLife();         // 5
    static int _pBombCounter();         // 0
    static int _pDynamiteCounter();     // 0
    static float _pVineGrowDelay();     // 3
    static double _pScoreMultiplier();  // 0
    static int _pConveyorLevel();       // 0
    static int _pMovesRemaining();      // 0
    static void _pMovesRemaining(int moves);

    // Round statistics (all 0 without a controller).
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

    // A card (or a joker turned into a feature) was dropped into a slot: the move is counted.
    virtual void OnCardDroppedToHand() = 0;
    // One scored card of a claimed hand: its suit (0..3; other values are ignored) is counted.
    virtual void CollectSuit(int suit) = 0;
    // A claimed hand: its score, type (or INVALID), the suit of a flush-type hand (else -1), the slot's
    // entries in evaluated order at the claim, and the value of a pair's cards.
    virtual void HandPlayed(double handScore, int handType, int suit, const HandHolder::HandCardList& playedHand,
                            int pairValue) = 0;

protected:
    ControllerRound() = default;

    inline static engine::Ref<ControllerRound> _instance;

    bool _isEvent = false;
    int _zone = 0;
    int _blockerLife = 0;
    int _bombCounter = 0;
    int _dynamiteCounter = 0;
    float _vineGrowDelay = 0;
    double _scoreMultiplier = 0;
    int _conveyorLevel = 0;
    int _movesRemaining = 0;
    uint64_t _coins = 0;
    uint64_t _gems = 0;
    uint64_t _cards = 0;
    uint64_t _bombs = 0;
    uint64_t _dynamite = 0;
    uint64_t _vines = 0;
    uint64_t _bubbleCards = 0;
    uint64_t _blockers = 0;
    uint64_t _jokers = 0;
    uint64_t _ufoZaps = 0;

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
};
