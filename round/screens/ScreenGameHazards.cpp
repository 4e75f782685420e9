/*
 * Connects the game screen to its other hazards: it resets them for a round, lists the cards that
 * a hazard may pick, and passes calls on to the UFO and the fairy. The volcano's eruption is a
 * small state that VolcanoErupt sets and UpdateFire advances frame by frame. A released card
 * becomes a child of a new bubble, positioned by converting the card's world position to the
 * screen and then into the bubble container. InitialiseBubbles relies on that parenting when it
 * rescues cards before destroying old bubbles.
 */
#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/format/GlobalDefines.h"
#include "round/hazards/Bubble.h"
#include "round/hazards/Fairy.h"
#include "round/hazards/UFO.h"
#include "round/screens/ScreenGame.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <optional>

using GameDefines::eCardCanvasOrder;
using GameDefines::GlobalDefines;

namespace {

// The volcano's fireball starts at 3500 units per frame second and slows by 40 per second; its glow fades at
// 4 per second while it grows from half size at 2 per second.
constexpr float VOLCANO_START_SPEED = 3500;
constexpr float VOLCANO_SLOWDOWN = 40;
constexpr float VOLCANO_GLOW_START_SCALE = 0.5f;
constexpr float VOLCANO_GLOW_FADE = 4;
constexpr float VOLCANO_GLOW_GROWTH = 2;
// Bubble particles: spread around the card, speed, gravity, life time and scale ranges.
constexpr float BUBBLE_SPREAD = 100;
// These bound a factor that is multiplied by a random point in the unit circle, so a particle can
// start slower than 200.
constexpr float BUBBLE_SPEED_MIN = 200;
constexpr float BUBBLE_SPEED_MAX = 400;
constexpr float BUBBLE_GRAVITY_MIN = 200;
constexpr float BUBBLE_GRAVITY_MAX = 800;
constexpr float BUBBLE_LIFE_MIN = 2;
constexpr float BUBBLE_LIFE_MAX = 4;
constexpr float BUBBLE_SCALE_MIN = 0.25f;
constexpr float BUBBLE_SCALE_MAX = 1;
constexpr int RELEASE_EFFECT_COUNT = 5;

engine::Vector2 ScreenPointOfCard(const DisplayCard& displayCard, const engine::Camera* camera) {
    // Without a camera the point is the screen's origin, so callers get a usable value and need no
    // check of their own.
    if (camera == nullptr) return engine::Vector2::ZERO;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, displayCard.GetTransform().GetPosition());
}

}  // namespace

// Null when the object is unset or lacks the component. The forwarding methods below test for
// this, so a screen without a UFO or a fairy simply ignores their calls.
UFO* ScreenGame::Ufo() const { return _ufoObject ? _ufoObject->GetComponent<UFO>() : nullptr; }

Fairy* ScreenGame::FairyActor() const { return _fairyObject ? _fairyObject->GetComponent<Fairy>() : nullptr; }

void ScreenGame::InitialiseHazards() {
    // The objects are switched on or off before their actors are initialised, and an actor the
    // round does not use is not initialised at all.
    GlobalDefines::SetObjectActive(_ufoObject.Get(), ControllerRound::_pHasUfo());
    GlobalDefines::SetObjectActive(_fairyObject.Get(), ControllerRound::_pHasShuffle());
    if (UFO* ufo = Ufo(); ufo != nullptr && ControllerRound::_pHasUfo()) ufo->Initialise();
    if (Fairy* fairy = FairyActor(); fairy != nullptr && ControllerRound::_pHasShuffle()) fairy->Initialise();
    GlobalDefines::SetObjectActive(_volcanoObject.Get(), false);
    GlobalDefines::SetObjectActive(_swirlObject.Get(), false);
    GlobalDefines::SetObjectActive(_avalancheObject.Get(), false);
    // Clears what an interrupted earlier round may have left, so that the update methods do not
    // carry on with an old eruption, swirl or avalanche.
    _volcanoErupt = false;
    _swirlActive = false;
    _swirlTime = 0;
    _avalancheActive = false;
    _avalancheStage = 0;
}

