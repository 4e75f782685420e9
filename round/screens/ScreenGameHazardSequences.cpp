/*
 * Runs two timed hazards of the game screen: a swirl that deals the cards of the shown slots out
 * again at random, and an avalanche that pushes the cards of each slot on to the next one. Each
 * has a start method that sets its state and an update method that advances it by a frame while
 * its active flag is set. The swirl keeps its own clock, _swirlTime, whereas the avalanche follows
 * an animation clip and the onAvalanche handlers. Both collect cards with ShuffleInitialise, place
 * them, and call ShuffleEnd on the slots after the last card is placed.
 */
#include "round/cards/ControllerDeck.h"
#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/format/GlobalDefines.h"
#include "round/screens/ScreenGame.h"
#include "round/sound/OneShotSound.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Mathf;
using GameDefines::GlobalDefines;

namespace {

// The swirl's time runs from 0 to 4 at 2 per second; the fairy goes home at 1.5 and the cards are shuffled at
// 2.9. Its picture turns at -600 degrees per second and grows from 0.7 by 0.4 per unit of time.
constexpr float SWIRL_RATE = 2;
constexpr float SWIRL_END = 4;
constexpr float SWIRL_FAIRY_HOME = 1.5f;
constexpr float SWIRL_SHUFFLE = 2.9f;
constexpr float SWIRL_SPIN = -600;
constexpr float SWIRL_SCALE_BASE = 0.7f;
constexpr float SWIRL_SCALE_GROWTH = 0.4f;
// Spin is a card's speed around the swirl in radians per second, and turn is the picture's own
// rotation in degrees per second. Both use real seconds, not the swirl's doubled time.
constexpr float SWIRL_CARD_SPIN_MIN = 2;
constexpr float SWIRL_CARD_SPIN_MAX = 10;
constexpr float SWIRL_CARD_TURN_MIN = 100;
constexpr float SWIRL_CARD_TURN_MAX = 360;
constexpr float SWIRL_CARD_DISTANCE_MIN = 200;
constexpr float SWIRL_CARD_DISTANCE_MAX = 1200;
constexpr float FULL_TURN_DEGREES = 360;
// The avalanche's wobble: noise over time at 8 per second, up to 25 units each way.
constexpr float WOBBLE_NOISE_SPEED = 8;
constexpr float WOBBLE_RANGE = 50;
constexpr float WOBBLE_SECOND_ROW = 0.5f;

constexpr const char* ANIM_AVALANCHE_STAGE1 = "AvalancheStage1";
constexpr const char* ANIM_AVALANCHE_STAGE2 = "AvalancheStage2";

// Plays the clip from its start; false when the animation cannot play it.
bool PlayFromStart(engine::Animation* animation, const char* clip) {
    // The avalanche callers ignore the result; if the fall cannot play, UpdateAvalanche notices
    // that the clip is not running.
    if (animation == nullptr) return false;
    animation->Stop(clip);
    animation->Rewind(clip);
    return animation->Play(clip);
}

}  // namespace

// The fairy's swirl and shuffle.

void ScreenGame::InitialiseSwirlCards() {
    for (size_t i = 0; i < SWIRL_CARDS; ++i) {
        // Despite its name this is the card's place on its circle, in radians; the picture's own
        // rotation is _swirlCardAngle, in degrees.
        _swirlCardZRotation[i] = engine::Random::Range(0.0f, 2 * Mathf::PI);
        _swirlCardZRotationAdd[i] = engine::Random::Range(SWIRL_CARD_SPIN_MIN, SWIRL_CARD_SPIN_MAX);
        _swirlCardAngle[i] = engine::Random::Range(0.0f, FULL_TURN_DEGREES);
        // The minus sign makes the pictures turn in the same direction as the swirl, whose
        // SWIRL_SPIN is negative too.
        _swirlCardAngleAdd[i] = -engine::Random::Range(SWIRL_CARD_TURN_MIN, SWIRL_CARD_TURN_MAX);
        _swirlCardDistance[i] = engine::Random::Range(SWIRL_CARD_DISTANCE_MIN, SWIRL_CARD_DISTANCE_MAX);
    }
}

void ScreenGame::SwirlStart() {
    _swirlActive = true;
    _swirlTime = 0;
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (slot) slot->SwirlStart();
    }
    PlayOneShotSound("GAME_SHUFFLESWOOSH");
}

