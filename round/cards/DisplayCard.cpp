/*
 * Sets up, decorates and retires one card on the play screen, an object that comes from and goes
 * back to a pool. Initialise resets position, rotation, scale, drag and ice state, then runs the
 * update steps once with zero time; the Initialise methods for gem, bomb, dynamite, bonus moves,
 * vine, bubble and fire set one feature apiece. ExplodeCard, UfoZapCard and ReturnToPool end the
 * card's time in play, and all three run PrePoolReturn before the pool gets the object. State left
 * from an earlier use stays until one of these methods overwrites it.
 */
#include "round/cards/DisplayCard.h"

#include "round/cards/ControllerDisplayCardPool.h"
#include "round/controller/ControllerRound.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/format/GlobalDefines.h"
#include "round/screens/ScreenGame.h"
#include "round/slots/HandHolder.h"

#include "framework/haptics/HapticManager.h"
#include "framework/screens/PopupHelpers.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

using BraskEngine::eHapticType;
using BraskEngine::HapticManager::DoHaptic;
using GameDefines::eCardCanvasOrder;
using GameDefines::eValue;

ENGINE_REGISTER_TYPE(DisplayCard)

namespace {

// Skips a null widget, and one that already holds the value, so repeating the same text never
// reaches the setter.
void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->GetText() != value) text->SetText(value);
}

void SetColour(engine::Text* text, const engine::Color& colour) {
    if (text != nullptr && text->GetColor() != colour) text->SetColor(colour);
}

// A null card counts as no blocker, so callers can pass _card unchecked.
bool IsBlocker(const std::shared_ptr<Card>& card) { return card && card->_pValue() == eValue::BLOCKER; }

}  // namespace

// None of the state that Initialise assigns directly is listed here, just what the card is built
// from; a new widget or sprite reference belongs in this list, a new per-use value in Initialise.
void DisplayCard::Describe(engine::TypeBuilder<DisplayCard>& type) {
    ENGINE_FIELD(type, _groupFront);
    ENGINE_FIELD(type, _groupBack);
    ENGINE_FIELD(type, _flipPivot);
    ENGINE_FIELD(type, _imgCardWithSuit);
    ENGINE_FIELD(type, _imgValue);
    ENGINE_FIELD(type, _imgCardBack);
    ENGINE_FIELD(type, _imgFreeze);
    ENGINE_FIELD(type, _particlesIceShatter);
    ENGINE_FIELD(type, _gemIconFront);
    ENGINE_FIELD(type, _gemIconBack);
    ENGINE_FIELD(type, _bombIconFront);
    ENGINE_FIELD(type, _bombIconBack);
    ENGINE_FIELD(type, _imgBombFront);
    ENGINE_FIELD(type, _imgBombBack);
    ENGINE_FIELD(type, _sprBomb);
    ENGINE_FIELD(type, _sprDynamite);
    ENGINE_FIELD(type, _txtBombCounterFront);
    ENGINE_FIELD(type, _bonusMovesFront);
    ENGINE_FIELD(type, _bonusMovesBack);
    ENGINE_FIELD(type, _txtBonusMovesFront);
    ENGINE_FIELD(type, _txtBonusMovesBack);
    ENGINE_FIELD(type, _vineOverlay);
    ENGINE_FIELD(type, _imgVine1);
    ENGINE_FIELD(type, _imgVine2);
    ENGINE_FIELD(type, _bubbleOverlay);
    ENGINE_FIELD(type, _imgBubble);
    ENGINE_FIELD(type, _fireOverlay);
    ENGINE_FIELD(type, _imgFire);
    ENGINE_FIELD(type, _fireTwirl);
    ENGINE_FIELD(type, _canvasCard);
    ENGINE_FIELD(type, _canvasBomb);
    ENGINE_FIELD(type, _canvasBonusMoves);
    ENGINE_FIELD(type, _inputGroup);
    ENGINE_FIELD(type, _animCurveIconScale);
    ENGINE_FIELD(type, _animCurveBubbleScale);
}

// Has to come after Initialise, which sets the holder back to null.
void DisplayCard::_pHandHolder(HandHolder* handHolder) { _handHolder = handHolder; }

std::shared_ptr<engine::Sprite> DisplayCard::_pCardBackSprite() const {
    return _imgCardBack ? _imgCardBack->GetSprite() : nullptr;
}

std::shared_ptr<engine::Sprite> DisplayCard::_pCardFrontSprite() const {
    return _imgCardWithSuit ? _imgCardWithSuit->GetSprite() : nullptr;
}

void DisplayCard::OnStart() {
    _shatter = false;
    _isDestroyed = false;
}

