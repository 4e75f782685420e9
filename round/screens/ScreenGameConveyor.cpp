/*
 * Runs the belt that carries cards towards the saw. Each frame UpdateConveyor settles the speed,
 * lowers the offset _xPos, deals cards while it is below zero, places the cards and moves the saw
 * and its warning to match. _conveyorCards is ordered newest first, and a card's place follows
 * from the offset and its index alone, so adding or removing a card shifts others. A card past the
 * belt's end fails the round. InitialiseConveyor resets this state, and PopulateHandHolders fills
 * slots from a string.
 */
#include "round/cards/ControllerDeck.h"
#include "round/cards/ControllerDisplayCardPool.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/GlobalDefines.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FrontEndScreens.h"
#include "round/services/TutorialSignals.h"

#include "framework/haptics/HapticManager.h"
#include "framework/screens/PopupHelpers.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

using BraskEngine::eHapticType;
using BraskEngine::HapticManager::DoHaptic;
using BraskEngine::PopupHelpers::PlaySound;
using engine::Mathf;
using GameDefines::eCardCanvasOrder;
using GameDefines::eCardType;
using GameDefines::eHandHolderMask;
using GameDefines::eValue;
using GameDefines::GlobalDefines;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

namespace {

// The newest card's place is two spacings after the belt's offset; a rack card starts just before it.
constexpr float NEWEST_CARD_X = 2 * ScreenGame::CARD_CONVEYOR_SPACING;
constexpr float RACK_CARD_X = -110;
constexpr float RACK_CARD_SCALE = 1.2f;
// The tutorial eases the belt down and up at 2 per second.
constexpr float FTUE_SPEED_RATE = 2;
// Warning from 420 units before the saw's side of the belt, the saw arm from -600, the wobble from -530.
constexpr float WARNING_X = -420;
constexpr float ARM_X = -600;
constexpr float WOBBLE_X = -530;
// Each start above minus its range gives the same point: -420 - 250, -600 - 70 and -530 - 140 are
// all -670. With CARD_CONVEYOR_X_MIN there, each effect grows from zero at its start to full at
// the belt's end, so a start and its range have to change together.
constexpr float WARNING_RANGE = 250;
constexpr float ARM_RANGE = 70;
constexpr float WOBBLE_RANGE = 140;
// The target speed is 80 as the warning begins and 80 + 720 = 800 at its full strength.
constexpr float SPIN_BASE = 80;
constexpr float SPIN_RANGE = 720;
constexpr float ARM_REACH = 200;
constexpr float WOBBLE_ANGLE = 15;
constexpr float WOBBLE_WAVE = 0.1f;
constexpr float WOBBLE_SPEED = 32;
constexpr float WARNING_ALPHA_RATE = 6;
constexpr float WARNING_VOLUME_RATE = 2;
// The blade speeds up fast and runs down slowly: 0 to 800 takes about 0.8 seconds at 1024 per
// second, and 800 to 0 takes 12.5 seconds at 64.
constexpr float SPIN_RATE_NEAR = 1024;
constexpr float SPIN_RATE_FAR = 64;
constexpr float ARM_RATE = 200;
// Score grows by 10 per second of fast-forward in rounds without objectives.
constexpr double FAST_FORWARD_SCORE_RATE = 10;
constexpr float SPEED_UP_PRESSED_SCALE = 0.9f;
constexpr float SPEED_UP_PRESSED_ALPHA = 0.3f;
// One digit for the slot and two characters for the card.
constexpr size_t RACK_TOKEN_LENGTH = 3;

bool InGameRound() { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND; }

// The pieces are views into the text and own nothing, so the text has to outlive them. Empty
// pieces are kept: "a--b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        tokens.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    tokens.push_back(text.substr(start));
    return tokens;
}

}  // namespace

// The belt step.