void ScreenGame::UpdateSwirl() {
    if (_swirlActive) {
        // Repeated in each frame of the swirl, so a card picked up halfway through is let go
        // before the shuffle moves it.
        if (DisplayCard* dragged = _draggedCard.Get()) dragged->ForceEndDrag();
        _draggedCard = nullptr;
        const float deltaTime = engine::Time::DeltaTime();
        const float before = _swirlTime;
        // The old time is kept to detect the thresholds crossed in this frame. Capping at 4 lets
        // even a very long frame land exactly on the end, where the last branch below switches the
        // swirl off.
        const float time = std::min(before + SWIRL_RATE * deltaTime, SWIRL_END);
        _swirlTime = time;
        float swirlAlpha = 0;
        float cardAlpha = 0;
        if (time < 1) {
            swirlAlpha = time;
        } else if (time < 3) {
            swirlAlpha = 1;
            // Half a sine wave over times 1 to 3, tripled and cut off at 1: the cards appear
            // quickly, stay solid from about 1.22 to 2.78 and fade again. At time 2 the sine is 1,
            // so the value 3 is clamped to 1.
            cardAlpha = Mathf::Clamp01(3 * std::sin((time - 1) * 0.5f * Mathf::PI));
        } else if (time < SWIRL_END) {
            swirlAlpha = SWIRL_END - time;
        } else {
            // The rest of the block still runs in this final frame with both alphas at 0, and the
            // object is hidden after it.
            _swirlActive = false;
        }
        if (_imgSwirl) ExtensionMethods::SetAlpha(*_imgSwirl, swirlAlpha);
        if (_anchorSwirl) {
            // Adds this frame's turn to the current rotation, so no total angle is stored; a frame
            // of 0.02 seconds turns it by -12 degrees.
            _anchorSwirl->SetLocalRotation(engine::Quaternion::Euler(0, 0, SWIRL_SPIN * deltaTime) *
                                           _anchorSwirl->GetLocalRotation());
            const float scale = SWIRL_SCALE_GROWTH * time + SWIRL_SCALE_BASE;
            _anchorSwirl->SetLocalScale({scale, scale, 1});
        }
        // Testing both the old and the new time fires each event once per swirl, however the
        // frames fall. Stepping from 2.88 to 2.92 shuffles; the next frame starts at 2.92 and does
        // not. At 2.9 the swirl is still fully opaque and so covers the exchange.
        if (before < SWIRL_SHUFFLE && SWIRL_SHUFFLE <= time) ShuffleCards();
        if (before < SWIRL_FAIRY_HOME && SWIRL_FAIRY_HOME <= time) FairyNewPosition(0);
        for (size_t i = 0; i < SWIRL_CARDS && i < _imgSwirlCards.size(); ++i) {
            const float z = _swirlCardZRotation[i];
            _swirlCardZRotation[i] += _swirlCardZRotationAdd[i] * deltaTime;
            _swirlCardAngle[i] += _swirlCardAngleAdd[i] * deltaTime;
            engine::Image* card = _imgSwirlCards[i].Get();
            // The angles above have already advanced, so a missing picture does not disturb the
            // others.
            if (card == nullptr) continue;
            engine::Transform& transform = card->GetTransform();
            transform.SetLocalPosition({std::sin(z) * _swirlCardDistance[i], std::cos(z) * _swirlCardDistance[i], 0});
            transform.SetLocalRotation(engine::Quaternion::Euler(0, 0, _swirlCardAngle[i]));
            ExtensionMethods::SetAlpha(*card, cardAlpha);
        }
    }
    // Outside the block on purpose: it hides the object at the end of a swirl and keeps it hidden
    // while none is running.
    GlobalDefines::SetObjectActive(_swirlObject.Get(), _swirlActive);
}

void ScreenGame::ShuffleCards() {
    std::vector<HandHolder*> slots;
    // Slots beyond the round's number of hands take no part, neither giving cards nor receiving
    // them.
    const int shown = std::min(ControllerRound::_pNumberOfHands(), GetNumHandHolders());
    for (int index = 0; index < shown; ++index) {
        if (HandHolder* slot = GetHandHolder(index)) slots.push_back(slot);
    }
    if (slots.empty()) return;
    std::vector<DisplayCard*> cards;
    // All slots give up their cards into one list before any card is dealt, so the full set is
    // mixed and not just neighbouring hands.
    for (HandHolder* slot : slots) slot->ShuffleInitialise(cards);
    std::vector<HandHolder*> withRoom;
    for (DisplayCard* card : cards) {
        // A uniform choice among the slots with room, as a draw repeated while it hits a full slot would give;
        // the cards came from these slots, so there is always room.
        withRoom.clear();
        std::copy_if(slots.begin(), slots.end(), std::back_inserter(withRoom),
                     [](const HandHolder* slot) { return slot->_pCardCount() < HandHolder::MAX_CARDS; });
        // Falling back to all slots keeps the draw below from picking out of an empty list.
        const std::vector<HandHolder*>& choice = withRoom.empty() ? slots : withRoom;
        // Relies on the integer range leaving out its upper end: with 3 slots the index is 0, 1 or
        // 2.
        choice[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(choice.size())))]->ShuffleAddDisplayCard(
            card);
    }
    for (HandHolder* slot : slots) slot->ShuffleEnd();
}

