/*
 * Flies a ball from a fixed start to a card that may move, and sets the card alight on arrival.
 * Initialise places and activates the object; OnFrame then advances the clock, the picture, the
 * rotation and the position, in that order, until the flight time is up. TargetPoint is worked out
 * afresh whenever it is needed, so rotation and position follow the card. The card is held through
 * a Ref and looked up again at each use.
 */
#include "round/effects/EffectFireBall.h"

#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/effects/EffectFrames.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/screens/ScreenGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"

#include <cmath>

ENGINE_REGISTER_TYPE(EffectFireBall)

namespace {

// The frames are drawn pointing up; this turns the ball to face its target.
constexpr float FACING_OFFSET = 270;

}  // namespace

void EffectFireBall::Describe(engine::TypeBuilder<EffectFireBall>& type) {
    ENGINE_FIELD(type, _image);
    ENGINE_FIELD(type, _sprFrames);
}

void EffectFireBall::Initialise(engine::Vector2 srcPosition, float scale, DisplayCard* displayCard) {
    _srcPosition = srcPosition;
    // Must be set before UpdateRotation below, which aims at this card.
    _displayCard = displayCard;
    _frame = 0;
    _currentTime = 0;
    _maxTime = FLIGHT_TIME;
    engine::Transform& rect = GetTransform();
    rect.SetLocalPosition({srcPosition.x, srcPosition.y, 0});
    rect.SetLocalScale({scale, scale, 1});
    GetGameObject().SetActive(true);
    // The picture starts hidden; the first OnFrame that does not land shows it.
    UpdateImage(false);
    UpdateRotation();
}

void EffectFireBall::Deactivate(const DisplayCard* displayCard) {
    // Only a ball aimed at this card stops; balls on their way to other cards fly on.
    if (_displayCard.Get() == displayCard) GetGameObject().SetActive(false);
}

void EffectFireBall::OnFrame() {
    _currentTime = engine::Mathf::Clamp(_currentTime + engine::Time::DeltaTime(), 0.0f, _maxTime);
    if (_currentTime >= _maxTime) {
        // The ball is switched off before the card is told, so it already counts as inactive while
        // FireballHit runs.
        GetGameObject().SetActive(false);
        if (DisplayCard* card = _displayCard.Get()) {
            // The fire state is complete before FireballHit is called, so the card can read it
            // there.
            card->_hasFire = true;
            card->_fireLife = ControllerRound::_pFireLife();
            card->_fireSpread = ControllerRound::_pFireSpread();
            card->FireballHit();
        }
        _displayCard = nullptr;
        return;
    }
    UpdateImage(true);
    UpdateRotation();
    if (const std::optional<engine::Vector2> target = TargetPoint()) {
        const float t = _maxTime > 0 ? engine::Mathf::Clamp01(_currentTime / _maxTime) : 1.0f;
        // Interpolates from the fixed start to the card's present place, not from the last
        // position. After 0.25 of 0.5 seconds the ball is halfway to wherever the card is now.
        // Without a target the ball stays put while its time runs on.
        const engine::Vector2 position = _srcPosition + (*target - _srcPosition) * t;
        GetTransform().SetLocalPosition({position.x, position.y, 0});
    }
}

void EffectFireBall::UpdateImage(bool show) {
    _frame = EffectFrames::Advance(_frame, FRAMES_PER_SECOND * engine::Time::DeltaTime(), _sprFrames.size());
    EffectFrames::Show(_image.Get(), _sprFrames, _frame, show);
}

void EffectFireBall::UpdateRotation() {
    const std::optional<engine::Vector2> target = TargetPoint();
    if (!target) return;
    // The angle is taken from the start point, which gives the direction of the whole path. A
    // target straight above gives 90 + 270 = 360, no turn; one to the right gives 0 + 270, a
    // quarter turn clockwise.
    const float angle = std::atan2(target->y - _srcPosition.y, target->x - _srcPosition.x) / engine::Mathf::DEG2RAD;
    GetTransform().SetLocalEulerAngles({0, 0, angle + FACING_OFFSET});
}

std::optional<engine::Vector2> EffectFireBall::TargetPoint() const {
    const DisplayCard* card = _displayCard.Get();
    const ScreenGame* screen = ScreenGame::_pInstance();
    const ScreenLayerEffects* layer = ScreenLayerEffects::_pInstance();
    const engine::RectTransform* rect = layer != nullptr ? layer->_pRectTrans() : nullptr;
    if (card == nullptr || screen == nullptr || rect == nullptr) return std::nullopt;
    // The card and the effect layer may be drawn by different cameras, so the place goes from
    // world to screen through the game screen's camera, then into the layer's rectangle through
    // the layer's own.
    const engine::Vector2 screenPoint =
        engine::RectTransformUtility::WorldToScreenPoint(screen->_pUiCamera(), card->GetTransform().GetPosition());
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, layer->_pUiCamera());
}
