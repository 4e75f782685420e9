/*
 * Drives the pointing finger as a small state machine that moves on once per frame. The InitFinger
 * calls store targets in the screen rectangle's space and select an APPEAR phase; UpdateFinger
 * then runs the current phase, which places the finger, changes the shared alpha values and picks
 * the next phase. Drawing comes last: the sprite follows the phase's pressed flag, and the
 * finger's opacity is the phase's fade multiplied by a second fade that hides it while the player
 * drags a card. DismissFinger ends a demonstration from outside.
 */
#include "progress/tutorial/ScreenPopupFtue.h"

#include "progress/tutorial/DisplayCardFtue.h"
#include "round/screens/ScreenGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>

// The finger's demonstrations: drags that loop until dismissed, taps and points that fade out when dismissed.

namespace {

using eFtueFingerState = GameDefines::eFtueFingerState;

// Relies on the enumerators' order: a value placed between DRAG_APPEAR and DRAG_DISAPPEAR counts
// as a drag phase.
bool IsDragPhase(eFtueFingerState phase) {
    return phase >= eFtueFingerState::DRAG_APPEAR && phase <= eFtueFingerState::DRAG_DISAPPEAR;
}

}  // namespace

// Falls back to the rectangle's local origin when there is no rectangle or the point cannot be
// converted, so callers get a usable position in either case.
engine::Vector3 ScreenPopupFtue::MapToScreenRect(engine::Vector2 screenPoint) const {
    if (!_rectScreen) return engine::Vector3::ZERO;
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_rectScreen, screenPoint, _pUiCamera());
    return local ? engine::Vector3{local->x, local->y, 0} : engine::Vector3::ZERO;
}

void ScreenPopupFtue::InitFingerDrag(engine::Vector2 srcPos, engine::Vector2 dstPos, bool withCard,
                                     bool showHighlight) {
    _fingerSrcPos = MapToScreenRect(srcPos);
    _fingerDstPos = MapToScreenRect(dstPos);
    // _fingerAlpha is left as it is, so a demonstration started over a visible finger fades in
    // from the present opacity instead of from zero.
    _fingerStage = eFtueFingerState::DRAG_APPEAR;
    if (_displayCard) _displayCard->GetGameObject().SetActive(withCard);
    SetShown(_rings, false);
    SetShown(_highlight, showHighlight);
}

void ScreenPopupFtue::InitFingerTap(engine::Vector2 srcPos, eFtueFingerDirection direction, bool showHighlight) {
    _fingerSrcPos = MapToScreenRect(srcPos);
    _fingerStage = eFtueFingerState::TAP_APPEAR;
    _fingerDirection = direction;
    if (_displayCard) _displayCard->GetGameObject().SetActive(false);
    SetShown(_rings, false);
    SetShown(_highlight, showHighlight);
}

// Phase and opacity stay untouched, so a tap can follow a moving target; TapMotion places the
// finger anew from this position on each frame it runs.
void ScreenPopupFtue::UpdateFingerTapPosition(engine::Vector2 srcPos) { _fingerSrcPos = MapToScreenRect(srcPos); }

void ScreenPopupFtue::InitFingerPoint(const std::vector<engine::Vector2>& srcPos, eFtueFingerDirection direction,
                                      float pointTime, bool withRings, bool showHighlight) {
    UpdateFingerPointPosition(srcPos);
    _fingerStage = eFtueFingerState::POINT_APPEAR;
    _fingerPointIndex = 0;
    _fingerPointTime = 0;
    _fingerPointMaxTime = pointTime;
    _fingerDirection = direction;
    if (_displayCard) _displayCard->GetGameObject().SetActive(false);
    SetShown(_rings, withRings);
    SetShown(_highlight, showHighlight);
}

// Replaces the list without resetting the index or the timer, so the pointing carries on in step.
// The new list may be shorter than the index, which PointMotion allows for by clamping.
void ScreenPopupFtue::UpdateFingerPointPosition(const std::vector<engine::Vector2>& srcPos) {
    _fingerPointSrcPos.clear();
    if (!_rectScreen) return;
    for (const engine::Vector2& point : srcPos) _fingerPointSrcPos.push_back(MapToScreenRect(point));
}

