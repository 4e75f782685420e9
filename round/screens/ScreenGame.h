#pragma once

#include "round/cards/Card.h"
#include "round/cards/DisplayCard.h"
#include "round/cards/GameDefines.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/slots/HandHolder.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class AudioSource;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Sprite;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

class Fairy;
class UFO;

// The round's play screen, one instance published as _pInstance. It owns what moves or counts down on the
// screen in real time: the conveyor belt and its cards, the layout of the hand slots, the heads-up display,
// the intro and the level music, the end of the round, the boost buttons and the hazard visuals. The numbers
// of the round belong to ControllerRound; the screen reads them each frame and calls its per-move steps.
// Screen points are pixels, projected through the screen's UI camera; a query whose anchor is missing
// answers the zero point.
//
// Its sources: ScreenGame.cpp (life cycle, set-up, per-frame order), ScreenGameHud.cpp (heads-up display,
// objectives, intro and music), ScreenGameInput.cpp (pause, objective and back key), ScreenGameConveyor.cpp
// (the belt, the rack and the drop hand-off), ScreenGameEnd.cpp (the round's end and its clock),
// ScreenGameQueries.cpp (the queries and switches of the tutorial and the round's parts),
// ScreenGameHazards.cpp (the hazards' candidate cards, the UFO and the fairy, the volcano and fire, the
// bubbles), ScreenGameHazardSequences.cpp (the fairy's swirl and shuffle, the avalanche), ScreenGameBoosts.cpp
// (the boost buttons and timers).
//
// The operations the slots and the round controller use are virtual so that a test can stand in for the play
// screen with a screen of its own.
class ScreenGame : public ScreenBaseProject<ScreenGame> {
    ENGINE_TYPE(ScreenGame, ScreenBaseProject<ScreenGame>)

public:
    static constexpr const char* TYPE_NAME = "ScreenGame";
    static constexpr int BOOST_COUNT = static_cast<int>(GameDefines::eBoost::MAX);
    static constexpr int OBJECTIVE_ROWS = 3;
    static constexpr int SWIRL_CARDS = 15;

    // Belt units: the spacing of two cards, the saw's x and the x of the belt's start.
    static constexpr float CARD_CONVEYOR_SPACING = 210.0f;
    static constexpr float CARD_CONVEYOR_X_MIN = -670.0f;
    static constexpr float CARD_CONVEYOR_X_MAX = 630.0f;

    // Animation clips and sounds.
    static constexpr const char* ANIM_MULTIPLIER_PULSE_INIT = "MultiplierPulse_Init";
    static constexpr const char* ANIM_MULTIPLIER_PULSE = "MultiplierPulse";
    static constexpr const char* ANIM_MINI_OBJECTIVE_START = "MiniObjective_Start";
    static constexpr const char* ANIM_MINI_OBJECTIVE_COMPLETE = "MiniObjective_Complete";

    ScreenGame() = default;
    static void Describe(engine::TypeBuilder<ScreenGame>& type);

    // The card being dragged; null when none or without a screen (the setter then does nothing).
    static DisplayCard* _pDraggedCard();
    static void _pDraggedCard(DisplayCard* card);
    // The slot entry of the most recent accepted drop; same rule without a screen.
    static std::shared_ptr<HandHolder::HandCard> _pLastDroppedCard();
    static void _pLastDroppedCard(std::shared_ptr<HandHolder::HandCard> entry);
    // The fairy's swirl and the avalanche; false and 0 without a screen.
    static bool _pSwirlActive();
    static float _pSwirlTime();
    static bool _pAvalancheActive();
    static int _pAvalancheStage();
    // The belt's rectangle, into which a dragged card maps the pointer.
    engine::RectTransform* _pRectTransConveyor() const { return _rectTransConveyor.Get(); }
    // The UFO's anchor rectangle, read by the UFO actor.
    engine::RectTransform* _pRectTransUfo() const { return _rectTransUfo.Get(); }
    // The cards on the belt, newest first.
    const std::vector<engine::Ref<DisplayCard>>& _pConveyorCards() const { return _conveyorCards; }

    // Which boosts are active or armed, by GameDefines::eBoost.
    std::array<bool, BOOST_COUNT>& _pBoostActive() { return _boostActive; }
    const std::array<bool, BOOST_COUNT>& _pBoostActive() const { return _boostActive; }
    bool GetBoostActive(int boost) const;

