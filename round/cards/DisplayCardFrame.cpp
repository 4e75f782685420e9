/*
 * Draws the card from its state once a frame. OnFrame hands the frame time to UpdateCard, which
 * runs the steps in a fixed order: scale and flip, ice, badges, face and back, hazard overlays,
 * then drag recovery, travel and draw order. The steps share the card's fields and pass almost
 * nothing to one another, so their order decides whether a change shows in this frame or the next.
 * Timed values are eased by frame time. Pictures, face side and draw order are written to the
 * engine only when they differ from the last value recorded here.
 */
#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/format/GlobalDefines.h"
#include "round/screens/ScreenGame.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using engine::Mathf;
using GameDefines::eBoost;
using GameDefines::eCardCanvasOrder;
using GameDefines::eValue;
using GameDefines::eZone;
using GameDefines::GlobalDefines;

namespace {

// Rates per second of frame time.
constexpr float SCALE_SPEED = 6;
// Degrees per second: a full flip of 180 takes a quarter of a second.
constexpr float FLIP_SPEED = 720;
constexpr float ICE_SPEED = 5;
constexpr float ICON_POP_SPEED = 2;
constexpr float BUBBLE_POP_SPEED = 3;
constexpr float FIRE_FRAMES_PER_SECOND = 12;
constexpr float FIRE_TWIRL_SPEED = -500;
// An amplitude, not a rate: the twirl's size swings between 0.7 and 1.3.
constexpr float FIRE_TWIRL_PULSE = 0.3f;
constexpr float TRAVEL_SPEED = 6000;
constexpr float SWIRL_TRAVEL_SPEED = 3000;
// Multiplies the swirl time in seconds, so travel reaches full swirl speed after two thirds of a
// second.
constexpr float SWIRL_TRAVEL_RAMP = 1.5f;
constexpr float AVALANCHE_TRAVEL_SPEED = 1500;
// A card at most this far (squared) from its target is there.
constexpr float AT_TARGET_SQR = 1e-10f;
// The bomb wobbles by up to 0.3 of its size, faster as it runs out.
constexpr float WOBBLE_SIZE = 0.3f;
constexpr float WOBBLE_SPEED_LAST_MOVE = 8;
constexpr float WOBBLE_SPEED_TWO_MOVES = 4;
constexpr float FACE_DOWN_ANGLE = 180;
constexpr float EDGE_ANGLE = 90;
// The blocker pictures run from 1 (one hit left) up to 5 (full life).
constexpr float BLOCKER_PICTURE_STEPS = 4;
// Five growth stages of a vine.
constexpr float VINE_STAGES = 4;
constexpr int EVENT_BACK = static_cast<int>(eZone::EVENT);

// Gives null for a missing table or an index outside it, so callers can pass a computed index
// unchecked and decide themselves what a missing picture means.
template <class T>
const T* Entry(const std::vector<T>* table, long index) {
    if (table == nullptr || index < 0 || static_cast<size_t>(index) >= table->size()) return nullptr;
    return &(*table)[static_cast<size_t>(index)];
}

// Returns the target itself once it is within reach, so an arriving card lands exactly on it and
// doesn't overshoot. The zero-distance test also keeps the division below from dividing by zero.
engine::Vector2 MoveTowards(engine::Vector2 current, engine::Vector2 target, float maxDistance) {
    const engine::Vector2 delta = target - current;
    const float distanceSqr = delta.SqrMagnitude();
    if (distanceSqr == 0 || (maxDistance >= 0 && distanceSqr <= maxDistance * maxDistance)) return target;
    return current + delta * (maxDistance / std::sqrt(distanceSqr));
}

void ScaleUniform(engine::GameObject* object, float x, float y, float z) {
    if (object != nullptr) object->GetTransform().SetLocalScale({x, y, z});
}

}  // namespace

void DisplayCard::OnFrame() { UpdateCard(engine::Time::DeltaTime()); }