void ScreenGame::UpdateConveyor() {
    ControllerDeck* deck = ControllerDeck::_pInstance();
    ControllerRound* round = ControllerRound::_pInstance();
    // The steps below use the deck, the round and GameData without testing them again, so the
    // whole belt step is skipped until all are there.
    if (deck == nullptr || round == nullptr || ControllerGameFlow::_pInstance() == nullptr ||
        GameData::_pInstance() == nullptr || FindScreen(FrontEndScreens::POPUP_OBJECTIVE) == nullptr) {
        return;
    }
    const float deltaTime = engine::Time::DeltaTime();
    GlobalDefines::SetObjectActive(_btnSpeedUpConveyor.Get(), ControllerRound::_pShowConveyorButton());
    _freezeConveyorTime = std::max(_freezeConveyorTime - deltaTime, 0.0f);
    // A factor from 0 to 1 on the belt's speed, so the tutorial takes half a second to stop the
    // belt and half a second to bring it back.
    _ftueConveyorSpeed =
        Mathf::Clamp01(_ftueConveyorSpeed + (_ftueFreezeConveyor ? -FTUE_SPEED_RATE : FTUE_SPEED_RATE) * deltaTime);

    float speed = 0;
    UpdateConveyorSpeed(deltaTime, speed);
    // An empty belt starts again from 0, so the first movement takes the offset below zero and
    // deals a card in the same frame. It also drops what the offset gathered while the deck had
    // nothing to deal.
    if (_conveyorCards.empty()) _xPos = 0;
    // The speed is in card spacings per second: at speed 0.5 a frame of 0.02 seconds moves the
    // belt by a hundredth of a spacing.
    _xPos -= speed * _ftueConveyorSpeed * deltaTime * CARD_CONVEYOR_SPACING;
    // Dealing comes before placing, so a new card is placed, and counts for the warning, in the
    // frame it arrives.
    DealConveyorCards();

    float warning = 0;
    float spin = 0;
    float position = 0;
    bool pastWarning = false;
    PlaceConveyorCards(warning, spin, position, pastWarning);
    UpdateSaw(deltaTime, warning, spin, position, pastWarning);
}

// Outside a running round the speed is 0 and the speed-up button is released as well, so a finger
// held down across the start has to press again.
void ScreenGame::UpdateConveyorSpeed(float deltaTime, float& speed) {
    if (!InGameRound() || _readySetGo) {
        speed = 0;
        _boostConveyorSpeed = false;
        StopLoop(_sfxConveyorHold);
        return;
    }
    const bool frozen =
        _freezeConveyorTime > 0 || _swirlActive || (_avalancheActive && _avalancheStage == 1) || _debugToggleFreeze;
    const ControllerRound* round = ControllerRound::_pInstance();
    speed = frozen ? 0 : round->GetConveyorSpeed();
    if (!_boostConveyorSpeed) {
        StopLoop(_sfxConveyorHold);
        return;
    }
    // The button moves the belt even while a boost freezes it.
    speed += GameData::_pInstance()->_pConveyorFastForwardSpeed();
    StartLoop(_sfxConveyorHold, "GAME_CONVEYORHOLD_LOOP");
    if (!ControllerRound::_pUseObjectives()) {
        // Half a second of fast-forward with a score multiplier of 2 and a level multiplier of 1.5
        // adds 0.5 × 10 × 2 × 1.5 = 15.
        const double gain = static_cast<double>(deltaTime) * FAST_FORWARD_SCORE_RATE *
                            ControllerRound::_pScoreMultiplier() *
                            GameData::GetLevelScoreMultiplier(ControllerRound::_pConveyorLevel());
        ControllerRound::_pScore(ControllerRound::_pScore() + gain);
    }
}

void ScreenGame::DealConveyorCards() {
    // Not-a-number is never below zero, so the loop would stop dealing for good; minus infinity
    // stays below zero whatever is added, so the loop would run until the deck was empty.
    if (!std::isfinite(_xPos)) {
        engine::Log::Warning("ScreenGame - The belt's offset is not a number; the belt starts again at 0");
        _xPos = 0;
    }
    // A draw deck that has run dry (every card in the slots or on the belt) deals nothing: the belt runs on,
    // its cards carry on towards the saw, and the deal is tried again next frame.
    while (_xPos < 0) {
        if (!DealConveyorCard()) {
            // DealConveyorCard has already added a spacing. Without a new card at the front that
            // would throw the whole belt back by one place, so it is taken off again.
            _xPos -= CARD_CONVEYOR_SPACING;
            break;
        }
    }
}