// The avalanche.

void ScreenGame::AvalancheStartStage1() {
    _avalancheActive = true;
    // The stage number is one lower than in the method names: 0 here, 1 for the fall.
    _avalancheStage = 0;
    _avalancheCardsMoved = false;
    GlobalDefines::SetObjectActive(_avalancheObject.Get(), true);
    PlayFromStart(_animAvalanche.Get(), ANIM_AVALANCHE_STAGE1);
    PlayOneShotSound("GAME_AVALANCHE1");
}

void ScreenGame::AvalancheStartStage2() {
    // Does not set _avalancheActive, so stage 1 must have been started first; otherwise
    // UpdateAvalanche returns without running the fall.
    _avalancheStage = 1;
    _avalancheCardsMoved = false;
    GlobalDefines::SetObjectActive(_avalancheObject.Get(), true);
    PlayFromStart(_animAvalanche.Get(), ANIM_AVALANCHE_STAGE2);
    PlayOneShotSound("GAME_AVALANCHE2");
}

void ScreenGame::UpdateAvalanche() {
    if (!_avalancheActive) return;
    if (_avalancheStage == 1) {
        if (DisplayCard* dragged = _draggedCard.Get()) dragged->ForceEndDrag();
        _draggedCard = nullptr;
        // The fall ends through its animation's events; a fall whose animation stopped without them (or could
        // not play) ends here, so that the belt does not stay frozen.
        const engine::Animation* animation = _animAvalanche.Get();
        if (animation == nullptr || !animation->IsPlaying(ANIM_AVALANCHE_STAGE2)) {
            engine::Log::Warning("ScreenGame - The avalanche's fall ended without its animation events; it ends now");
            // The flag prevents a second move when the animation stopped after its move event but
            // before its end event; the cards would otherwise slide two slots.
            if (!_avalancheCardsMoved) onAvalancheMoveCards();
            onAvalancheEnd();
            onAvalancheDisable();
            return;
        }
    }
    if (_anchorAvalancheWobble) {
        const auto time = static_cast<float>(engine::Time::TimeSinceStart());
        // Subtracting 0.5 centres the noise on zero: a value of 0.7 gives an offset of 10 units.
        // The second read uses another row so that x and y do not move together.
        const float p = engine::PerlinNoise(0, WOBBLE_NOISE_SPEED * time);
        const float q = engine::PerlinNoise(WOBBLE_SECOND_ROW, WOBBLE_NOISE_SPEED * time);
        _anchorAvalancheWobble->SetLocalPosition({(p - 0.5f) * WOBBLE_RANGE, (q - 0.5f) * WOBBLE_RANGE, 0});
    }
}

void ScreenGame::AvalancheMoveCards() {
    if (_handHolders.empty()) return;
    // Works from the last slot up, so the slot below has already given up its own cards. With
    // slots 0, 1 and 2, the cards of 2 leave, those of 1 go to 2 and those of 0 go to 1. The other
    // direction would carry the cards of slot 0 all the way down.
    for (size_t i = _handHolders.size(); i-- > 0;) {
        HandHolder* slot = _handHolders[i].Get();
        if (slot == nullptr) continue;
        std::vector<DisplayCard*> cards;
        slot->ShuffleInitialise(cards);
        // Null for the last slot, and also when the next reference is empty; in both cases the
        // cards leave the game area.
        HandHolder* below = i + 1 < _handHolders.size() ? _handHolders[i + 1].Get() : nullptr;
        for (DisplayCard* card : cards) {
            if (below != nullptr) {
                below->AvalancheAddDisplayCard(card);
                continue;
            }
            // Off the end of the slots: the card is destroyed and goes back to the used pile.
            if (ControllerDeck* deck = ControllerDeck::_pInstance(); deck != nullptr && card->_card) {
                deck->ReturnUsedCard(card->_card, card->_wasJoker);
            }
            card->ExplodeCard(true);
        }
    }
    // Waits until all cards have moved, because a slot is emptied in one pass of the loop and
    // refilled in the next.
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (slot) slot->ShuffleEnd();
    }
}

void ScreenGame::onAvalancheMoveCards() {
    _avalancheCardsMoved = true;
    AvalancheMoveCards();
}

// Only lets the update stop; the picture stays until onAvalancheDisable hides it.
void ScreenGame::onAvalancheEnd() { _avalancheActive = false; }

void ScreenGame::onAvalancheDisable() { GlobalDefines::SetObjectActive(_avalancheObject.Get(), false); }