// The z of the position is dropped. The gem, bomb, dynamite and bonus move flags are not assigned
// here, so a reused card needs those Initialise calls as well.
void DisplayCard::Initialise(const engine::Vector3& position, bool showFront, bool startFront, bool updateYRot) {
    _desiredPosition = _dragPosition = {position.x, position.y};
    _dragging = false;
    _draggable = true;
    // The gem and bomb setup put this back to 0, so they have to follow Initialise; called
    // earlier, their 0 would be overwritten by this 1.
    _iconScaleTime = 1;
    _showFront = showFront;
    _wasJoker = false;
    // Without updateYRot the card keeps the rotation it had and startFront has no effect.
    if (updateYRot) _yRot = startFront ? 0.0f : 180.0f;
    _zRot = 0;
    _freezeValue = 0;
    SetLayerOrders(eCardCanvasOrder::BOMB_INITIAL);
    _angularArc = engine::Vector2::ZERO;
    _handHolder = nullptr;
    _moveDelay = 0;
    _inHand = false;
    _shatter = false;
    _isDestroyed = false;
    _scale = _desiredScale = 1;
    _shatterTimer = 0;
    EnableRaycast(true);
    // The card is right on its first frame: everything but the travel, the draw order and the fire.
    UpdateScaleAndFlip(0);
    UpdateIce(0);
    UpdateBombIcons(_bombIconFront.Get());
    // The wobble step runs first, as its result is an input of the icon scaling.
    UpdateIconScale(0, UpdateBombWobble(0));
    UpdateFace();
    UpdateBack();
    UpdateVine(0);
    UpdateBubble(0);
}

// Without setDragPosition the drag position keeps its old value, so the two can differ after the
// call.
void DisplayCard::SetDesiredPosition(const engine::Vector3& position, bool setDragPosition) {
    _desiredPosition = {position.x, position.y};
    if (setDragPosition) _dragPosition = _desiredPosition;
}

void DisplayCard::EnableRaycast(bool enable) {
    if (_inputGroup) _inputGroup->SetBlocksRaycasts(enable);
}

void DisplayCard::DroppedToHand() { SetLayerOrders(eCardCanvasOrder::BOMB_DROPPED); }

// The bomb and bonus move canvases share one order; _canvasCard is not changed here.
void DisplayCard::SetLayerOrders(eCardCanvasOrder order) {
    const int value = static_cast<int>(order);
    if (_canvasBomb) _canvasBomb->SetSortingOrder(value);
    if (_canvasBonusMoves) _canvasBonusMoves->SetSortingOrder(value);
}

// Records a request and its timer without playing anything. A card that is being dragged or cannot
// be dragged ignores it, and a second accepted call replaces the timer of the first.
void DisplayCard::ShatterIce(float timer) {
    if (!_draggable || _dragging) return;
    _shatterTimer = timer;
    _shatter = true;
}

void DisplayCard::InitialiseGem(bool hasGem) {
    GameDefines::GlobalDefines::SetObjectActive(_gemIconFront.Get(), hasGem);
    GameDefines::GlobalDefines::SetObjectActive(_gemIconBack.Get(), hasGem);
    _hasGem = hasGem;
    // The bomb icons use this same time, so setting up a gem restarts it for both.
    _iconScaleTime = 0;
}

void DisplayCard::InitialiseBomb(bool hasBomb, int counter) {
    _hasBomb = hasBomb;
    ShowBombIcons(hasBomb, counter, _sprBomb);
}

void DisplayCard::InitialiseDynamite(bool hasDynamite, int counter) {
    _hasDynamite = hasDynamite;
    ShowBombIcons(hasDynamite, counter, _sprDynamite);
}

// Bomb and dynamite share these icons, images and the counter, so the later of two calls decides
// what they show. Hiding returns early and leaves the picture, counter and timers as they were.
void DisplayCard::ShowBombIcons(bool shown, int counter, const std::shared_ptr<engine::Sprite>& picture) {
    GameDefines::GlobalDefines::SetObjectActive(_bombIconFront.Get(), shown);
    GameDefines::GlobalDefines::SetObjectActive(_bombIconBack.Get(), shown);
    if (!shown) return;
    if (_imgBombFront) _imgBombFront->SetSprite(picture);
    if (_imgBombBack) _imgBombBack->SetSprite(picture);
    _counter = counter;
    _iconScaleTime = 0;
    _bombWarningTime = 0;
    _bombWarningTimeAdd = 0;
}