// Gives null both when the pool hands out nothing and when its object has no DisplayCard.
DisplayCard* ScreenGame::TakePoolCard() const {
    engine::GameObject* object = ControllerDisplayCardPool::GetObjectFromPool();
    return object != nullptr ? object->GetComponent<DisplayCard>() : nullptr;
}

// Returns false when the deck gives no card. The offset rises by one spacing and the new card goes
// in at index 0, and the two cancel out for the cards already there: a card at index 0 with offset
// -5 stands at two spacings minus 5, and afterwards, at index 1 with the offset one spacing
// higher, it stands at the same place.
bool ScreenGame::DealConveyorCard() {
    _xPos += CARD_CONVEYOR_SPACING;
    DisplayCard* displayCard = TakePoolCard();
    if (displayCard == nullptr) return true;
    if (_transConveyorCards) displayCard->GetGameObject().SetParent(&_transConveyorCards->GetGameObject(), false);

    ControllerRound* round = ControllerRound::_pInstance();
    eCardType type = eCardType::REGULAR;
    bool blind = false;
    // A negative index, or one past the end of a list, leaves the card regular and not blind.
    if (_dealIndex >= 0) {
        const auto index = static_cast<size_t>(_dealIndex);
        if (index < round->_pCardTypeIndex().size()) type = round->_pCardTypeIndex()[index];
        if (index < round->_pBlindIndex().size()) blind = round->_pBlindIndex()[index];
    }
    std::shared_ptr<Card> card = ControllerDeck::_pInstance()->DealCard(_dealIndex);
    // The two lists are initialised again only here, after this card's type and blind flag were
    // read from them above.
    if (_dealIndex == 0) {
        round->InitCardTypeIndices();
        round->InitBlindIndices();
    }
    ++_dealCount;
    if (!card) {
        // An empty draw deck deals nothing: the card object goes back unused.
        ControllerDisplayCardPool::ReturnObjectToPool(displayCard->GetGameObject());
        return false;
    }
    PlaySound("GAME_CARDTURN");

    displayCard->_card = card;
    // The same sum that PlaceConveyorCards starts from, so the card begins at its own place on the
    // belt.
    displayCard->Initialise({_xPos + NEWEST_CARD_X, 0, 0}, !blind, false, true);
    displayCard->_inHand = false;
    displayCard->_moveDelay = 0;
    displayCard->_draggable = _dealDraggable;
    displayCard->_handHolderMask = static_cast<int>(eHandHolderMask::ALL);
    displayCard->_canvasOrder = static_cast<int>(eCardCanvasOrder::CONVEYOR);
    displayCard->_pHandHolder(nullptr);
    displayCard->_scale = displayCard->_desiredScale = 1;
    if (card->_pValue() == eValue::BLOCKER) displayCard->_blockerLife = ControllerRound::_pBlockerLife();
    // Each feature is set whether the card has it or not, because a pooled object may have carried
    // another card before.
    displayCard->InitialiseGem(type == eCardType::GEM);
    // The bomb and the dynamite share their icons: the one the card carries is set last.
    if (type == eCardType::BOMB) {
        displayCard->InitialiseDynamite(false, ControllerRound::_pDynamiteCounter());
        displayCard->InitialiseBomb(true, ControllerRound::_pBombCounter());
    } else {
        displayCard->InitialiseBomb(false, ControllerRound::_pBombCounter());
        displayCard->InitialiseDynamite(type == eCardType::DYNAMITE, ControllerRound::_pDynamiteCounter());
    }
    const bool bonusMoves = type == eCardType::BONUSMOVES;
    displayCard->InitialiseBonusMoves(bonusMoves, bonusMoves ? round->GetBonusMoves() : 0);
    displayCard->InitialiseVine();
    displayCard->InitialiseBubble();
    displayCard->InitialiseFire();
    // The list has to stay newest first: placing, unfreezing and the end of the round rely on the
    // back being the card nearest the saw.
    _conveyorCards.insert(_conveyorCards.begin(), displayCard);
    displayCard->GetGameObject().SetActive(true);
    return true;
}