// Candidate cards, over every slot object in slot order and each slot's cards in order.

std::vector<DisplayCard*> ScreenGame::GetAllPotentialVineableCards() {
    std::vector<DisplayCard*> cards;
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (!slot) continue;
        // The slot's list of unused cards is rebuilt for the last dropped card right before it is
        // read; without this call the loop would see the list from an earlier request.
        slot->UpdateUnusedCardListForVines(_lastDroppedCard);
        for (const std::shared_ptr<HandHolder::HandCard>& entry : slot->_pHandCardsUnused()) {
            if (entry->displayCard) cards.push_back(entry->displayCard.Get());
        }
    }
    return cards;
}

// The shared filter behind the UFO, bubble and fire lists. A null predicate excludes just the last
// dropped card; the others also skip cards that already have the effect. The parameter is a plain
// function pointer, so a lambda passed here cannot capture anything.
std::vector<DisplayCard*> ScreenGame::SlotCardsExceptLastDrop(bool (*excluded)(const DisplayCard&)) const {
    std::vector<DisplayCard*> cards;
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (!slot || slot->_pHandCards() == nullptr) continue;
        for (const std::shared_ptr<HandHolder::HandCard>& entry : *slot->_pHandCards()) {
            DisplayCard* card = entry->displayCard.Get();
            // Compares the shared pointers, so it is the very entry that was dropped last which is
            // skipped, not another card of equal value.
            if (card == nullptr || entry == _lastDroppedCard || (excluded != nullptr && excluded(*card))) continue;
            cards.push_back(card);
        }
    }
    return cards;
}

std::vector<DisplayCard*> ScreenGame::GetAllPotentialUfoZappableCards() { return SlotCardsExceptLastDrop(nullptr); }

std::vector<DisplayCard*> ScreenGame::GetAllPotentialBubbleCards() {
    return SlotCardsExceptLastDrop([](const DisplayCard& card) { return card._hasBubble; });
}

std::vector<DisplayCard*> ScreenGame::GetAllPotentialFireCards() {
    return SlotCardsExceptLastDrop([](const DisplayCard& card) { return card._hasFire; });
}

// The UFO and the fairy.

void ScreenGame::UFONewPosition() {
    if (UFO* ufo = Ufo()) ufo->SetNewRandomPosition();
}

DisplayCard* ScreenGame::UFOGetSelectedCard() {
    const UFO* ufo = Ufo();
    return ufo != nullptr ? ufo->_pCard() : nullptr;
}

void ScreenGame::UFOSetSelectedCard(DisplayCard* card) {
    if (UFO* ufo = Ufo()) ufo->_pCard(card);
}

void ScreenGame::UFOSetFiring() {
    if (UFO* ufo = Ufo()) ufo->SetFiring();
}

bool ScreenGame::UFOIsFiring() const {
    const UFO* ufo = Ufo();
    return ufo != nullptr && ufo->IsFiring();
}

void ScreenGame::FairyNewPosition(int index) {
    Fairy* fairy = FairyActor();
    if (fairy == nullptr) return;
    // An index of -1 asks for a random place; other values are passed on as they are, such as the
    // 0 with which the swirl sends the fairy home.
    if (index == -1) {
        fairy->SetNewRandomPosition();
    } else {
        fairy->SetNewPosition(index);
    }
}

void ScreenGame::FairyShowPrecastVFX(bool show) {
    if (Fairy* fairy = FairyActor()) fairy->ShowPrecastVFX(show);
}

void ScreenGame::FairyMagicBlastVFX() {
    if (Fairy* fairy = FairyActor()) fairy->MagicBlastVFX();
}

// The volcano and the fire.