    // The ready-set-go intro is running; it has been played.
    bool _pReadySetGo() const { return _readySetGo; }
    bool _pReadySetGoPlayed() const { return _readySetGoPlayed; }

    // Tutorial switches, reset at every show.
    bool _pFtueFreezeConveyor() const { return _ftueFreezeConveyor; }
    void _pFtueFreezeConveyor(bool freeze) { _ftueFreezeConveyor = freeze; }
    float _pFtueConveyorSpeed() const { return _ftueConveyorSpeed; }
    bool _pFtueFreezeBoosts() const { return _ftueFreezeBoosts; }
    void _pFtueFreezeBoosts(bool freeze) { _ftueFreezeBoosts = freeze; }
    bool _pFtueFreezeFrenzyTimeOut() const { return _ftueFreezeFrenzyTimeOut; }
    void _pFtueFreezeFrenzyTimeOut(bool freeze) { _ftueFreezeFrenzyTimeOut = freeze; }
    bool _pFtueFreezeRocketTimeOut() const { return _ftueFreezeRocketTimeOut; }
    void _pFtueFreezeRocketTimeOut(bool freeze) { _ftueFreezeRocketTimeOut = freeze; }
    bool _pFreezeTimer() const { return _freezeTimer; }
    void _pFreezeTimer(bool freeze) { _freezeTimer = freeze; }
    bool _pAllowBladeMotion() const { return _allowBladeMotion; }
    void _pAllowBladeMotion(bool allow) { _allowBladeMotion = allow; }
    float _pBladeSpinExtra() const { return _bladeSpinExtra; }
    void _pBladeSpinExtra(float extra) { _bladeSpinExtra = extra; }
    float _pBladePositionExtra() const { return _bladePositionExtra; }
    void _pBladePositionExtra(float extra) { _bladePositionExtra = extra; }

    // The round's parts and the tutorial (ScreenGameQueries.cpp).
    void DealDraggable(bool draggable);
    void SetDraggable(int value, int suit, int mask, bool draggable);
    void SetAllConveyorDraggable(int mask, bool draggable);
    int NumberOfCardsOnConveyor() const;
    engine::Vector2 GetConveyorCardScreenPoint(int value, int suit) const;
    // The belt card at that list index, -1 for the oldest.
    engine::Vector2 GetConveyorCardScreenPoint(int index) const;
    int GetNumHandHolders() const;
    HandHolder* GetHandHolder(int index) const;
    int GetHandHolderHandType(int index) const;
    int GetHandHolderPlayedHandType(int index) const;
    void SetHandHolderPlayedHandType(int index, int handType);
    int GetHandHolderCardCount(int index) const;
    void SetHandHolderClaimEnabled(int index, bool enabled);
    void SetAllHandHoldersClaimEnabled(bool enabled);
    void SetHandHolderDroppableEnabled(int index, bool enabled);
    void SetAllHandHoldersDropEnabled(bool enabled);
    engine::Vector2 GetDeathScreenPoint() const;
    engine::Vector2 GetBoostScreenPoint(int index) const;
    engine::Vector2 GetMultiplierScreenPoint() const;
    engine::Vector2 GetConveyorButtonScreenPoint() const;
    engine::Vector2 GetInfoScreenPoint() const;

    // The belt lets go of a card that a slot took.
    virtual void RemoveConveyorCard(DisplayCard* displayCard);
    // The screen's part of a move: every slot's after-drop tick, then the round's hazard steps. The card
    // is null when a dropped joker turned into a feature.
    virtual void OnCardDroppedToHand(const std::shared_ptr<Card>& cardDropped);
    // The cards of all slot objects.
    virtual int GetHandHoldersTotalCardCount() const;
    // Screen point of the nuke-launch anchor of that slot.
    virtual engine::Vector2 GetNukeScreenPoint(int index) const;
    // Screen point of the slot's centre plus an offset in world units.
    virtual engine::Vector2 GetHandHolderScreenPoint(int index, const engine::Vector3& offset) const;
    virtual engine::Vector2 GetCoinScreenPoint() const;
    virtual engine::Vector2 GetGemScreenPoint() const;
    virtual engine::Vector2 GetTimerScreenPoint() const;
    // Fills the slots from the level's rack string, taking the rack's cards out of the deck.
    virtual void PopulateHandHolders(const std::string& handString);
    // The multiplier display pulses once the delay in seconds has run out.
    virtual void StartMultiplierPulse(float timer);
    // The coins, gems and timer panels pulse as a flight lands.
    virtual void PulseCoins();
    virtual void PulseGems();
    virtual void PulseTimer();