// Walks from the newest card to the oldest, one spacing further towards the saw each time. The
// results are overwritten along the way, so they end up describing the last undragged card past
// each threshold, the one nearest the saw.
void ScreenGame::PlaceConveyorCards(float& warning, float& spin, float& position, bool& pastWarning) {
    const auto time = static_cast<float>(engine::Time::TimeSinceStart());
    float x = _xPos + NEWEST_CARD_X;
    // The list is copied: a card past the saw fails the round, which may take cards off the belt.
    const std::vector<engine::Ref<DisplayCard>> cards = _conveyorCards;
    for (const engine::Ref<DisplayCard>& entry : cards) {
        DisplayCard* card = entry.Get();
        if (card != nullptr) {
            card->_desiredPosition = {x, 0};
            // A dragged card gets its belt place but is left out of the warning, the wobble and
            // the fail test, so a card held by the player does not lose the round.
            if (!card->_dragging) {
                // SetGameOverState moves the flow out of GAME_ROUND, so further cards past the end
                // do not fail the round again in this loop.
                if (x < CARD_CONVEYOR_X_MIN && InGameRound()) {
                    DoHaptic(eHapticType::HEAVY_IMPACT);
                    SetGameOverState();
                }
                const float distance = x - CARD_CONVEYOR_X_MIN;
                if (x < WARNING_X) {
                    pastWarning = true;
                    // At a distance of 125 from the end the warning is 1 - 125 / 250 = 0.5 and the
                    // spin 0.5 × 720 + 80 = 440. Past the end the clamp holds them at 1 and 800.
                    warning = 1 - Mathf::Clamp01(distance / WARNING_RANGE);
                    spin = warning * SPIN_RANGE + SPIN_BASE;
                }
                // Halfway through its range, at a distance of 35, the arm's target is 100 of its
                // 200 units.
                if (x < ARM_X) position = (1 - Mathf::Clamp01(distance / ARM_RANGE)) * ARM_REACH;
                // The swing grows to 15 at the belt's end; at a distance of 70 it is 7.5 either
                // way. The card's x is part of the phase, so neighbouring cards do not swing in
                // step.
                card->_zRot = x < WOBBLE_X
                                  ? (1 - Mathf::Clamp01(distance / WOBBLE_RANGE)) * WOBBLE_ANGLE *
                                        std::sin(std::fmod(x * WOBBLE_WAVE + WOBBLE_SPEED * time, 2 * Mathf::PI))
                                  : 0;
            }
        }
        // Outside the null test, so an empty entry still takes up its place on the belt.
        x -= CARD_CONVEYOR_SPACING;
    }
}