// The steps read and write the same fields, so moving one changes what the later ones see.
// UpdateLostDrag must precede UpdateDrawOrder, for instance, or a drag that has just been lost
// would keep the dragging order for one more frame.
void DisplayCard::UpdateCard(float deltaTime) {
    UpdateScaleAndFlip(deltaTime);
    UpdateIce(deltaTime);
    UpdateBombIcons(_bombIconFront.Get());
    // The wobble is worked out first, as the argument, and added to the icon scale of the same
    // frame.
    UpdateIconScale(deltaTime, UpdateBombWobble(deltaTime));
    UpdateFace();
    UpdateBack();
    UpdateVine(deltaTime);
    UpdateBubble(deltaTime);
    UpdateFire(deltaTime);
    UpdateLostDrag();
    UpdateTravel(deltaTime);
    UpdateDrawOrder();
    // Stops at exactly zero.
    _moveDelay = std::max(_moveDelay - deltaTime, 0.0f);
}

void DisplayCard::UpdateScaleAndFlip(float deltaTime) {
    _scale = Mathf::MoveTowards(_scale, _desiredScale, SCALE_SPEED * deltaTime);
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({_scale, _scale, _scale});
    _yRot = Mathf::MoveTowards(_yRot, _showFront ? 0.0f : FACE_DOWN_ANGLE, FLIP_SPEED * deltaTime);
    transform.SetLocalRotation(_tiltTurn.For({0, 0, _zRot}));
    // UpdateTravel runs later in the frame, so the step it takes is drawn on the next frame.
    transform.SetLocalPosition({_dragPosition.x, _dragPosition.y, 0});
    if (_flipPivot) _flipPivot->SetLocalRotation(_flipTurn.For({0, _yRot, 0}));
    // The sides swap at 90 degrees, when the card is edge-on and the swap can't be seen.
    const bool faceSide = _yRot <= EDGE_ANGLE;
    // The set flag forces the first write, as the remembered side means nothing before then. Later
    // writes happen only on a change, so a group switched elsewhere stays that way until the card
    // next turns over.
    if (!_shownFaceSideSet || faceSide != _shownFaceSide) {
        GlobalDefines::SetObjectActive(_groupFront.Get(), faceSide);
        GlobalDefines::SetObjectActive(_groupBack.Get(), !faceSide);
        _shownFaceSide = faceSide;
        _shownFaceSideSet = true;
    }
}

void DisplayCard::UpdateIce(float deltaTime) {
    float target = 0;
    if (const ScreenGame* screen = ScreenGame::_pInstance()) {
        const bool frozen = screen->GetBoostActive(static_cast<int>(eBoost::FREEZE)) && _draggable && !_dragging;
        // A pending shatter holds the ice at full until its timer ends, even if the freeze boost
        // is already over or the card is no longer draggable.
        if (_shatter || frozen) target = 1;
    }
    _freezeValue = Mathf::MoveTowards(_freezeValue, target, ICE_SPEED * deltaTime);
    if (_imgFreeze) {
        ExtensionMethods::SetAlpha(*_imgFreeze, _freezeValue);
        GlobalDefines::SetObjectActive(&_imgFreeze->GetGameObject(), _freezeValue > 0);
    }
    if (!_shatter) return;
    _shatterTimer = std::max(_shatterTimer - deltaTime, 0.0f);
    // The flag drops only when the timer reaches zero. From the next frame the ice fades out in a
    // fifth of a second, unless the freeze still applies.
    if (_shatterTimer > 0) return;
    _shatter = false;
    if (engine::ParticleSystem* particles = _particlesIceShatter.Get()) {
        // Stopping and clearing first lets the burst start afresh when an earlier one is still
        // playing.
        particles->Stop();
        particles->Clear();
        particles->Play();
    }
}

// Runs twice a frame, for the front icon from UpdateCard and the back icon from UpdateBack. Both
// calls serve the one counter text, and the comparison spares it a needless rewrite.
void DisplayCard::UpdateBombIcons(engine::GameObject* icon) {
    const bool hasBomb = _hasBomb || _hasDynamite;
    if (hasBomb && _txtBombCounterFront) {
        const std::string counter = std::to_string(_counter);
        if (_txtBombCounterFront->GetText() != counter) _txtBombCounterFront->SetText(counter);
    }
    GlobalDefines::SetObjectActive(icon, hasBomb);
}