    // The hazard presentation (ScreenGameHazards.cpp, ScreenGameHazardSequences.cpp). Each forwarding
    // operation does nothing without its actor or scene element; the queries then answer null, false or 0.
    //
    // Starts the fairy's swirl, which throws the slots' cards outwards and shuffles them.
    virtual void SwirlStart();
    // The slots' cards that may catch fire: none already burning, and not the card of the last drop.
    virtual std::vector<DisplayCard*> GetAllPotentialFireCards();
    // Turns a slot card whose bubble counter ran out into a floating bubble.
    virtual void ReleaseBubble(DisplayCard* displayCard);
    // Bubble particles around the card.
    virtual void CreateBubbleEffects(DisplayCard* displayCard, int count);
    // The cards that may receive each hazard; possibly empty.
    virtual std::vector<DisplayCard*> GetAllPotentialVineableCards();
    virtual std::vector<DisplayCard*> GetAllPotentialBubbleCards();
    virtual std::vector<DisplayCard*> GetAllPotentialUfoZappableCards();
    // The UFO flies to a new random anchor; its target card (null without the UFO); its beam.
    virtual void UFONewPosition();
    virtual DisplayCard* UFOGetSelectedCard();
    virtual void UFOSetSelectedCard(DisplayCard* card);
    virtual void UFOSetFiring();
    bool UFOIsFiring() const;
    // The volcano's warning eruption, one move before a fireball.
    virtual void VolcanoErupt();
    // The fairy: index -1 flies to a random new anchor, any other index to that anchor.
    virtual void FairyNewPosition(int index);
    virtual void FairyShowPrecastVFX(bool show);
    virtual void FairyMagicBlastVFX();
    // The avalanche's warning stage and its fall.
    virtual void AvalancheStartStage1();
    virtual void AvalancheStartStage2();
    // Redistributes the cards of the round's shown slots at random, at most five to a slot.
    void ShuffleCards();
    // Moves every slot object's cards one slot down; the last slot's cards are destroyed.
    void AvalancheMoveCards();
    // The avalanche animation's events: the cards move, the sequence ends, the object hides.
    void onAvalancheMoveCards();
    void onAvalancheEnd();
    void onAvalancheDisable();
    // Destroys every bubble under the bubble container; the cards they carry go back to the pool.
    void InitialiseBubbles();
    // The y of that slot's centre in the bubble container's space; 0 for a bad index, a missing slot,
    // container or camera.
    float GetHandHolderBubbleYPos(int index) const;

    // The boost buttons (ScreenGameBoosts.cpp).
    //
    // A tap on the empty play area: it disarms an armed rocket.
    virtual void OnBtnDeadSpace();
    // A boost button's tap: a boost in stock starts (FREEZE, FRENZY and NUKE are paid at once), ROCKET is
    // armed, or disarmed when already armed.
    virtual void OnBtnBoost(int index);
    // Fires the armed rocket at that slot.
    virtual void FireRocket(int index);
    // Pays for one use of a boost from the player's stock.
    virtual void BoostUsed(int index);
    // A rocket from each shown slot's nuke anchor to its slot.
    void LaunchNuke();
    // The belt cards' ice breaks, oldest first.
    void UnfreezeConveyorCards();

    // Buttons (ScreenGameInput.cpp, ScreenGameConveyor.cpp).
    void OnBtnPause();
    void OnBtnObjective(int index);
    void OnBtnSpeedUpConveyor_PointerDown();
    void OnBtnSpeedUpConveyor_PointerUp();
    void OnConfirmQuitYes();
    void OnConfirmQuitNo();

    // The belt (ScreenGameConveyor.cpp).
    void UpdateConveyor();
    void InitialiseConveyor();
    // The round's end (ScreenGameEnd.cpp).
    void SetGameOverState();
    void InitialiseLevelComplete();
    void UpdateLevelComplete();
    void UpdateGameOver();
    // The completion bonus flies to the coin and gem counters; each landing adds to the round's totals.
    void CreateBonusCoinEffects(uint64_t amount);
    void CreateBonusGemEffects(uint64_t amount);
    void BonusCoinMovementEnd(uint64_t amount);
    void BonusGemMovementEnd(uint64_t amount);
    // Explodes the slots' cards one by one, 0.07 seconds apart (no step of the screen runs it).
    void UpdateNuke();
    void StopLoopingSFX();
    void PauseAudio(bool pause);