void ScreenGame::VolcanoErupt() {
    _volcanoErupt = true;
    _volcanoPosition = 0;
    // Velocity is a distance per frame, fixed by the length of the frame in which the eruption
    // starts. At a steady 0.02 seconds it is 70 units, loses 0.8 in each frame and reaches 0 after
    // 88 frames.
    _volcanoVelocity = engine::Time::DeltaTime() * VOLCANO_START_SPEED;
    _volcanoGlowScale = VOLCANO_GLOW_START_SCALE;
    _volcanoGlowAlpha = 1;
}

void ScreenGame::UpdateFire() {
    // In a round without fire nothing below runs, so an eruption started there would not be shown
    // or advanced.
    if (!ControllerRound::_pHasFire()) return;
    // Searches all slots in each call and stops at the first burning card, so the loop sound
    // follows the cards' own flags and no separate count has to be kept.
    const bool burning = std::any_of(_handHolders.begin(), _handHolders.end(), [](const engine::Ref<HandHolder>& slot) {
        if (!slot || slot->_pHandCards() == nullptr) return false;
        const HandHolder::HandCardList& entries = *slot->_pHandCards();
        return std::any_of(entries.begin(), entries.end(), [](const std::shared_ptr<HandHolder::HandCard>& entry) {
            return entry->displayCard && entry->displayCard->_hasFire;
        });
    });
    if (burning) {
        StartLoop(_sfxFire, "GAME_FIRE_LOOP");
    } else {
        StopLoop(_sfxFire);
    }

    if (!_volcanoErupt) {
        GlobalDefines::SetObjectActive(_volcanoObject.Get(), false);
        return;
    }
    const float deltaTime = engine::Time::DeltaTime();
    GlobalDefines::SetObjectActive(_volcanoObject.Get(), true);
    // Placed before the position is advanced, so the first frame shows the fireball at its
    // starting point of 0.
    if (_volcanoFireball) _volcanoFireball->GetTransform().SetLocalPosition({0, _volcanoPosition, 0});
    // The fireball climbs by its velocity once a frame, so it rises less far at a higher frame rate.
    _volcanoPosition += _volcanoVelocity;
    _volcanoVelocity = std::max(_volcanoVelocity - VOLCANO_SLOWDOWN * deltaTime, 0.0f);
    // The exact comparison works because the line above clamps at 0.0. The object is still active
    // in this frame; the next call hides it through the branch above.
    if (_volcanoVelocity == 0) _volcanoErupt = false;
    // Both glow values finish together after a quarter of a second: alpha falls from 1 to 0 at 4
    // per second while scale grows from 0.5 to 1 at 2 per second.
    _volcanoGlowAlpha = std::max(_volcanoGlowAlpha - VOLCANO_GLOW_FADE * deltaTime, 0.0f);
    _volcanoGlowScale = std::min(_volcanoGlowScale + VOLCANO_GLOW_GROWTH * deltaTime, 1.0f);
    if (_imgVolcanoGlow) ExtensionMethods::SetAlpha(*_imgVolcanoGlow, _volcanoGlowAlpha);
    if (_anchorVolcanoGlow) _anchorVolcanoGlow->SetLocalScale({_volcanoGlowScale, _volcanoGlowScale, 1});
}

// Bubbles.

void ScreenGame::InitialiseBubbles() {
    if (!_bubbleContainer) return;
    for (engine::GameObject* bubble : _bubbleContainer->GetGameObject().GetChildren()) {
        // A card still rising in a bubble goes back to the pool rather than down with the bubble.
        ReturnCardsUnder(&bubble->GetTransform());
        engine::Destroy(bubble);
    }
}