void ScreenPopupFtue::DismissFinger() {
    switch (_fingerStage) {
        case eFtueFingerState::POINT_APPEAR:
        case eFtueFingerState::POINT_POINT: _fingerStage = eFtueFingerState::POINT_DISAPPEAR; break;
        case eFtueFingerState::TAP_APPEAR:
        case eFtueFingerState::TAP_TAP: _fingerStage = eFtueFingerState::TAP_DISAPPEAR; break;
        // Drags, and fades already under way, are cut off at once; the next IDLE frame clears the
        // card's alpha and the image offset.
        default:
            _fingerStage = eFtueFingerState::IDLE;
            _fingerAlpha = 0;
            break;
    }
}

// Sets the face alone. InitFingerDrag decides whether the card is active, and the drag phases set
// its opacity.
void ScreenPopupFtue::InitCard(GameDefines::eValue value, GameDefines::eSuit suit) {
    if (_displayCard) _displayCard->SetCardFace(value, suit);
}

// ---- Per frame -------------------------------------------------------------------------------------------

void ScreenPopupFtue::UpdateFinger() {
    if (!_rectFinger || !_imgFinger) return;
    const float deltaTime = engine::Time::DeltaTime();
    const bool dragging = ScreenGame::_pDraggedCard() != nullptr;
    // Once the player's own drag has fully hidden the finger, the demonstration is held at its
    // start, so it begins from the source again when the card is released. The exact comparison
    // works because the clamp below yields precisely 0.
    if (IsDragPhase(_fingerStage) && _fingerDragAlpha == 0.0f && dragging) _fingerStage = eFtueFingerState::DRAG_APPEAR;

    bool pressed = false;
    UpdateFingerPhase(deltaTime, pressed);

    _imgFinger->SetSprite(pressed ? _sprFingerDown : _sprFingerUp);
    if (ScreenGame::_pInstance() != nullptr) {
        // A full fade takes an eighth of a second: at a deltaTime of 0.025 the step is 0.2, so
        // five frames go from 1 to 0. With no game screen the value stays as it was.
        const float step = 8.0f * deltaTime * (dragging ? -1.0f : 1.0f);
        _fingerDragAlpha = std::clamp(_fingerDragAlpha + step, 0.0f, 1.0f);
    }
    if (_fadeFinger) _fadeFinger->SetAlpha(_fingerDragAlpha * _fingerAlpha);
    if (_fadeCard) _fadeCard->SetAlpha(_cardAlpha);
}

void ScreenPopupFtue::UpdateFingerPhase(float deltaTime, bool& pressed) {
    switch (_fingerStage) {
        case eFtueFingerState::IDLE:
            _fingerAlpha = 0;
            _cardAlpha = 0;
            if (_rectFingerImage) {
                _rectFingerImage->SetAnchoredPosition(engine::Vector2::ZERO);
                _rectFingerImage->SetLocalEulerAngles(engine::Vector3::ZERO);
            }
            break;
        case eFtueFingerState::DRAG_APPEAR:
            PlaceFinger(_fingerSrcPos);
            FadeIn(deltaTime, eFtueFingerState::DRAG_FINGERDOWN);
            break;
        case eFtueFingerState::DRAG_FINGERDOWN:
            pressed = true;
            _fingerCounter += deltaTime;
            // FadeIn zeroed the counter on entering this phase, so the finger rests pressed on the
            // source for just over 0.3 seconds before moving.
            if (_fingerCounter > 0.3f) {
                _fingerCounter = 0;
                _fingerDragTime = 0;
                _fingerStage = eFtueFingerState::DRAG_MOVE;
            }
            break;
        case eFtueFingerState::DRAG_MOVE: {
            // The card reaches its half opacity after 0.125 seconds of movement. FadeOut does not
            // touch it; the next DRAG_APPEAR or IDLE frame sets it back to 0.
            _cardAlpha = std::min(_cardAlpha + 4.0f * deltaTime, 0.5f);
            pressed = true;
            _fingerDragTime = std::min(_fingerDragTime + deltaTime, 1.0f);
            // The curve turns elapsed time into a share of the path, clamped so the finger cannot
            // overshoot either end. With k at 0.25, a drag from (0, 0) to (200, 100) stands at
            // (50, 25).
            const float k = std::clamp(_animCurveFingerDrag.Evaluate(_fingerDragTime), 0.0f, 1.0f);
            PlaceFinger(_fingerSrcPos + (_fingerDstPos - _fingerSrcPos) * k);
            if (_fingerDragTime == 1.0f) _fingerStage = eFtueFingerState::DRAG_FINGERUP;
            break;
        }
        case eFtueFingerState::DRAG_FINGERUP:
            // Pressed stays false here, so the raised sprite is shown over the destination for a
            // moment before the fade.
            _fingerCounter += deltaTime;
            if (_fingerCounter > 0.2f) {
                _fingerCounter = 0;
                _fingerStage = eFtueFingerState::DRAG_DISAPPEAR;
            }
            break;
        case eFtueFingerState::DRAG_DISAPPEAR: FadeOut(deltaTime, eFtueFingerState::DRAG_APPEAR); break;
        case eFtueFingerState::TAP_APPEAR:
            TapMotion(pressed);
            FadeIn(deltaTime, eFtueFingerState::TAP_TAP);
            break;
        case eFtueFingerState::TAP_TAP: TapMotion(pressed); break;
        case eFtueFingerState::TAP_DISAPPEAR:
            TapMotion(pressed);
            FadeOut(deltaTime, eFtueFingerState::IDLE);
            break;
        case eFtueFingerState::POINT_APPEAR:
            PointMotion();
            FadeIn(deltaTime, eFtueFingerState::POINT_POINT);
            break;
        case eFtueFingerState::POINT_POINT:
            PointMotion();
            // A single point needs no stepping. With three points the index runs 0, 1, 2 and then
            // (2 + 1) % 3 = 0.
            if (_fingerPointSrcPos.size() >= 2) {
                _fingerPointTime += deltaTime;
                if (_fingerPointTime >= _fingerPointMaxTime) {
                    _fingerPointTime = 0;
                    _fingerPointIndex = (_fingerPointIndex + 1) % static_cast<int>(_fingerPointSrcPos.size());
                }
            }
            break;
        case eFtueFingerState::POINT_DISAPPEAR:
            PointMotion();
            FadeOut(deltaTime, eFtueFingerState::IDLE);
            break;
    }
}