// Takes this frame's targets and eases the kept values towards them, so a card taken off the belt
// lets the saw wind down instead of jumping. Outside a round the warning and spin targets become
// 0, but the arm's target still follows the cards.
void ScreenGame::UpdateSaw(float deltaTime, float warning, float spin, float position, bool pastWarning) {
    if (!InGameRound() || !_allowBladeMotion) {
        warning = 0;
        spin = 0;
    }
    // The picture fades fully in a sixth of a second, the sound in half a second.
    _warningAlpha = Mathf::MoveTowards(_warningAlpha, warning, WARNING_ALPHA_RATE * deltaTime);
    _warningVolume = Mathf::MoveTowards(_warningVolume, warning, WARNING_VOLUME_RATE * deltaTime);
    // With blade motion off, speed and arm position keep their last values here, so the saw goes
    // on turning at the speed it had while the warning fades.
    if (_allowBladeMotion) {
        _bladeSpinSpeed = Mathf::MoveTowards(_bladeSpinSpeed, spin + _bladeSpinExtra,
                                             (pastWarning ? SPIN_RATE_NEAR : SPIN_RATE_FAR) * deltaTime);
        _bladePosition = Mathf::MoveTowards(_bladePosition, position + _bladePositionExtra, ARM_RATE * deltaTime);
    }
    if (_imgWarning1) ExtensionMethods::SetAlpha(*_imgWarning1, _warningAlpha);
    if (_imgWarning2) ExtensionMethods::SetAlpha(*_imgWarning2, _warningAlpha);
    if (_saw) {
        // The speed is an amount per second: at 800 a frame of 0.02 seconds turns the saw by 16.
        // The turn is applied on top of the present rotation.
        _saw->SetLocalRotation(engine::Quaternion::Euler(0, 0, -(_bladeSpinSpeed * deltaTime)) *
                               _saw->GetLocalRotation());
    }
    // Measured from the stored rest position and not from where the arm is now, so the offsets do
    // not add up from frame to frame.
    if (_sawArm) _sawArm->SetAnchoredPosition({_positionSawArm.x + _bladePosition, _positionSawArm.y});

    if (_warningVolume != 0) {
        StartLoop(_sfxConveyorWarning, "GAME_CONVEYORWARNING_LOOP");
        if (_sfxConveyorWarning) _sfxConveyorWarning->SetVolume(_warningVolume);
    } else {
        StopLoop(_sfxConveyorWarning);
    }

    if (_transSpeedUpConveyorScale) {
        const float scale = _boostConveyorSpeed ? SPEED_UP_PRESSED_SCALE : 1.0f;
        const engine::Vector3 wanted{scale, scale, 1};
        if (_transSpeedUpConveyorScale->GetLocalScale() != wanted) _transSpeedUpConveyorScale->SetLocalScale(wanted);
    }
    if (_imgSpeedUpConveyorOverlay) {
        ExtensionMethods::SetAlpha(*_imgSpeedUpConveyorOverlay, _boostConveyorSpeed ? SPEED_UP_PRESSED_ALPHA : 0.0f);
    }
}

// The speed-up button.

void ScreenGame::OnBtnSpeedUpConveyor_PointerDown() {
    TutorialSignals::ReportPotentialTap();
    // A press before the round runs is dropped and not remembered. UpdateConveyorSpeed repeats the
    // same test each frame and releases the button when the round stops.
    _boostConveyorSpeed = InGameRound() && !_readySetGo;
}

void ScreenGame::OnBtnSpeedUpConveyor_PointerUp() { _boostConveyorSpeed = false; }

// Belt reset.

void ScreenGame::ReturnCardsUnder(engine::Transform* container) {
    if (container == nullptr) return;
    for (engine::GameObject* child : container->GetGameObject().GetChildren()) {
        // Children without a DisplayCard stay in the container.
        if (auto* displayCard = child->GetComponent<DisplayCard>()) {
            displayCard->PrePoolReturn();
            ControllerDisplayCardPool::ReturnObjectToPool(*child);
        }
    }
}

void ScreenGame::InitialiseConveyor() {
    // The list and the two card pointers are dropped before the cards go back to the pool, which
    // may hand the same objects out again.
    _conveyorCards.clear();
    _xPos = 0;
    _dealIndex = 0;
    _dealCount = 0;
    _draggedCard = nullptr;
    _lastDroppedCard = nullptr;
    // Goes by the container and not by the list, so cards parented there that are no longer on the
    // belt go back as well.
    ReturnCardsUnder(_transConveyorCards.Get());
    _bladeSpinExtra = _bladePositionExtra = 0;
    _warningAlpha = _warningVolume = 0;
    _bladeSpinSpeed = _bladePosition = 0;
    _allowBladeMotion = true;
    if (_imgWarning1) ExtensionMethods::SetAlpha(*_imgWarning1, 0);
    if (_imgWarning2) ExtensionMethods::SetAlpha(*_imgWarning2, 0);
    _freezeConveyorTime = 0;
    _boostConveyorSpeed = false;
}

// The opening rack.