void ScreenGame::ReleaseBubble(DisplayCard* displayCard) {
    if (displayCard == nullptr) return;
    const ScreenLayerEffects* effects = ScreenLayerEffects::_pInstance();
    // Two cameras are involved: the effects layer's camera gives the card's screen point, and this
    // screen's own camera turns that point into a position inside the container.
    const engine::Vector2 point = ScreenPointOfCard(*displayCard, effects != nullptr ? effects->_pUiCamera() : nullptr);
    // The cast also yields null for an unset container, so the one test below covers both a
    // missing container and one of the wrong kind.
    const auto* container = dynamic_cast<const engine::RectTransform*>(_bubbleContainer.Get());
    const std::optional<engine::Vector2> local =
        container != nullptr && _bubbleTemplate
            ? engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, point, _pUiCamera())
            : std::nullopt;
    if (!local) {
        // The slot has already let go of the card: without a bubble to carry it, it floats away at once, so
        // that no slot keeps a card it does not count.
        engine::Log::Warning("ScreenGame - No bubble can carry the released card; it floats away");
        Bubble::FloatAway(*displayCard);
        return;
    }
    engine::GameObject& object = engine::Instantiate(*_bubbleTemplate, &_bubbleContainer->GetGameObject());
    object.SetActive(true);
    if (Bubble* bubble = object.GetComponent<Bubble>()) bubble->Initialise(*local);
    // The card keeps its local values under the new parent and is then centred. The desired
    // position is zeroed as well, so that the card's own movement does not pull it back towards
    // its old place.
    displayCard->GetGameObject().SetParent(&object, false);
    displayCard->GetTransform().SetLocalPosition(engine::Vector3::ZERO);
    displayCard->SetDesiredPosition(engine::Vector3::ZERO, true);
    displayCard->_canvasOrder = static_cast<int>(eCardCanvasOrder::BUBBLE);
    // Comes last because the particles start from the card's position, which is right only once
    // the card sits in the bubble.
    CreateBubbleEffects(displayCard, RELEASE_EFFECT_COUNT);
}

void ScreenGame::CreateBubbleEffects(DisplayCard* displayCard, int count) {
    if (ScreenLayerEffects::_pInstance() == nullptr) return;
    // Without a card the particles spread around the screen's origin.
    const engine::Vector2 origin =
        displayCard != nullptr ? ScreenPointOfCard(*displayCard, _pUiCamera()) : engine::Vector2::ZERO;
    for (int i = 0; i < count; ++i) {
        // A point in the unit circle times 100 scatters the particles over a disc around the
        // origin point, not just along its edge.
        const engine::Vector2 position = origin + engine::Random::InsideUnitCircle() * BUBBLE_SPREAD;
        // Direction and speed both come from the circle point: one lying 0.5 from the centre with
        // a factor of 300 gives a speed of 150.
        const engine::Vector2 velocity =
            engine::Random::InsideUnitCircle() * engine::Random::Range(BUBBLE_SPEED_MIN, BUBBLE_SPEED_MAX);
        const float gravity = engine::Random::Range(BUBBLE_GRAVITY_MIN, BUBBLE_GRAVITY_MAX);
        const float time = engine::Random::Range(BUBBLE_LIFE_MIN, BUBBLE_LIFE_MAX);
        const float scale = engine::Random::Range(BUBBLE_SCALE_MIN, BUBBLE_SCALE_MAX);
        ScreenLayerEffects::AddBubble(position, velocity, gravity, time, scale);
    }
}

// Gives a slot's centre height in the bubble container's coordinates, the same space in which
// ReleaseBubble positions a new bubble, so the two can be compared directly. The result is 0 when
// the slot, container or camera is missing or the conversion fails.
float ScreenGame::GetHandHolderBubbleYPos(int index) const {
    const HandHolder* slot = GetHandHolder(index);
    const auto* container = dynamic_cast<const engine::RectTransform*>(_bubbleContainer.Get());
    if (slot == nullptr || container == nullptr || _pUiCamera() == nullptr) return 0;
    const engine::Vector2 point =
        engine::RectTransformUtility::WorldToScreenPoint(_pUiCamera(), slot->GetCentrePosition());
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, point, _pUiCamera());
    return local ? local->y : 0;
}
