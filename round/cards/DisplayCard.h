#pragma once

#include "round/cards/CachedTurn.h"
#include "round/cards/Card.h"
#include "round/cards/GameDefines.h"
#include "round/data/SpriteName.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/events/EventHandlers.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class ParticleSystem;
class Sprite;
class Text;
class Transform;
}  // namespace engine

class HandHolder;

// The visible card of a round, taken from ControllerDisplayCardPool: it draws a Card face up or down,
// eases towards the position and scale its owner asks for, carries the badges of the special cards and
// the overlays of the hazards, and reports its drags to the play screen. It holds no game rules: the
// belt, the hand slots, the round's hazards and the effects read and write its state below, which is
// all zero, false or null when the card object is made.
//
// The card receives the pointer's click and drag events; the application's pause and focus notifications end
// a running drag. Its sources: DisplayCard.cpp (set-up, specials, leaving play), DisplayCardFrame.cpp (the
// per-frame presentation), DisplayCardDrag.cpp (pointer input). The operations the slots use are virtual so
// that a test can stand in for the presentation with a card of its own.
class DisplayCard : public engine::Component,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
    ENGINE_TYPE(DisplayCard, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "DisplayCard";

    // Tint of the face while a vine covers it; colour of a bonus-moves badge of 0 or less.
    static constexpr engine::Color _colourVine{0.65f, 1.0f, 0.5f, 1.0f};
    static constexpr engine::Color _colourNegativeBonusMoves{1.0f, 0.35f, 0.35f, 1.0f};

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
    static void Describe(engine::TypeBuilder<DisplayCard>& type);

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

    // The picture now on the back picture and on the face picture; null when that part is missing.
    std::shared_ptr<engine::Sprite> _pCardBackSprite() const;
    std::shared_ptr<engine::Sprite> _pCardFrontSprite() const;

    // Readies a card taken from the pool or placed in a slot, and brings its pictures up to date at once.
    virtual void Initialise(const engine::Vector3& position, bool showFront, bool startFront, bool updateYRot);
    // Target position (x, y); with setDragPosition the card also jumps there.
    virtual void SetDesiredPosition(const engine::Vector3& position, bool setDragPosition);
    void SetZRot(float zRot) { _zRot = zRot; }
    // Turns hit-testing of the card on or off.
    virtual void EnableRaycast(bool enable);
    // The bomb and badge layers move above the slot's cards.
    virtual void DroppedToHand();
    // The ice breaks after `timer` seconds; only on a draggable card that is not being dragged.
    void ShatterIce(float timer);
    virtual void InitialiseGem(bool hasGem);
    virtual void InitialiseBomb(bool hasBomb, int counter);
    virtual void InitialiseDynamite(bool hasDynamite, int counter);
    virtual void InitialiseBonusMoves(bool hasBonusMoves, int bonusMovesValue);
    // Each hides its overlay and clears its state.
    void InitialiseVine();
    void InitialiseBubble();
    void InitialiseFire();
    // Destroyed: marked, cleared and back to the pool (with effects: the destroy effect and a vibration).
    virtual void ExplodeCard(bool withEffects);
    // Zapped by the UFO: a zapped blocker counts as removed; marked, cleared and back to the pool.
    virtual void UfoZapCard();
    // A fireball has landed on the card.
    void FireballHit();
    // Burnt: a burnt blocker counts as removed. Its caller removes the card.
    virtual void FireballDestroy();
    // Clears the bubble, fire and UFO marks and stops fireballs aimed at the card; every way out of play
    // runs it before the card goes back to the pool.
    virtual void PrePoolReturn();
    // Cleared and back to the pool, its destroyed mark left as it is.
    void ReturnToPool();
    // Ends a running drag as the player's lift would, without a drop.
    void ForceEndDrag();

    // Pointer input.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Layout parts (each may be missing and is then skipped).
    engine::Ref<engine::GameObject> _groupFront;
    engine::Ref<engine::GameObject> _groupBack;
    engine::Ref<engine::Transform> _flipPivot;
    engine::Ref<engine::Image> _imgCardWithSuit;
    engine::Ref<engine::Image> _imgValue;
    engine::Ref<engine::Image> _imgCardBack;
    engine::Ref<engine::Image> _imgFreeze;
    engine::Ref<engine::ParticleSystem> _particlesIceShatter;
    engine::Ref<engine::GameObject> _gemIconFront;
    engine::Ref<engine::GameObject> _gemIconBack;
    engine::Ref<engine::GameObject> _bombIconFront;
    engine::Ref<engine::GameObject> _bombIconBack;
    engine::Ref<engine::Image> _imgBombFront;
    engine::Ref<engine::Image> _imgBombBack;
    std::shared_ptr<engine::Sprite> _sprBomb;
    std::shared_ptr<engine::Sprite> _sprDynamite;
    engine::Ref<engine::Text> _txtBombCounterFront;
    engine::Ref<engine::GameObject> _bonusMovesFront;
    engine::Ref<engine::GameObject> _bonusMovesBack;
    engine::Ref<engine::Text> _txtBonusMovesFront;
    engine::Ref<engine::Text> _txtBonusMovesBack;
    engine::Ref<engine::GameObject> _vineOverlay;
    engine::Ref<engine::Image> _imgVine1;
    engine::Ref<engine::Image> _imgVine2;
    engine::Ref<engine::GameObject> _bubbleOverlay;
    engine::Ref<engine::Image> _imgBubble;
    engine::Ref<engine::GameObject> _fireOverlay;
    engine::Ref<engine::Image> _imgFire;
    engine::Ref<engine::GameObject> _fireTwirl;
    // Draw-order layers: the card's own, the bomb icon's and the bonus-moves badge's.
    engine::Ref<engine::Canvas> _canvasCard;
    engine::Ref<engine::Canvas> _canvasBomb;
    engine::Ref<engine::Canvas> _canvasBonusMoves;
    // Decides whether the card receives pointer hits.
    engine::Ref<engine::CanvasGroup> _inputGroup;
    // Curves over 0..1; an empty curve is not set.
    engine::AnimationCurve _animCurveIconScale;
    engine::AnimationCurve _animCurveBubbleScale;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    // The per-frame steps (DisplayCardFrame.cpp).
    void UpdateCard(float deltaTime);
    void UpdateScaleAndFlip(float deltaTime);
    void UpdateIce(float deltaTime);
    float UpdateBombWobble(float deltaTime);
    void UpdateIconScale(float deltaTime, float wobble);
    // The counter text and the bomb icon on one side (face or back), shown with a bomb or dynamite.
    void UpdateBombIcons(engine::GameObject* icon);
    void ShowBombIcons(bool shown, int counter, const std::shared_ptr<engine::Sprite>& picture);
    void UpdateFace();
    void UpdateBack();
    void UpdateVine(float deltaTime);
    void UpdateBubble(float deltaTime);
    void UpdateFire(float deltaTime);
    void UpdateLostDrag();
    void UpdateTravel(float deltaTime);
    void UpdateDrawOrder();
    void SetLayerOrders(GameDefines::eCardCanvasOrder order);
    // The card's position projected through the play screen's UI camera; zero without a camera.
    engine::Vector2 ScreenPoint() const;
    // The drag's end (DisplayCardDrag.cpp).
    void EndDrag();
    // Sets the picture by its design-data name when it is not the one last set (the empty name clears it), so
    // that a picture is looked up only when it changes.
    static void ShowSprite(engine::Image* image, std::optional<SpriteName>& shownName, const SpriteName& name);

    std::optional<SpriteName> _shownFace;
    std::optional<SpriteName> _shownValue;
    std::optional<SpriteName> _shownBack;
    std::optional<SpriteName> _shownVine1;
    std::optional<SpriteName> _shownVine2;
    std::optional<SpriteName> _shownFire;
    int _shownCanvasOrder = -1;
    bool _shownFaceSide = false;
    bool _shownFaceSideSet = false;
    // The tilt of the card and the flip of its pivot, from the angles they were last worked out for.
    CachedTurn _tiltTurn;
    CachedTurn _flipTurn;
};