void ScreenGame::PopulateHandHolders(const std::string& handString) {
    // The string holds pieces joined by '-', each a slot digit and a card code. A piece that
    // cannot be used is skipped and the others are still placed. Call this after
    // InitialiseConveyor: the cards are put under the belt's container, and the reset returns what
    // it finds there to the pool.
    ControllerDeck* deck = ControllerDeck::_pInstance();
    if (deck == nullptr || _handHolders.empty() || handString.empty()) return;
    const std::vector<std::string_view> tokens = Split(handString, '-');
    // Read from the back, so of several cards for one slot the one written first is added last.
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
        if (token->size() != RACK_TOKEN_LENGTH) continue;
        int slot = -1;
        // Parses a single character, so only slots 0 to 9 can be named; anything but a digit skips
        // the piece.
        const auto [end, error] = std::from_chars(token->data(), token->data() + 1, slot);
        if (error != std::errc{} || end != token->data() + 1 || slot < 0 ||
            static_cast<size_t>(slot) >= _handHolders.size()) {
            continue;
        }
        HandHolder* holder = _handHolders[static_cast<size_t>(slot)].Get();
        const Card::Code code = Card::StringToCard(token->substr(1));
        std::shared_ptr<Card> card;
        // A blocker is made here instead of being taken from the deck, and is marked as not in it.
        // The suit in its code is ignored.
        if (code.value == eValue::BLOCKER) {
            card = std::make_shared<Card>();
            card->SetCard(GameDefines::eSuit::DIAMONDS, eValue::BLOCKER);
            card->_pInDeck(false);
        } else {
            card = deck->GetCard(static_cast<int>(code.value), static_cast<int>(code.suit));
        }
        // Tested before the pool is asked, so a piece that cannot be placed does not use up a card
        // object.
        if (!card || holder == nullptr) continue;
        DisplayCard* displayCard = TakePoolCard();
        if (displayCard == nullptr) continue;
        if (_transConveyorCards) displayCard->GetGameObject().SetParent(&_transConveyorCards->GetGameObject(), false);
        displayCard->_card = card;
        displayCard->Initialise({_xPos + RACK_CARD_X, 0, 0}, true, false, true);
        displayCard->_draggable = _dealDraggable;
        displayCard->_handHolderMask = static_cast<int>(eHandHolderMask::ALL);
        displayCard->_canvasOrder = static_cast<int>(eCardCanvasOrder::CONVEYOR);
        displayCard->InitialiseGem(false);
        displayCard->InitialiseBomb(false, ControllerRound::_pBombCounter());
        displayCard->InitialiseDynamite(false, ControllerRound::_pDynamiteCounter());
        displayCard->InitialiseBonusMoves(false, 0);
        displayCard->InitialiseVine();
        displayCard->InitialiseBubble();
        displayCard->InitialiseFire();
        displayCard->_scale = displayCard->_desiredScale = RACK_CARD_SCALE;
        if (card->_pValue() == eValue::BLOCKER) displayCard->_blockerLife = ControllerRound::_pBlockerLife();
        // The slot receives the card after its features, scale and blocker life are set.
        holder->AddCard(displayCard);
        displayCard->GetGameObject().SetActive(true);
    }
}

// The drop hand-off.

void ScreenGame::RemoveConveyorCard(DisplayCard* displayCard) {
    // A card that is not on the belt changes nothing. Otherwise the older cards move up one index
    // and so get a place one spacing further from the saw.
    const auto found =
        std::find_if(_conveyorCards.begin(), _conveyorCards.end(),
                     [displayCard](const engine::Ref<DisplayCard>& card) { return card.Get() == displayCard; });
    if (found != _conveyorCards.end()) _conveyorCards.erase(found);
}

void ScreenGame::OnCardDroppedToHand(const std::shared_ptr<Card>& cardDropped) {
    // Each slot hears of the drop, not just the one that took the card, and the hazards are
    // updated once after all of them.
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (slot) slot->OnCardDropped(cardDropped);
    }
    ControllerRound* round = ControllerRound::_pInstance();
    if (round != nullptr) round->UpdateHazards();
}

int ScreenGame::GetHandHoldersTotalCardCount() const {
    // Hidden slots are counted too; an empty reference adds nothing.
    int total = 0;
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (slot) total += slot->_pCardCount();
    }
    return total;
}
