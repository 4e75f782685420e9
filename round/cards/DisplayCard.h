#pragma once

#include "round/cards/Card.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <utility>

class HandHolder;

// The visible card of a round, taken from ControllerDisplayCardPool: it draws a Card face up or down,
// eases towards the position and scale its owner asks for, carries the badges of the special cards and
// the overlays of the hazards, and reports its drags to the play screen. It holds no game rules: the
// belt, the hand slots, the round's hazards and the effects read and write its state below, which is
// all zero, false or null when the card object is made.
//
// The operations are the card presentation's; they are virtual so that a test can stand in for the
// presentation with a card of its own.
class DisplayCard : public engine::Component {
    ENGINE_TYPE(DisplayCard, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "DisplayCard";

    // State.
    std::shared_ptr<Card> _card;
    engine::Vector2 _dragPosition;     // where the card is drawn, in its parent's space
    engine::Vector2 _desiredPosition;  // where it travels to
    engine::Vector2 _angularArc;       // unit direction out of its slot's arc; zero on the belt
    float _scale = 0;
    float _desiredScale = 0;
    bool _dragging = false;
    bool _draggable = false;
    int _handHolderMask = 0;  // bit i: the slot with index i takes the card
    int _canvasOrder = 0;     // draw order at rest, a GameDefines::eCardCanvasOrder value
    bool _showFront = false;
    float _yRot = 0;  // flip angle in degrees: 0 face up, 180 face down
    float _zRot = 0;  // tilt in degrees
    bool _hasGem = false;
    bool _hasBomb = false;
    bool _hasDynamite = false;
    bool _hasBonusMoves = false;
    bool _hasVine = false;
    bool _hasBubble = false;
    bool _hasFire = false;
    bool _ufoZap = false;
    bool _ufoTarget = false;
    int _counter = 0;        // moves left on the bomb or dynamite
    int _bubbleCounter = 0;  // moves left in the bubble
    int _bonusMovesValue = 0;
    float _bombWarningTime = 0;
    float _bombWarningTimeAdd = 0;
    float _freezeValue = 0;
    float _iconScaleTime = 0;
    float _bubbleScaleTime = 0;
    int _blockerLife = 0;  // hits left on a blocker
    float _vineDisplayLife = 0;
    float _vineLife = 0;
    float _vineDelayRegen = 0;  // seconds before a damaged vine grows again
    int _fireLife = 0;          // moves until the burning card is destroyed
    int _fireSpread = 0;        // moves until the fire spreads to another card
    float _fireAnim = 0;
    float _shatterTimer = 0;
    bool _shatter = false;
    bool _isDestroyed = false;
    bool _inHand = false;
    engine::Ref<HandHolder> _handHolder;  // the slot that holds the card; null on the belt
    float _moveDelay = 0;                 // seconds before its slot moves it along the arc
    bool _wasJoker = false;               // a joker that took another card's place

    DisplayCard() = default;

    // Properties.
    const std::shared_ptr<Card>& _pCard() const { return _card; }
    void _pCard(std::shared_ptr<Card> card) { _card = std::move(card); }
    float _pScale() const { return _scale; }
    void _pScale(float scale) { _scale = scale; }
    float _pDesiredScale() const { return _desiredScale; }
    void _pDesiredScale(float scale) { _desiredScale = scale; }
    bool _pDraggable() const { return _draggable; }
    void _pDraggable(bool draggable) { _draggable = draggable; }
    int _pHandHolderMask() const { return _handHolderMask; }
    void _pHandHolderMask(int mask) { _handHolderMask = mask; }
    int _pCanvasOrder() const { return _canvasOrder; }
    void _pCanvasOrder(int order) { _canvasOrder = order; }
    bool _pShowFront() const { return _showFront; }
    void _pShowFront(bool showFront) { _showFront = showFront; }
    bool _pHasGem() const { return _hasGem; }
    void _pHasGem(bool has) { _hasGem = has; }
    bool _pHasBomb() const { return _hasBomb; }
    void _pHasBomb(bool has) { _hasBomb = has; }
    bool _pHasDynamite() const { return _hasDynamite; }
    void _pHasDynamite(bool has) { _hasDynamite = has; }
    bool _pHasBonusMoves() const { return _hasBonusMoves; }
    void _pHasBonusMoves(bool has) { _hasBonusMoves = has; }
    bool _pHasVine() const { return _hasVine; }
    void _pHasVine(bool has) { _hasVine = has; }
    bool _pHasBubble() const { return _hasBubble; }
    void _pHasBubble(bool has) { _hasBubble = has; }
    bool _pHasFire() const { return _hasFire; }
    void _pHasFire(bool has) { _hasFire = has; }
    float _pBubbleScaleTime() const { return _bubbleScaleTime; }
    void _pBubbleScaleTime(float time) { _bubbleScaleTime = time; }
    bool _pUfoTarget() const { return _ufoTarget; }
    void _pUfoTarget(bool target) { _ufoTarget = target; }
    bool _pUfoZap() const { return _ufoZap; }
    void _pUfoZap(bool zap) { _ufoZap = zap; }
    int _pCounter() const { return _counter; }
    void _pCounter(int counter) { _counter = counter; }
    int _pBubbleCounter() const { return _bubbleCounter; }
    void _pBubbleCounter(int counter) { _bubbleCounter = counter; }
    int _pBonusMovesValue() const { return _bonusMovesValue; }
    void _pBonusMovesValue(int value) { _bonusMovesValue = value; }
    int _pBlockerLife() const { return _blockerLife; }
    void _pBlockerLife(int life) { _blockerLife = life; }
    float _pVineDisplayLife() const { return _vineDisplayLife; }
    void _pVineDisplayLife(float life) { _vineDisplayLife = life; }
    float _pVineLife() const { return _vineLife; }
    void _pVineLife(float life) { _vineLife = life; }
    float _pVineDelayRegen() const { return _vineDelayRegen; }
    void _pVineDelayRegen(float delay) { _vineDelayRegen = delay; }
    int _pFireLife() const { return _fireLife; }
    void _pFireLife(int life) { _fireLife = life; }
    int _pFireSpread() const { return _fireSpread; }
    void _pFireSpread(int spread) { _fireSpread = spread; }
    bool _pInHand() const { return _inHand; }
    void _pInHand(bool inHand) { _inHand = inHand; }
    float _pMoveDelay() const { return _moveDelay; }
    void _pMoveDelay(float delay) { _moveDelay = delay; }
    engine::Vector2 _pAngularArc() const { return _angularArc; }
    void _pAngularArc(engine::Vector2 arc) { _angularArc = arc; }
    HandHolder* _pHandHolder() const { return _handHolder.Get(); }
    void _pHandHolder(HandHolder* handHolder);
    bool _pWasJoker() const { return _wasJoker; }
    void _pWasJoker(bool wasJoker) { _wasJoker = wasJoker; }
    bool _pDragging() const { return _dragging; }
    bool _pIsDestroyed() const { return _isDestroyed; }
    void _pDragPosition(engine::Vector2 position) { _dragPosition = position; }
    void _pDesiredPosition(engine::Vector2 position) { _desiredPosition = position; }

    // Readies a card taken from the pool or placed in a slot.
    virtual void Initialise(const engine::Vector3& position, bool showFront, bool startFront, bool updateYRot) = 0;
    // Target position (x, y); with setDragPosition the card also jumps there.
    virtual void SetDesiredPosition(const engine::Vector3& position, bool setDragPosition) = 0;
    // Turns hit-testing of the card on or off.
    virtual void EnableRaycast(bool enable) = 0;
    // The bomb and badge layers move above the slot's cards.
    virtual void DroppedToHand() = 0;
    virtual void InitialiseGem(bool hasGem) = 0;
    virtual void InitialiseBomb(bool hasBomb, int counter) = 0;
    virtual void InitialiseDynamite(bool hasDynamite, int counter) = 0;
    virtual void InitialiseBonusMoves(bool hasBonusMoves, int bonusMovesValue) = 0;
    // Destroyed: marked, cleared and back to the pool (with effects: the destroy effect and a vibration).
    virtual void ExplodeCard(bool withEffects) = 0;
    // Zapped by the UFO: a zapped blocker counts as removed; marked, cleared and back to the pool.
    virtual void UfoZapCard() = 0;
    // Burnt: a burnt blocker counts as removed. Its caller removes the card.
    virtual void FireballDestroy() = 0;
    // Clears the bubble, fire and UFO marks and stops fireballs aimed at the card; every way out of play
    // runs it before the card goes back to the pool.
    virtual void PrePoolReturn() = 0;
};