float DisplayCard::UpdateBombWobble(float deltaTime) {
    if (!_hasBomb && !_hasDynamite) return 0;
    // Other counts leave the rate as it was, which is zero on a new card, so a bomb with many
    // moves left stays still.
    if (_counter == 1) _bombWarningTimeAdd = WOBBLE_SPEED_LAST_MOVE;
    if (_counter == 2) _bombWarningTimeAdd = WOBBLE_SPEED_TWO_MOVES;
    // Wrapping at pi keeps the sine from going negative: the wobble only enlarges the icon, by 0
    // to 0.3. At rate 8 one swell lasts about 0.39 seconds.
    _bombWarningTime = Mathf::Repeat(_bombWarningTime + deltaTime * _bombWarningTimeAdd, Mathf::PI);
    return WOBBLE_SIZE * std::sin(_bombWarningTime);
}

void DisplayCard::UpdateIconScale(float deltaTime, float wobble) {
    _iconScaleTime = std::min(_iconScaleTime + ICON_POP_SPEED * deltaTime, 1.0f);
    // Without a curve the icons keep the scale they have, and the wobble isn't applied either.
    if (_animCurveIconScale.Length() == 0) return;
    const float scale = _animCurveIconScale.Evaluate(_iconScaleTime) + wobble;
    // The gem icons share this scale, so on a card with both a gem and a bomb the gem wobbles too.
    for (engine::GameObject* icon :
         {_bombIconBack.Get(), _bombIconFront.Get(), _gemIconBack.Get(), _gemIconFront.Get()}) {
        ScaleUniform(icon, scale, scale, 0);
    }
}

void DisplayCard::ShowSprite(engine::Image* image, std::optional<SpriteName>& shownName, const SpriteName& name) {
    // An unset name differs from every name, the empty one included, so the first call always
    // writes. With no image nothing is recorded. The record isn't checked against the image, so a
    // picture set by other code stays until the name changes.
    if (image == nullptr || shownName == name) return;
    shownName = name;
    image->SetSprite(name.empty() ? nullptr : engine::Sprite::Find(name));
}

void DisplayCard::UpdateFace() {
    // Without a card the last face stays as it was.
    if (!_card) return;
    const eValue value = _card->_pValue();
    const int suit = static_cast<int>(_card->_pSuit());
    if (value == eValue::BLOCKER) {
        const std::vector<SpriteName>* table = GameData::_pCardBlockerSprites();
        const int fullLife = ControllerRound::_pBlockerLife();
        // A round whose full blocker life is one hit or less shows the last-hit picture.
        long index = 1;
        if (fullLife > 1) {
            // Spreads the remaining hits over pictures 1 to 5. With a full life of 5 and 3 hits
            // left, 4 * 2 / 4 = 2 gives index 3. nearbyint settles halves by the current rounding
            // mode, to even by default: full life 9 with 2 left gives 0.5, hence 0 and index 1.
            index = 1 + std::lround(std::nearbyint(BLOCKER_PICTURE_STEPS * static_cast<float>(_blockerLife - 1) /
                                                   static_cast<float>(fullLife - 1)));
        }
        if (table != nullptr && !table->empty()) {
            // Keeps the index inside a table shorter than the pictures expected, where the last
            // entry is used instead.
            index = std::clamp(index, 0L, static_cast<long>(table->size()) - 1);
            ShowSprite(_imgCardWithSuit.Get(), _shownFace, (*table)[static_cast<size_t>(index)]);
        }
        if (_imgValue) GlobalDefines::SetObjectActive(&_imgValue->GetGameObject(), false);
    } else if (value == eValue::JOKER) {
        if (const SpriteName* joker = GameData::_pJokerSprite()) ShowSprite(_imgCardWithSuit.Get(), _shownFace, *joker);
        if (_imgValue) GlobalDefines::SetObjectActive(&_imgValue->GetGameObject(), false);
    } else {
        if (const SpriteName* face = Entry(GameData::_pCardSuitSprites(), suit)) {
            ShowSprite(_imgCardWithSuit.Get(), _shownFace, *face);
        }
        if (_imgValue) {
            GlobalDefines::SetObjectActive(&_imgValue->GetGameObject(), true);
            constexpr int VALUES_PER_SUIT = 15;
            // The table holds the suits one after another, 15 entries each: value 3 of suit 2 is
            // entry 3 + 15 * 2 = 33.
            if (const SpriteName* picture =
                    Entry(GameData::_pCardValueSprites(), static_cast<int>(value) + VALUES_PER_SUIT * suit)) {
                ShowSprite(_imgValue.Get(), _shownValue, *picture);
            }
        }
    }
}