    void StartLevelMusic();
    void SetFromReplay(bool fromReplay) { _fromReplay = fromReplay; }

    // Layout parts (each may be missing and is then skipped, except the intro and the new-feature popup:
    // the round waits for them).
    engine::Ref<engine::Transform> _transConveyorCards;
    engine::Ref<engine::RectTransform> _rectTransConveyor;
    engine::Ref<engine::GameObject> _displayCardTemplate;
    engine::Ref<engine::Text> _txtScore;
    engine::Ref<engine::Text> _txtScoreMultiplier;
    engine::Ref<engine::Text> _txtCoins;
    engine::Ref<engine::Text> _txtGems;
    engine::Ref<engine::Animation> _animMultiplier;
    engine::Ref<engine::Image> _imgMultiplierTimer;
    engine::Ref<engine::Transform> _anchorMultiplier;
    engine::Ref<engine::Image> _imgWarning1;
    engine::Ref<engine::Image> _imgWarning2;
    // The round's hand slots, in slot order, inside their column.
    std::vector<engine::Ref<HandHolder>> _handHolders;
    engine::Ref<engine::VerticalLayoutGroup> _handHolderColumn;
    std::vector<engine::Ref<engine::Text>> _txtBoostCounts;
    std::vector<engine::Ref<engine::Image>> _imgBoostIcons;
    std::vector<engine::Ref<engine::Image>> _imgBoostGlows;
    std::vector<engine::Ref<engine::Transform>> _anchorBoosts;
    std::vector<engine::Ref<engine::Transform>> _anchorNukes;
    engine::Ref<engine::GameObject> _btnSpeedUpConveyor;
    engine::Ref<engine::Transform> _transSpeedUpConveyorScale;
    engine::Ref<engine::Image> _imgSpeedUpConveyorOverlay;
    engine::Ref<engine::Transform> _anchorSpeedUpConveyor;
    engine::Ref<engine::GameObject> _readySetGoObject;
    engine::Ref<engine::Animation> _animReadySetGo;
    engine::Ref<engine::GameObject> _objectivesComplete;
    engine::Ref<engine::Animation> _animObjectivesComplete;
    engine::Ref<engine::GameObject> _bonusCoinRow;
    engine::Ref<engine::GameObject> _bonusGemRow;
    engine::Ref<engine::Text> _txtBonusCoins;
    engine::Ref<engine::Text> _txtBonusGems;
    engine::Ref<engine::Transform> _anchorBonusCoins;
    engine::Ref<engine::Transform> _anchorBonusGems;
    // One entry per objective row (three rows).
    std::vector<engine::Ref<engine::GameObject>> _objectiveRows;
    std::vector<engine::Ref<engine::Transform>> _anchorObjectives;
    std::vector<engine::Ref<engine::Animation>> _animObjectives;
    std::vector<engine::Ref<engine::Image>> _imgObjectiveIcons;
    std::vector<engine::Ref<engine::GameObject>> _objectiveTicks;
    std::vector<engine::Ref<engine::Text>> _txtObjectiveNames;
    std::vector<engine::Ref<engine::Text>> _txtObjectiveProgress;
    engine::Ref<engine::ParticleSystem> _particlesLevelComplete;
    engine::Ref<engine::GameObject> _frenzyParticles;
    engine::Ref<engine::GameObject> _timerObject;
    engine::Ref<engine::Image> _imgTimerIcon;
    std::shared_ptr<engine::Sprite> _sprTimer;
    std::shared_ptr<engine::Sprite> _sprMoves;
    engine::Ref<engine::GameObject> _outOfMoves;
    engine::Ref<engine::Animation> _animOutOfMoves;
    engine::Ref<engine::Text> _txtTimer;
    engine::Ref<engine::Animation> _animTimer;
    engine::Ref<engine::Transform> _anchorTimer;
    engine::Ref<engine::GameObject> _timeUpBanner;
    engine::Ref<engine::Animation> _animTimeUp;
    engine::Ref<engine::GameObject> _frenzyOverlay;
    engine::Ref<engine::CanvasGroup> _frenzyOverlayGroup;
    engine::Ref<engine::Image> _imgCardPileBack;
    engine::Ref<engine::Image> _imgBackground;
    engine::Ref<engine::GameObject> _powerUpsPanel;
    engine::Ref<engine::GameObject> _multiplierPanel;
    engine::Ref<engine::GameObject> _coinsPanel;
    engine::Ref<engine::GameObject> _gemsPanel;
    engine::Ref<engine::Animation> _animCoinsPulse;
    engine::Ref<engine::Animation> _animGemsPulse;
    engine::Ref<engine::Transform> _anchorCoins;
    engine::Ref<engine::Transform> _anchorGems;
    engine::Ref<engine::Transform> _saw;
    engine::Ref<engine::RectTransform> _sawArm;
    engine::Ref<engine::Transform> _anchorDeath;
    engine::Ref<engine::Transform> _anchorObjectiveInfo;
    engine::Ref<engine::RectTransform> _rectTransUfo;
    engine::Ref<engine::Transform> _bubbleContainer;
    engine::Ref<engine::Image> _imgMasterFade;
    engine::Ref<engine::GameObject> _topHud;
    engine::Ref<engine::GameObject> _debugDeckPanel;
    engine::Ref<engine::Text> _txtDebugDeck;
    engine::Ref<engine::Text> _txtLevelTitle;
    engine::Ref<engine::GameObject> _ufoObject;
    engine::Ref<engine::GameObject> _fairyObject;
    engine::Ref<engine::GameObject> _bubbleTemplate;
    engine::Ref<engine::GameObject> _volcanoObject;
    engine::Ref<engine::GameObject> _volcanoFireball;
    engine::Ref<engine::Image> _imgVolcanoGlow;
    engine::Ref<engine::Transform> _anchorVolcanoGlow;
    engine::Ref<engine::GameObject> _swirlObject;
    engine::Ref<engine::Image> _imgSwirl;
    engine::Ref<engine::Transform> _anchorSwirl;
    std::vector<engine::Ref<engine::Image>> _imgSwirlCards;
    engine::Ref<engine::GameObject> _avalancheObject;
    engine::Ref<engine::Transform> _anchorAvalancheWobble;
    engine::Ref<engine::Animation> _animAvalanche;

protected:
    void OnCreate() override;
    void OnNewScreensRegistered() override;
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnScreenShowComplete() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