// Takes half a second from zero. Clearing the counter on leaving gives DRAG_FINGERDOWN a fresh
// start, and std::min makes the comparison with 1 exact.
void ScreenPopupFtue::FadeIn(float deltaTime, eFtueFingerState next) {
    _cardAlpha = 0;
    _fingerAlpha = std::min(_fingerAlpha + 2.0f * deltaTime, 1.0f);
    if (_fingerAlpha == 1.0f) {
        _fingerStage = next;
        _fingerCounter = 0;
    }
}

// The phase passed as atZero decides what follows: DRAG_APPEAR makes the drag loop, IDLE ends a
// tap or point.
void ScreenPopupFtue::FadeOut(float deltaTime, eFtueFingerState atZero) {
    _fingerAlpha = std::max(_fingerAlpha - 2.0f * deltaTime, 0.0f);
    if (_fingerAlpha == 0.0f) _fingerStage = atZero;
}

// The pose comes from the time since start, not from a phase timer, so the motion runs on without
// a jump from appearing through tapping to disappearing.
void ScreenPopupFtue::TapMotion(bool& pressed) {
    const FingerMotion::Pose pose = FingerMotion::Tap(engine::Time::TimeSinceStart(), _fingerDirection);
    pressed = pose.pressed;
    PlaceFinger(_fingerSrcPos);
    OffsetFingerImage(pose);
}

void ScreenPopupFtue::PointMotion() {
    const FingerMotion::Pose pose = FingerMotion::Point(engine::Time::TimeSinceStart(), _fingerDirection);
    // With an empty list the finger keeps its last place while the image still moves.
    if (!_fingerPointSrcPos.empty()) {
        const auto index =
            static_cast<size_t>(std::clamp(_fingerPointIndex, 0, static_cast<int>(_fingerPointSrcPos.size()) - 1));
        PlaceFinger(_fingerPointSrcPos[index]);
    }
    OffsetFingerImage(pose);
}

// Needs _rectFinger to be set; UpdateFinger checks that before running a phase.
void ScreenPopupFtue::PlaceFinger(const engine::Vector3& position) { _rectFinger->SetLocalPosition(position); }

// Motion goes to the image's own rectangle, so it adds to the position PlaceFinger gave the finger
// instead of overwriting it.
void ScreenPopupFtue::OffsetFingerImage(const FingerMotion::Pose& pose) {
    if (!_rectFingerImage) return;
    _rectFingerImage->SetAnchoredPosition(pose.offset);
    _rectFingerImage->SetLocalEulerAngles({0, 0, pose.rotation});
}