void DisplayCard::UpdateBack() {
    const int index = ControllerRound::_pIsEvent() ? EVENT_BACK : ControllerRound::_pZone();
    const SpriteName* back = Entry(GameData::_pCardBackSprites(), index);
    static const SpriteName NO_PICTURE;
    // A missing back clears the picture, whereas a missing face entry leaves the old one in place.
    ShowSprite(_imgCardBack.Get(), _shownBack, back != nullptr ? *back : NO_PICTURE);
    UpdateBombIcons(_bombIconBack.Get());
}

void DisplayCard::UpdateVine(float deltaTime) {
    if (!_vineOverlay) return;
    // Depends on the displayed life, not on _hasVine, so a vine whose life drops to zero stays
    // visible while it shrinks away.
    GlobalDefines::SetObjectActive(_vineOverlay.Get(), _vineDisplayLife > 0);
    if (_imgCardWithSuit) {
        const engine::Color tint = _hasVine ? _colourVine : engine::Color::WHITE;
        if (_imgCardWithSuit->GetColor() != tint) _imgCardWithSuit->SetColor(tint);
    }
    const float maxLife = ControllerRound::_pVineMaxLife();
    const float growRate = ControllerRound::_pVineGrowRate();
    if (_hasVine) {
        _vineDelayRegen = std::max(_vineDelayRegen - deltaTime, 0.0f);
        // growRate is the seconds needed per unit of life: at 4, a vine gains 0.25 a second. The
        // test above zero also guards the division. Comparing the delay with 0 is exact because
        // max returns 0 itself.
        if (growRate > 0 && _vineDelayRegen == 0) _vineLife += deltaTime / growRate;
    }
    _vineLife = Mathf::Clamp(_vineLife, 0.0f, maxLife);
    // The displayed life chases the real one at twice the maximum per second, so even a full
    // change takes only half a second.
    _vineDisplayLife = Mathf::MoveTowards(_vineDisplayLife, _vineLife, 2 * maxLife * deltaTime);
    if (!_imgVine1 || !_imgVine2 || maxLife <= 0) return;
    // Cross-fades two neighbouring stages. With a maximum of 10 and a displayed life of 6, frame
    // is 2.4: stage 2 is drawn on the first image and stage 3 on the second at alpha 0.4. At full
    // life the second image's alpha is 0, so a missing next entry doesn't show.
    const float frame = _vineDisplayLife / maxLife * VINE_STAGES;
    const float whole = std::floor(frame);
    const long stage = static_cast<long>(whole);
    const int zone = ControllerRound::_pZone();
    const std::vector<SpriteName>* table = zone == static_cast<int>(eZone::SPACE) ? GameData::_pSpacePipesSprites()
                                           : zone == static_cast<int>(eZone::UNDERWATER) ? GameData::_pBarnacleSprites()
                                                                                         : GameData::_pVineSprites();
    if (const SpriteName* first = Entry(table, stage)) ShowSprite(_imgVine1.Get(), _shownVine1, *first);
    if (const SpriteName* second = Entry(table, stage + 1)) ShowSprite(_imgVine2.Get(), _shownVine2, *second);
    ExtensionMethods::SetAlpha(*_imgVine2, frame - whole);
}

void DisplayCard::UpdateBubble(float deltaTime) {
    if (!_bubbleOverlay) return;
    GlobalDefines::SetObjectActive(_bubbleOverlay.Get(), _hasBubble);
    if (_imgBubble) ExtensionMethods::SetAlpha(*_imgBubble, _bubbleScaleTime);
    if (_animCurveBubbleScale.Length() > 0) {
        const float scale = _animCurveBubbleScale.Evaluate(_bubbleScaleTime);
        ScaleUniform(_bubbleOverlay.Get(), scale, scale, scale);
    }
    // Advanced after drawing, so a time set to 0 is drawn at 0 first. It runs on without a bubble
    // too, and must be set back for the pop to play again.
    _bubbleScaleTime = std::min(_bubbleScaleTime + BUBBLE_POP_SPEED * deltaTime, 1.0f);
}