    // Set-up (ScreenGame.cpp, ScreenGameHud.cpp).
    void InitialiseHandHolders();
    void InitialiseBoosts();
    void InitialiseObjectives();
    void InitialiseBackground();
    void InitialiseReadySetGo();
    void InitialiseTitle();
    // Draws the fifteen swirl cards' motion (ScreenGameHazardSequences.cpp).
    void InitialiseSwirlCards();
    // At show: the UFO and fairy actors of the round's hazards, the hazard sequences idle.
    void InitialiseHazards();
    // Per-frame steps.
    void UpdateReadySetGo();
    void UpdateObjectives();
    void UpdateTimer();
    void UpdateStats();
    void UpdateMultiplier();
    void UpdateBoosts();
    void UpdateFire();
    void UpdateSwirl();
    void UpdateAvalanche();
    void UpdateDebugInfo();

    // The belt's steps (ScreenGameConveyor.cpp).
    void UpdateConveyorSpeed(float deltaTime, float& speed);
    void DealConveyorCards();
    // Deals one card onto the belt; false when the draw deck had none to give.
    bool DealConveyorCard();
    void PlaceConveyorCards(float& warning, float& spin, float& position, bool& pastWarning);
    void UpdateSaw(float deltaTime, float warning, float spin, float position, bool pastWarning);
    DisplayCard* TakePoolCard() const;
    void ReturnCardsUnder(engine::Transform* container);

    // The screen point of an anchor; zero without the anchor or the camera.
    engine::Vector2 ScreenPointOf(const engine::Transform* anchor) const;
    template <class T>
    static T* At(const std::vector<engine::Ref<T>>& list, int index) {
        return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get()
                                                                      : nullptr;
    }
    // A looping sound held by the screen: started when not held, stopped and emptied.
    static void StartLoop(engine::Ref<engine::AudioSource>& handle, std::string_view soundGroupID);
    static void StopLoop(engine::Ref<engine::AudioSource>& handle);

