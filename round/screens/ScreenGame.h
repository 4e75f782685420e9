#pragma once

#include "round/cards/Card.h"
#include "round/cards/DisplayCard.h"
#include "round/cards/GameDefines.h"
#include "round/slots/HandHolder.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The round's play screen, one instance published as _pInstance: the belt with its dragged and last
// dropped card, the hand slots, the boosts and the hazard sequences. This holds what the hand slots use
// of it; the belt, the boost buttons, the hazard presentation and the screen queries fill in the rest.
// Screen points are pixels, projected through the screen's UI camera; a query whose anchor is missing
// answers the zero point.
//
// The operations are virtual so that a test can stand in for the play screen with a screen of its own.
class ScreenGame : public ScreenBaseProject<ScreenGame> {
    ENGINE_TYPE(ScreenGame, ScreenBaseProject<ScreenGame>)

public:
    static constexpr const char* TYPE_NAME = "ScreenGame";
    static constexpr int BOOST_COUNT = static_cast<int>(GameDefines::eBoost::MAX);

    // The card being dragged; null when none or without a screen (the setter then does nothing).
    static DisplayCard* _pDraggedCard();
    static void _pDraggedCard(DisplayCard* card);
    // The slot entry of the most recent accepted drop; same rule without a screen.
    static std::shared_ptr<HandHolder::HandCard> _pLastDroppedCard();
    static void _pLastDroppedCard(std::shared_ptr<HandHolder::HandCard> entry);
    // The fairy's swirl; false and 0 without a screen.
    static bool _pSwirlActive();
    static float _pSwirlTime();

    // Which boosts are active or armed, by GameDefines::eBoost.
    std::array<bool, BOOST_COUNT>& _pBoostActive() { return _boostActive; }
    const std::array<bool, BOOST_COUNT>& _pBoostActive() const { return _boostActive; }
    bool GetBoostActive(int boost) const;

    // The belt lets go of a card that a slot took.
    virtual void RemoveConveyorCard(DisplayCard* displayCard) = 0;
    // The screen's part of a move: every slot's after-drop tick, then the round's hazard steps. The card
    // is null when a dropped joker turned into a feature.
    virtual void OnCardDroppedToHand(const std::shared_ptr<Card>& cardDropped) = 0;
    // The cards of all slot objects.
    virtual int GetHandHoldersTotalCardCount() const = 0;
    // Screen point of the nuke-launch anchor of that slot.
    virtual engine::Vector2 GetNukeScreenPoint(int index) const = 0;
    // Screen point of the slot's centre plus an offset in world units.
    virtual engine::Vector2 GetHandHolderScreenPoint(int index, const engine::Vector3& offset) const = 0;
    virtual engine::Vector2 GetCoinScreenPoint() const = 0;
    virtual engine::Vector2 GetGemScreenPoint() const = 0;
    virtual engine::Vector2 GetTimerScreenPoint() const = 0;
    // Starts the fairy's swirl, which throws the slots' cards outwards and shuffles them.
    virtual void SwirlStart() = 0;
    // The slots' cards that may catch fire: none already burning, and not the card of the last drop.
    virtual std::vector<DisplayCard*> GetAllPotentialFireCards() = 0;
    // Turns a slot card whose bubble counter ran out into a floating bubble.
    virtual void ReleaseBubble(DisplayCard* displayCard) = 0;
    // Bubble particles around the card.
    virtual void CreateBubbleEffects(DisplayCard* displayCard, int count) = 0;
    // A tap on the empty play area (it also cancels an armed rocket).
    virtual void OnBtnDeadSpace() = 0;
    // Fires the armed rocket at that slot.
    virtual void FireRocket(int index) = 0;
    // Pays for one use of a boost.
    virtual void BoostUsed(int index) = 0;
    virtual void PulseCoins() = 0;
    virtual void PulseGems() = 0;
    virtual void PulseTimer() = 0;

    // What the round controller asks of the screen. Until the play screen itself fills these in, they do
    // nothing and answer no cards.
    //
    // Fills the slots from the level's rack string, taking the rack's cards out of the deck.
    virtual void PopulateHandHolders(const std::string& handString);
    // The cards that may receive each hazard; possibly empty.
    virtual std::vector<DisplayCard*> GetAllPotentialVineableCards();
    virtual std::vector<DisplayCard*> GetAllPotentialBubbleCards();
    virtual std::vector<DisplayCard*> GetAllPotentialUfoZappableCards();
    // The UFO flies to a new random anchor; its target card (null without the UFO); its beam.
    virtual void UFONewPosition();
    virtual DisplayCard* UFOGetSelectedCard();
    virtual void UFOSetSelectedCard(DisplayCard* card);
    virtual void UFOSetFiring();
    // The volcano's warning eruption, one move before a fireball.
    virtual void VolcanoErupt();
    // The fairy: index -1 flies to a random new anchor, any other index to that anchor.
    virtual void FairyNewPosition(int index);
    virtual void FairyShowPrecastVFX(bool show);
    virtual void FairyMagicBlastVFX();
    // The avalanche's warning stage and its fall.
    virtual void AvalancheStartStage1();
    virtual void AvalancheStartStage2();
    // The multiplier display pulses once the delay in seconds has run out.
    virtual void StartMultiplierPulse(float timer);

    // The ready-set-go intro is running; it has been played.
    bool _pReadySetGo() const { return _readySetGo; }
    bool _pReadySetGoPlayed() const { return _readySetGoPlayed; }

    // The round's hand slots, in slot order.
    std::vector<engine::Ref<HandHolder>> _handHolders;

protected:
    ScreenGame() = default;

    engine::Ref<DisplayCard> _draggedCard;
    std::shared_ptr<HandHolder::HandCard> _lastDroppedCard;
    std::array<bool, BOOST_COUNT> _boostActive{};
    bool _swirlActive = false;
    float _swirlTime = 0;
    bool _readySetGo = false;
    bool _readySetGoPlayed = false;
};