void DisplayCard::UpdateFire(float deltaTime) {
    if (!_fireOverlay) return;
    const bool burning = _fireLife > 0;
    GlobalDefines::SetObjectActive(_fireOverlay.Get(), burning);
    if (!burning) return;
    const std::vector<SpriteName>* frames = GameData::_pFireSprites();
    _fireAnim += FIRE_FRAMES_PER_SECOND * deltaTime;
    const auto frameCount = static_cast<float>(frames != nullptr ? frames->size() : 0);
    // Subtracting the count, rather than resetting to 0, keeps the fraction and so an even pace.
    if (frameCount > 0 && _fireAnim >= frameCount) _fireAnim -= frameCount;
    if (const SpriteName* frame = Entry(frames, static_cast<long>(_fireAnim))) {
        ShowSprite(_imgFire.Get(), _shownFire, *frame);
    }
    // The twirl warns that the fire spreads on the next move.
    GlobalDefines::SetObjectActive(_fireTwirl.Get(), _fireSpread == 1);
    if (_fireSpread != 1 || !_fireTwirl) return;
    engine::Transform& twirl = _fireTwirl->GetTransform();
    twirl.SetLocalRotation(engine::Quaternion::Euler(0, 0, FIRE_TWIRL_SPEED * deltaTime) * twirl.GetLocalRotation());
    const auto time = static_cast<float>(engine::Time::TimeSinceStart());
    // Here the 12 serves as radians per second, giving a pulse about every 0.52 seconds.
    const float pulse = 1 + FIRE_TWIRL_PULSE * std::sin(Mathf::Repeat(time * FIRE_FRAMES_PER_SECOND, 2 * Mathf::PI));
    twirl.SetLocalScale({pulse, pulse, 1});
}

void DisplayCard::UpdateLostDrag() {
    // Catches a card that stopped being draggable in mid-drag: OnEndDrag and ForceEndDrag both
    // skip EndDrag for such a card, so its hit-testing would stay off and the screen would still
    // hold it as dragged.
    if (_draggable || !_dragging || ScreenGame::_pDraggedCard() != this) return;
    _dragging = false;
    ScreenGame::_pDraggedCard(nullptr);
    EnableRaycast(true);
}

void DisplayCard::UpdateTravel(float deltaTime) {
    // During a drag the pointer sets the position, and easing would pull the card away from the
    // finger.
    if (_dragging && _draggable) return;
    float speed = TRAVEL_SPEED;
    if (ScreenGame::_pSwirlActive()) {
        const float time = ScreenGame::_pSwirlTime();
        // At 0.5 seconds the speed is 3000 * 0.75 = 2250. A swirl takes precedence over an
        // avalanche.
        speed = time < 1 ? SWIRL_TRAVEL_SPEED * std::min(SWIRL_TRAVEL_RAMP * time, 1.0f) : SWIRL_TRAVEL_SPEED;
    } else if (ScreenGame::_pAvalancheActive()) {
        speed = AVALANCHE_TRAVEL_SPEED;
    }
    _dragPosition = MoveTowards(_dragPosition, _desiredPosition, speed * deltaTime);
}

void DisplayCard::UpdateDrawOrder() {
    const bool atTarget = (_dragPosition - _desiredPosition).SqrMagnitude() < AT_TARGET_SQR;
    // In a swirl, or in avalanche stage 1, a card counts as at rest while it moves, so it keeps
    // its own order instead of rising to the dragging one.
    const bool atRest = !_dragging && ((ScreenGame::_pAvalancheActive() && ScreenGame::_pAvalancheStage() == 1) ||
                                       atTarget || ScreenGame::_pSwirlActive());
    const int order = atRest ? _canvasOrder : static_cast<int>(eCardCanvasOrder::DRAGGING);
    if (order == _shownCanvasOrder) return;
    _shownCanvasOrder = order;
    if (_canvasCard) _canvasCard->SetSortingOrder(order);
}