    // Belt.
    std::vector<engine::Ref<DisplayCard>> _conveyorCards;
    engine::Ref<DisplayCard> _draggedCard;
    std::shared_ptr<HandHolder::HandCard> _lastDroppedCard;
    bool _dealDraggable = true;
    float _xPos = 0;
    // Heads-up display: the values last shown.
    double _oldScore = 0;
    double _oldScoreMultiplier = 0;
    float _oldScoreMultiplierTimer = 0;
    float _oldScoreMultiplierScale = 0;
    uint64_t _oldCoins = 0;
    uint64_t _oldGems = 0;
    int _oldMoves = 0;
    float _freezeConveyorTime = 0;
    bool _debugToggleFreeze = false;
    bool _freezeTimer = false;
    bool _boostConveyorSpeed = false;
    int _dealIndex = 0;
    int _dealCount = 0;
    float _warningAlpha = 0;
    float _warningVolume = 0;
    float _bladeSpinSpeed = 0;
    float _bladePosition = 0;
    float _bladeSpinExtra = 0;
    float _bladePositionExtra = 0;
    bool _allowBladeMotion = true;
    bool _showMultiplierPulse = false;
    float _multiplierPulseTimer = 0;
    bool _newCompletion = false;
    // The held sounds; empty when not playing.
    engine::Ref<engine::AudioSource> _sfxConveyorWarning;
    engine::Ref<engine::AudioSource> _sfxConveyorHold;
    engine::Ref<engine::AudioSource> _sfxFrenzy;
    engine::Ref<engine::AudioSource> _sfxTimerEnding;
    engine::Ref<engine::AudioSource> _sfxFire;
    std::array<bool, BOOST_COUNT> _boostActive{};
    std::array<float, BOOST_COUNT> _boostTimer{};
    std::array<float, BOOST_COUNT> _boostTimerMax{};
    float _frenzyValue = 0;
    bool _readySetGo = false;
    bool _readySetGoPlayed = false;
    // Per objective of the round: 0 shown, 1 completion played.
    std::vector<int> _miniObjectiveState;
    float _gameOverTimer = 0;
    float _deadCounter = 0;
    float _nukeTimer = 0;
    int _oldGameTime = 0;
    float _oldTimerScale = 0;
    bool _timeUp = false;
    float _levelCompleteTimer = 0;
    uint64_t _bonusCoinAmount = 0;
    uint64_t _bonusGemAmount = 0;
    bool _fromReplay = false;
    bool _ftueFreezeConveyor = false;
    float _ftueConveyorSpeed = 1;
    bool _ftueFreezeBoosts = false;
    bool _ftueFreezeRocketTimeOut = false;
    bool _ftueFreezeFrenzyTimeOut = false;
    engine::Vector3 _positionSawArm;
    bool _debugHud = false;
    bool _debugDeckInfo = false;
    bool _volcanoErupt = false;
    float _volcanoPosition = 0;
    float _volcanoVelocity = 0;
    float _volcanoGlowScale = 0;
    float _volcanoGlowAlpha = 0;
    bool _swirlActive = false;
    float _swirlTime = 0;
    std::array<float, SWIRL_CARDS> _swirlCardZRotation{};
    std::array<float, SWIRL_CARDS> _swirlCardZRotationAdd{};
    std::array<float, SWIRL_CARDS> _swirlCardAngle{};
    std::array<float, SWIRL_CARDS> _swirlCardAngleAdd{};
    std::array<float, SWIRL_CARDS> _swirlCardDistance{};
    bool _avalancheActive = false;
    int _avalancheStage = 0;
    // The fall's cards have moved in this stage.
    bool _avalancheCardsMoved = false;

private:
    // The cards of every slot object but the last drop's, without those `excluded` names (none for null).
    std::vector<DisplayCard*> SlotCardsExceptLastDrop(bool (*excluded)(const DisplayCard&)) const;
    // The actors of the UFO and fairy objects; null without them.
    UFO* Ufo() const;
    Fairy* FairyActor() const;
    // The screen registered under that name in the screen facade; null (and no log) without it.
    static BraskEngine::ScreenBase* FindScreen(std::string_view screenName);
    void ShowMovesOrTime();
    void ShowScoreAndCoins();
    void ExplodeOldestConveyorCard();
    // The round's end moves the flow on: every flight still in the air lands first.
    void EndRoundTo(ControllerGameFlow::eGameFlowState state);
    // One boost's per-frame step: its count text, icon fill, timer and glow.
    void UpdateBoost(int index, int stock, float deltaTime);
    void UpdateFrenzyOverlay(float deltaTime);
    // The screen point of an anchor through the effects layer's camera; zero without the anchor or the camera.
    static engine::Vector2 EffectsScreenPointOf(const engine::Transform* anchor);
};
