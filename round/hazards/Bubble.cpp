/*
 * Moves a bubble that carries a card up the play screen until a hand slot catches the card or it
 * floats away at the top. Initialise must run first: it sets the start position and records the
 * active hand slots with their catch heights. OnFrame then drifts and raises the bubble, tries
 * TryCatch, falls back to FloatAway, and after either one calls Pop. From then on the bubble
 * stands still, plays its pop frames and destroys its own object. The rising sound runs from
 * Initialise until Pop or removal.
 */
#include "round/hazards/Bubble.h"

#include "round/cards/ControllerDeck.h"
#include "round/cards/ControllerDisplayCardPool.h"
#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/format/GlobalDefines.h"
#include "round/screens/ScreenGame.h"
#include "round/sound/OneShotSound.h"

#include "framework/sound/SoundFacade.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>

using BraskEngine::SoundFacade;
using GameDefines::eValue;

ENGINE_REGISTER_TYPE(Bubble)

namespace {

constexpr float PERLIN_X_RANGE = 100;
constexpr float DRIFT_RANGE = 150;
constexpr float DRIFT_NOISE_SPEED = 3;
constexpr int CATCH_EFFECT_COUNT = 5;
constexpr float POP_FRAMES_PER_SECOND = 10;
// Just under 7, so the frame index cut from it is at most 6. The end mark lies slightly lower so
// that the clamped value can reach it; at 10 frames per second that takes about 0.69 seconds.
constexpr float POP_ANIM_MAX = 6.99f;
constexpr float POP_ANIM_END = 6.9f;

}  // namespace

void Bubble::Describe(engine::TypeBuilder<Bubble>& type) {
    ENGINE_FIELD(type, _rectTrans);
    ENGINE_FIELD(type, _image);
    ENGINE_FIELD(type, _sprPopFrames);
}

void Bubble::Initialise(engine::Vector2 position) {
    _position = {position.x, position.y, 0};
    // A random column of the noise gives each bubble its own drift; _perlinY then moves along that
    // column as time passes.
    _perlinX = engine::Random::Range(0.0f, PERLIN_X_RANGE);
    _perlinY = 0;
    _pop = false;
    _timer = CATCH_DELAY;
    _anim = 0;
    if (_rectTrans) _rectTrans->SetLocalPosition(_position);
    _handHolders.clear();
    _handHoldersY.clear();
    if (const ScreenGame* screen = ScreenGame::_pInstance()) {
        for (int index = 0; index < screen->GetNumHandHolders(); ++index) {
            HandHolder* slot = screen->GetHandHolder(index);
            if (slot == nullptr || !slot->GetGameObject().IsActiveInHierarchy()) continue;
            // Slot and height are added together, so index i means the same slot in both lists;
            // TryCatch refuses to work if their sizes differ.
            _handHolders.emplace_back(slot);
            _handHoldersY.push_back(screen->GetHandHolderBubbleYPos(index));
        }
    }
    UpdateImage(false);
    if (SoundFacade::_pExists()) _audioSourceBubbleMove = SoundFacade::_pInstance()->PlayLoopingSFX("GAME_BUBBLE_MOVE");
}

void Bubble::UpdateImage(bool show) {
    engine::Image* image = _image.Get();
    if (image == nullptr || _sprPopFrames.empty()) return;
    // The image is made visible only for the pop; while the bubble rises, OnFrame passes false.
    GameDefines::GlobalDefines::SetObjectActive(&image->GetGameObject(), show);
    const int frame = static_cast<int>(_anim);
    if (frame >= 0 && static_cast<size_t>(frame) < _sprPopFrames.size()) {
        image->SetSprite(_sprPopFrames[static_cast<size_t>(frame)]);
    }
}

void Bubble::FloatAway(DisplayCard& displayCard) {
    ControllerRound::_pFloatCards(ControllerRound::_pFloatCards() + 1);
    const std::shared_ptr<Card> card = displayCard._card;
    if (card && (card->_pValue() == eValue::ACE || card->_pValue() == eValue::ACE_LOW)) {
        ControllerRound::_pFloatAces(ControllerRound::_pFloatAces() + 1);
    }
    // The card and the joker flag are taken out before PrePoolReturn and the return to the pool,
    // since the display object is given up there while the deck still needs both.
    const bool wasJoker = displayCard._wasJoker;
    displayCard.PrePoolReturn();
    ControllerDisplayCardPool::ReturnObjectToPool(displayCard.GetGameObject());
    if (ControllerDeck* deck = ControllerDeck::_pInstance(); deck != nullptr && card) {
        deck->ReturnUsedCard(card, wasJoker);
    }
}