void DisplayCard::InitialiseBonusMoves(bool hasBonusMoves, int bonusMovesValue) {
    GameDefines::GlobalDefines::SetObjectActive(_bonusMovesFront.Get(), hasBonusMoves);
    GameDefines::GlobalDefines::SetObjectActive(_bonusMovesBack.Get(), hasBonusMoves);
    if (hasBonusMoves) {
        // A gain needs its plus sign added, while to_string writes the minus itself: 3 gives "+3"
        // in white, -2 gives "-2" in the negative colour, and 0 gives "0", also in the negative
        // colour.
        const std::string text =
            bonusMovesValue > 0 ? "+" + std::to_string(bonusMovesValue) : std::to_string(bonusMovesValue);
        const engine::Color colour = bonusMovesValue > 0 ? engine::Color::WHITE : _colourNegativeBonusMoves;
        for (engine::Text* badge : {_txtBonusMovesFront.Get(), _txtBonusMovesBack.Get()}) {
            SetText(badge, text);
            SetColour(badge, colour);
        }
    }
    _hasBonusMoves = hasBonusMoves;
    _bonusMovesValue = bonusMovesValue;
}

void DisplayCard::InitialiseVine() {
    GameDefines::GlobalDefines::SetObjectActive(_vineOverlay.Get(), false);
    _hasVine = false;
    _vineLife = 0;
    _vineDisplayLife = 0;
    _vineDelayRegen = 0;
}

// PrePoolReturn clears the bubble and fire flags but does not itself hide their overlays; this
// method and InitialiseFire do.
void DisplayCard::InitialiseBubble() {
    GameDefines::GlobalDefines::SetObjectActive(_bubbleOverlay.Get(), false);
    _hasBubble = false;
}

void DisplayCard::InitialiseFire() {
    GameDefines::GlobalDefines::SetObjectActive(_fireOverlay.Get(), false);
    _hasFire = false;
    _fireSpread = 0;
    _fireAnim = 0;
    _fireLife = 0;
}

// Without a play screen or UI camera the point is zero, so an effect is then placed there instead
// of the call failing on a null pointer.
engine::Vector2 DisplayCard::ScreenPoint() const {
    const ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr || screen->_pUiCamera() == nullptr) return engine::Vector2::ZERO;
    return engine::RectTransformUtility::WorldToScreenPoint(screen->_pUiCamera(), GetTransform().GetPosition());
}

// Leaves the blocker count alone, unlike UfoZapCard and FireballDestroy.
void DisplayCard::ExplodeCard(bool withEffects) {
    if (withEffects) {
        ScreenLayerEffects::AddCardDestroy(ScreenPoint());
        DoHaptic(eHapticType::MEDIUM_IMPACT);
    }
    _isDestroyed = true;
    PrePoolReturn();
    ControllerDisplayCardPool::ReturnObjectToPool(GetGameObject());
}

void DisplayCard::UfoZapCard() {
    // Read once, before the object goes back to the pool, and used for both effects.
    const engine::Vector2 point = ScreenPoint();
    ScreenLayerEffects::AddUfoZap(point);
    if (IsBlocker(_card)) {
        ControllerRound::_pBlockers(ControllerRound::_pBlockers() + 1);
        ScreenLayerEffects::AddBlocker(point, this);
    }
    DoHaptic(eHapticType::MEDIUM_IMPACT);
    _isDestroyed = true;
    PrePoolReturn();
    ControllerDisplayCardPool::ReturnObjectToPool(GetGameObject());
}

// Plays the impact alone; no state of the card changes.
void DisplayCard::FireballHit() {
    constexpr float IMPACT_SCALE = 1.5f;
    ScreenLayerEffects::AddFireBallImpactEffect(ScreenPoint(), IMPACT_SCALE);
    DoHaptic(eHapticType::HEAVY_IMPACT);
    BraskEngine::PopupHelpers::PlaySound("GAME_FIREBALL_HIT");
}

// Counts a blocker but neither marks the card destroyed nor returns it to the pool, so the caller
// still has to remove it, and a second call would count the same card again.
void DisplayCard::FireballDestroy() {
    if (!IsBlocker(_card)) return;
    ControllerRound::_pBlockers(ControllerRound::_pBlockers() + 1);
    ScreenLayerEffects::AddBlocker(ScreenPoint(), this);
}

void DisplayCard::PrePoolReturn() {
    // A card that leaves play under the finger takes its drag with it, so that the play screen never drags a
    // pooled card.
    ForceEndDrag();
    _hasBubble = false;
    _hasFire = false;
    _ufoZap = false;
    _ufoTarget = false;
    ScreenLayerEffects::DeactivateFireBalls(this);
}

// Unlike ExplodeCard and UfoZapCard, plays no destruction effect or haptic and leaves _isDestroyed
// untouched.
void DisplayCard::ReturnToPool() {
    PrePoolReturn();
    ControllerDisplayCardPool::ReturnObjectToPool(GetGameObject());
}