void Bubble::OnFrame() {
    const float deltaTime = engine::Time::DeltaTime();
    // The height before this frame's rise. Together with the new _position.y it marks the stretch
    // covered in this frame, which TryCatch tests against the slot heights.
    const float y0 = _position.y;
    if (_rectTrans) {
        // Subtracting 0.5 centres the noise: values from 0 to 1 give a sideways drift from -75 to
        // 75 around _position.x, which itself stays unchanged.
        const float drift = (engine::PerlinNoise(_perlinX, _perlinY) - 0.5f) * DRIFT_RANGE;
        _rectTrans->SetLocalPosition({_position.x + drift, y0, 0});
    }
    if (!_pop) {
        _position.y += RISE_SPEED * deltaTime;
        _perlinY += DRIFT_NOISE_SPEED * deltaTime;
    }
    _timer = std::max(_timer - deltaTime, 0.0f);

    DisplayCard* displayCard = GetGameObject().GetComponentInChildren<DisplayCard>(true);
    if (!_pop) {
        // Catching is tried before the height limit, so a slot crossed in the same frame as
        // FLOAT_AWAY_Y still gets the card.
        if (displayCard != nullptr && TryCatch(*displayCard, y0)) {
            Pop();
        } else if (_position.y >= FLOAT_AWAY_Y) {
            if (displayCard != nullptr) FloatAway(*displayCard);
            Pop();
        }
    }
    // Tested again because Pop may just have been called; the pop animation then starts in this
    // same frame.
    if (!_pop) {
        UpdateImage(false);
        return;
    }
    _anim = std::clamp(_anim + POP_FRAMES_PER_SECOND * deltaTime, 0.0f, POP_ANIM_MAX);
    if (_anim >= POP_ANIM_END) engine::Destroy(&GetGameObject());
    UpdateImage(true);
}

// A bubble cleared away while it rises stops its rising sound.
void Bubble::OnRemove() { StopRisingSound(); }

void Bubble::StopRisingSound() {
    if (_audioSourceBubbleMove && SoundFacade::_pExists()) {
        SoundFacade::_pInstance()->StopLoopingAudioByAudioSource(_audioSourceBubbleMove);
    }
    // Clearing the source makes a second call do nothing, as happens when OnRemove follows Pop.
    _audioSourceBubbleMove = nullptr;
}

bool Bubble::TryCatch(DisplayCard& displayCard, float y0) {
    // No slot catches during the delay after Initialise, and a height passed in that time is not
    // tested again later.
    if (_handHolders.size() != _handHoldersY.size() || _timer > 0) return false;
    for (size_t i = 0; i < _handHolders.size(); ++i) {
        HandHolder* slot = _handHolders[i].Get();
        const float line = _handHoldersY[i];
        // The height must lie above y0 and at or below the new position: rising from 100 to 104
        // catches at 102 or 104 but not at 100. A fast frame therefore cannot skip a slot, and a
        // height on the boundary counts in one frame only. Full slots are passed over, so the card
        // may rise on to a higher one.
        if (slot == nullptr || line <= y0 || line > _position.y || slot->_pCardCount() >= HandHolder::MAX_CARDS) {
            continue;
        }
        slot->AddCard(&displayCard);
        if (ScreenGame* screen = ScreenGame::_pInstance())
            screen->CreateBubbleEffects(&displayCard, CATCH_EFFECT_COUNT);
        // The card now belongs to the slot; returning true makes OnFrame pop the bubble without
        // calling FloatAway.
        displayCard._hasBubble = false;
        return true;
    }
    return false;
}

void Bubble::Pop() {
    // The rising loop stops before the pop sound starts, and _pop keeps OnFrame from catching or
    // popping again.
    StopRisingSound();
    PlayOneShotSound("GAME_BUBBLE_POP");
    _pop = true;
}
