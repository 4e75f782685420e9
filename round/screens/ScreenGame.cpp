/*
 * Takes the play screen through one round after another. OnShowScreen resets the values of the
 * previous round and lays the screen out from what ControllerRound reports, OnFrame then runs the
 * update steps while the screen shows, and OnExitScreen hands cards back, ends effects and
 * silences the loops, so that the next OnShowScreen can start from empty sound handles. The static
 * accessors reach the same state through the current instance and give neutral answers when there
 * is none.
 */
#include "round/screens/ScreenGame.h"

#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/format/GlobalDefines.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/FrontEndScreens.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/sound/SoundFacade.h"
#include "framework/startup/Facades.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <limits>
#include <utility>

using BraskEngine::SoundFacade;
using GameDefines::eFeature;
using GameDefines::GlobalDefines;

ENGINE_REGISTER_TYPE(ScreenGame)

namespace {

// The master fade picture clears at 4 per second.
constexpr float MASTER_FADE_SPEED = 4;
// The slot column: event rounds centre it, level rounds align it to the bottom up to level 10.
constexpr int LAST_BOTTOM_ALIGNED_LEVEL = 10;
constexpr float EVENT_COLUMN_SPACING = 100;
constexpr float EVENT_COLUMN_Y = 1800;
constexpr float EVENT_COLUMN_HEIGHT = 2000;
constexpr float LEVEL_COLUMN_Y = 1550;
constexpr float LEVEL_COLUMN_HEIGHT = 1620;
constexpr float LEVEL_COMPLETE_TIME = 4;

}  // namespace

void ScreenGame::Describe(engine::TypeBuilder<ScreenGame>& type) {
    ENGINE_FIELD(type, _transConveyorCards);
    ENGINE_FIELD(type, _rectTransConveyor);
    ENGINE_FIELD(type, _displayCardTemplate);
    ENGINE_FIELD(type, _txtScore);
    ENGINE_FIELD(type, _txtScoreMultiplier);
    ENGINE_FIELD(type, _txtCoins);
    ENGINE_FIELD(type, _txtGems);
    ENGINE_FIELD(type, _animMultiplier);
    ENGINE_FIELD(type, _imgMultiplierTimer);
    ENGINE_FIELD(type, _anchorMultiplier);
    ENGINE_FIELD(type, _imgWarning1);
    ENGINE_FIELD(type, _imgWarning2);
    ENGINE_FIELD(type, _handHolders);
    ENGINE_FIELD(type, _handHolderColumn);
    ENGINE_FIELD(type, _txtBoostCounts);
    ENGINE_FIELD(type, _imgBoostIcons);
    ENGINE_FIELD(type, _imgBoostGlows);
    ENGINE_FIELD(type, _anchorBoosts);
    ENGINE_FIELD(type, _anchorNukes);
    ENGINE_FIELD(type, _btnSpeedUpConveyor);
    ENGINE_FIELD(type, _transSpeedUpConveyorScale);
    ENGINE_FIELD(type, _imgSpeedUpConveyorOverlay);
    ENGINE_FIELD(type, _anchorSpeedUpConveyor);
    ENGINE_FIELD(type, _readySetGoObject);
    ENGINE_FIELD(type, _animReadySetGo);
    ENGINE_FIELD(type, _objectivesComplete);
    ENGINE_FIELD(type, _animObjectivesComplete);
    ENGINE_FIELD(type, _bonusCoinRow);
    ENGINE_FIELD(type, _bonusGemRow);
    ENGINE_FIELD(type, _txtBonusCoins);
    ENGINE_FIELD(type, _txtBonusGems);
    ENGINE_FIELD(type, _anchorBonusCoins);
    ENGINE_FIELD(type, _anchorBonusGems);
    ENGINE_FIELD(type, _objectiveRows);
    ENGINE_FIELD(type, _anchorObjectives);
    ENGINE_FIELD(type, _animObjectives);
    ENGINE_FIELD(type, _imgObjectiveIcons);
    ENGINE_FIELD(type, _objectiveTicks);
    ENGINE_FIELD(type, _txtObjectiveNames);
    ENGINE_FIELD(type, _txtObjectiveProgress);
    ENGINE_FIELD(type, _particlesLevelComplete);
    ENGINE_FIELD(type, _frenzyParticles);
    ENGINE_FIELD(type, _timerObject);
    ENGINE_FIELD(type, _imgTimerIcon);
    ENGINE_FIELD(type, _sprTimer);
    ENGINE_FIELD(type, _sprMoves);
    ENGINE_FIELD(type, _outOfMoves);
    ENGINE_FIELD(type, _animOutOfMoves);
    ENGINE_FIELD(type, _txtTimer);
    ENGINE_FIELD(type, _animTimer);
    ENGINE_FIELD(type, _anchorTimer);
    ENGINE_FIELD(type, _timeUpBanner);
    ENGINE_FIELD(type, _animTimeUp);
    ENGINE_FIELD(type, _frenzyOverlay);
    ENGINE_FIELD(type, _frenzyOverlayGroup);
    ENGINE_FIELD(type, _imgCardPileBack);
    ENGINE_FIELD(type, _imgBackground);
    ENGINE_FIELD(type, _powerUpsPanel);
    ENGINE_FIELD(type, _multiplierPanel);
    ENGINE_FIELD(type, _coinsPanel);
    ENGINE_FIELD(type, _gemsPanel);
    ENGINE_FIELD(type, _animCoinsPulse);
    ENGINE_FIELD(type, _animGemsPulse);
    ENGINE_FIELD(type, _anchorCoins);
    ENGINE_FIELD(type, _anchorGems);
    ENGINE_FIELD(type, _saw);
    ENGINE_FIELD(type, _sawArm);
    ENGINE_FIELD(type, _anchorDeath);
    ENGINE_FIELD(type, _anchorObjectiveInfo);
    ENGINE_FIELD(type, _rectTransUfo);
    ENGINE_FIELD(type, _bubbleContainer);
    ENGINE_FIELD(type, _imgMasterFade);
    ENGINE_FIELD(type, _topHud);
    ENGINE_FIELD(type, _debugDeckPanel);
    ENGINE_FIELD(type, _txtDebugDeck);
    ENGINE_FIELD(type, _txtLevelTitle);
    ENGINE_FIELD(type, _ufoObject);
    ENGINE_FIELD(type, _fairyObject);
    ENGINE_FIELD(type, _bubbleTemplate);
    ENGINE_FIELD(type, _volcanoObject);
    ENGINE_FIELD(type, _volcanoFireball);
    ENGINE_FIELD(type, _imgVolcanoGlow);
    ENGINE_FIELD(type, _anchorVolcanoGlow);
    ENGINE_FIELD(type, _swirlObject);
    ENGINE_FIELD(type, _imgSwirl);
    ENGINE_FIELD(type, _anchorSwirl);
    ENGINE_FIELD(type, _imgSwirlCards);
    ENGINE_FIELD(type, _avalancheObject);
    ENGINE_FIELD(type, _anchorAvalancheWobble);
    // This field ends without a semicolon because the method registrations chain onto its result;
    // a new field belongs above it.
    ENGINE_FIELD(type, _animAvalanche)
        .Method("OnBtnPause", &ScreenGame::OnBtnPause)
        .Method("OnBtnObjective", &ScreenGame::OnBtnObjective)
        .Method("OnBtnBoost", &ScreenGame::OnBtnBoost)
        .Method("OnBtnDeadSpace", &ScreenGame::OnBtnDeadSpace)
        .Method("OnBtnSpeedUpConveyor_PointerDown", &ScreenGame::OnBtnSpeedUpConveyor_PointerDown)
        .Method("OnBtnSpeedUpConveyor_PointerUp", &ScreenGame::OnBtnSpeedUpConveyor_PointerUp);
}

// Statics.

DisplayCard* ScreenGame::_pDraggedCard() {
    // The drag is held by the screen, so without one there is no dragged card and the setter below
    // drops its argument.
    const ScreenGame* screen = _pInstance();
    return screen != nullptr ? screen->_draggedCard.Get() : nullptr;
}

void ScreenGame::_pDraggedCard(DisplayCard* card) {
    if (ScreenGame* screen = _pInstance()) screen->_draggedCard = card;
}

std::shared_ptr<HandHolder::HandCard> ScreenGame::_pLastDroppedCard() {
    const ScreenGame* screen = _pInstance();
    // Ownership is shared, so the entry outlives its removal from a slot for as long as it is held
    // here or by a caller.
    return screen != nullptr ? screen->_lastDroppedCard : nullptr;
}

void ScreenGame::_pLastDroppedCard(std::shared_ptr<HandHolder::HandCard> entry) {
    if (ScreenGame* screen = _pInstance()) screen->_lastDroppedCard = std::move(entry);
}

bool ScreenGame::_pSwirlActive() {
    const ScreenGame* screen = _pInstance();
    return screen != nullptr && screen->_swirlActive;
}

float ScreenGame::_pSwirlTime() {
    const ScreenGame* screen = _pInstance();
    return screen != nullptr ? screen->_swirlTime : 0.0f;
}

bool ScreenGame::_pAvalancheActive() {
    const ScreenGame* screen = _pInstance();
    return screen != nullptr && screen->_avalancheActive;
}

int ScreenGame::_pAvalancheStage() {
    const ScreenGame* screen = _pInstance();
    return screen != nullptr ? screen->_avalancheStage : 0;
}

bool ScreenGame::GetBoostActive(int boost) const {
    // The range test comes first, so an unknown boost number reads as inactive and never indexes
    // the array.
    return boost >= 0 && boost < BOOST_COUNT && _boostActive[static_cast<size_t>(boost)];
}

BraskEngine::ScreenBase* ScreenGame::FindScreen(std::string_view screenName) {
    const BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    return facade != nullptr ? facade->FindScreen(screenName) : nullptr;
}

engine::Vector2 ScreenGame::ScreenPointOf(const engine::Transform* anchor) const {
    // Zero is returned for a missing anchor or camera, so a caller gets a usable point but cannot
    // tell it from a real one at the origin.
    if (anchor == nullptr || _pUiCamera() == nullptr) return engine::Vector2::ZERO;
    return engine::RectTransformUtility::WorldToScreenPoint(_pUiCamera(), anchor->GetPosition());
}

void ScreenGame::StartLoop(engine::Ref<engine::AudioSource>& handle, std::string_view soundGroupID) {
    // A filled handle is taken to mean that the loop is already running, so repeated calls do not
    // stack sounds. Without the sound facade the handle stays empty and a later call tries again.
    if (handle || !SoundFacade::_pExists()) return;
    handle = SoundFacade::_pInstance()->PlayLoopingSFX(soundGroupID);
}

void ScreenGame::StopLoop(engine::Ref<engine::AudioSource>& handle) {
    if (!handle) return;
    if (SoundFacade::_pExists()) SoundFacade::_pInstance()->StopLoopingAudioByAudioSource(handle);
    // Cleared even when the sound facade is gone, because StartLoop refuses to start while the
    // handle is filled.
    handle = nullptr;
}

// Life cycle.

void ScreenGame::OnCreate() {
    ScreenBaseProject::OnCreate();
    _boostActive.fill(false);
    _boostTimer.fill(0);
    _boostTimerMax.fill(0);
    if (_sawArm) {
        // Read at creation, so this is the arm's place as laid out in the scene, with z set to 0.
        const engine::Vector2 rest = _sawArm->GetAnchoredPosition();
        _positionSawArm = {rest.x, rest.y, 0};
    }
    _debugHud = true;
    _debugDeckInfo = false;
}

void ScreenGame::OnNewScreensRegistered() {
    ScreenBaseProject::OnNewScreensRegistered();
    // Looked up here and not in OnCreate, because another screen can be found by name once it is
    // registered.
    AddLayer(FindScreen(FrontEndScreens::LAYER_STATS));
    AddLayer(ScreenLayerEffects::_pInstance());
}

// Runs at each showing, so a value that must not carry over from the last round has to be reset
// here. Switches such as _debugHud and _debugDeckInfo are set in OnCreate instead, and this method
// leaves them as they are.
void ScreenGame::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();

    // The first frame shows every value again.
    _oldScore = _oldScoreMultiplier = std::numeric_limits<double>::max();
    _oldGems = _oldCoins = std::numeric_limits<uint64_t>::max();
    _oldScoreMultiplierTimer = _oldScoreMultiplierScale = _oldTimerScale = std::numeric_limits<float>::max();
    _oldGameTime = _oldMoves = std::numeric_limits<int>::max();
    if (_imgMultiplierTimer) _imgMultiplierTimer->SetFillAmount(0);
    _newCompletion = false;
    // The sounds were stopped at exit.
    _sfxConveyorWarning = _sfxConveyorHold = _sfxFrenzy = _sfxTimerEnding = _sfxFire = nullptr;

    InitialiseConveyor();
    InitialiseBubbles();
    InitialiseHandHolders();
    InitialiseBoosts();
    InitialiseObjectives();
    InitialiseBackground();
    InitialiseReadySetGo();

    GlobalDefines::SetObjectActive(_objectivesComplete.Get(), false);
    GlobalDefines::SetObjectActive(_timeUpBanner.Get(), false);
    _timeUp = false;
    GlobalDefines::SetObjectActive(_outOfMoves.Get(), false);
    const bool hasTime = ControllerRound::_pHasTimeLimit();
    const bool hasMoves = ControllerRound::_pHasMovesLimit();
    // One panel serves both limits: it shows for either, and a round with both gets the timer
    // picture because time is tested first.
    GlobalDefines::SetObjectActive(_timerObject.Get(), hasTime || hasMoves);
    if (_imgTimerIcon && (hasTime || hasMoves)) _imgTimerIcon->SetSprite(hasTime ? _sprTimer : _sprMoves);
    const bool isEvent = ControllerRound::_pIsEvent();
    GlobalDefines::SetObjectActive(_coinsPanel.Get(), !isEvent);
    GlobalDefines::SetObjectActive(_gemsPanel.Get(), !isEvent);
    GlobalDefines::SetObjectActive(_frenzyOverlay.Get(), false);
    // Gives the panel its state for the first frame; OnFrame sets it again while the screen shows
    // and adds the _debugHud switch.
    GlobalDefines::SetObjectActive(_powerUpsPanel.Get(), FeatureUnlocks::CheckPermission(eFeature::POWER_UPS));
    GlobalDefines::SetObjectActive(_multiplierPanel.Get(), FeatureUnlocks::CheckPermission(eFeature::SCORE_MULTIPLIER));

    _gameOverTimer = 0;
    _deadCounter = 0;
    _levelCompleteTimer = LEVEL_COMPLETE_TIME;
    if (engine::ParticleSystem* particles = _particlesLevelComplete.Get()) {
        GlobalDefines::SetObjectActive(&particles->GetGameObject(), false);
        particles->Stop();
    }
    if (_animMultiplier) _animMultiplier->Play(ANIM_MULTIPLIER_PULSE_INIT);

    // These freeze flags start off, so none set in the last round carries into this one.
    _ftueFreezeConveyor = _ftueFreezeBoosts = _ftueFreezeRocketTimeOut = _ftueFreezeFrenzyTimeOut = false;
    _debugToggleFreeze = false;
    _freezeTimer = false;
    _ftueConveyorSpeed = 1;
    _dealDraggable = true;
    _frenzyValue = 0;
    GlobalDefines::SetObjectActive(_debugDeckPanel.Get(), false);

    if (_animCoinsPulse) ExtensionMethods::SetToLastFrameOfAnim(*_animCoinsPulse);
    if (_animGemsPulse) ExtensionMethods::SetToLastFrameOfAnim(*_animGemsPulse);
    // Opaque at first; OnFrame clears it at MASTER_FADE_SPEED, which takes 1 / 4 = 0.25 seconds.
    if (_imgMasterFade) ExtensionMethods::SetAlpha(*_imgMasterFade, 1);

    InitialiseTitle();

    InitialiseHazards();
}

void ScreenGame::OnScreenShowComplete() { ScreenBaseProject::OnScreenShowComplete(); }

void ScreenGame::OnExitScreen() {
    ScreenBaseProject::OnExitScreen();
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (slot) slot->ReturnCardsInHandToPool();
    }
    // These two also run in OnShowScreen, so a change to either has to suit a round that is ending
    // as well as one that is starting.
    InitialiseConveyor();
    InitialiseBubbles();
    // Nothing of this round plays on into the next one; what was still flying is credited now.
    ScreenLayerEffects::EndAllEffects();
    // Each call also empties its handle, which lets StartLoop begin the loop again in the next
    // round.
    StopLoop(_sfxConveyorHold);
    StopLoop(_sfxConveyorWarning);
    StopLoop(_sfxFrenzy);
    StopLoop(_sfxTimerEnding);
    StopLoop(_sfxFire);
}

void ScreenGame::OnFrame() {
    // The base class gets its frame even while the screen is hidden; the round's own steps wait
    // for the check below.
    ScreenBaseProject::OnFrame();
    // The round runs on the screen only while it shows.
    if (!_pIsShowing()) return;
    UpdateReadySetGo();
    UpdateGameOver();
    UpdateLevelComplete();
    UpdateObjectives();
    UpdateConveyor();
    UpdateTimer();
    UpdateStats();
    UpdateBoosts();
    UpdateFire();
    UpdateSwirl();
    UpdateAvalanche();
    UpdateDebugInfo();
    if (_imgMasterFade) {
        // With a frame of 0.05 seconds alpha drops by 0.2, so 1 becomes 0.8. The clamp holds it at
        // 0 once the fade is over, since the subtraction goes on every frame.
        const float alpha = _imgMasterFade->GetColor().a - MASTER_FADE_SPEED * engine::Time::DeltaTime();
        ExtensionMethods::SetAlpha(*_imgMasterFade, engine::Mathf::Clamp01(alpha));
    }
    GlobalDefines::SetObjectActive(_topHud.Get(), _debugHud);
    // Both conditions are needed: turning the display on must not reveal a panel whose feature is
    // not permitted yet.
    GlobalDefines::SetObjectActive(_powerUpsPanel.Get(),
                                   _debugHud && FeatureUnlocks::CheckPermission(eFeature::POWER_UPS));
}

void ScreenGame::UpdateDebugInfo() {
    // Works one way: it hides the panel while the switch is off and never opens it.
    if (!_debugDeckInfo) GlobalDefines::SetObjectActive(_debugDeckPanel.Get(), false);
}

// Set-up.

void ScreenGame::InitialiseHandHolders() {
    // The column is laid out again each round, because the previous one may have been of the other
    // kind.
    if (engine::VerticalLayoutGroup* column = _handHolderColumn.Get()) {
        // The cast is unchecked: it relies on the column's object having a rectangle transform.
        auto& rect = static_cast<engine::RectTransform&>(column->GetTransform());
        // Read so that x and the width can be written back unchanged; the branches set y and the
        // height.
        const engine::Vector2 position = rect.GetAnchoredPosition();
        const engine::Vector2 size = rect.GetSizeDelta();
        if (ControllerRound::_pIsEvent()) {
            column->SetChildAlignment(engine::TextAnchor::MiddleCenter);
            column->SetSpacing(EVENT_COLUMN_SPACING);
            rect.SetAnchoredPosition({position.x, EVENT_COLUMN_Y});
            rect.SetSizeDelta({size.x, EVENT_COLUMN_HEIGHT});
        } else {
            // Level 10 is still aligned to the bottom and level 11 is centred; level 0 counts as a
            // low level too.
            column->SetChildAlignment(ControllerRound::_pLevel() <= LAST_BOTTOM_ALIGNED_LEVEL
                                          ? engine::TextAnchor::LowerCenter
                                          : engine::TextAnchor::MiddleCenter);
            // Set explicitly, since an event round leaves a spacing of 100 behind.
            column->SetSpacing(0);
            rect.SetAnchoredPosition({position.x, LEVEL_COLUMN_Y});
            rect.SetSizeDelta({size.x, LEVEL_COLUMN_HEIGHT});
        }
    }
    const int shown = ControllerRound::_pNumberOfHands();
    for (size_t i = 0; i < _handHolders.size(); ++i) {
        HandHolder* slot = _handHolders[i].Get();
        // A missing slot is skipped but its number is not reused, so the others' indices match
        // their places in _handHolders.
        if (slot == nullptr) continue;
        // Slots past the count are initialised too and then hidden: with 3 hands and 5 slots,
        // indices 0 to 2 show, 3 and 4 do not.
        slot->Initialise(static_cast<int>(i));
        GlobalDefines::SetObjectActive(&slot->GetGameObject(), static_cast<int>(i) < shown);
    }
}

void ScreenGame::InitialiseBoosts() {
    _boostActive.fill(false);
    _boostTimer.fill(0);
}

// One index picks from both picture tables, so the card back and the background come from matching
// entries.
void ScreenGame::InitialiseBackground() {
    constexpr int EVENT_INDEX = static_cast<int>(GameDefines::eZone::EVENT);
    constexpr int LEVEL_ZERO_INDEX = 6;
    int index = ControllerRound::_pIsEvent() ? EVENT_INDEX : ControllerRound::_pZone();
    // Level 0 uses its own entry whatever its zone; an event keeps the event entry, even if its
    // level reads 0.
    if (!ControllerRound::_pIsEvent() && ControllerRound::_pLevel() == 0) index = LEVEL_ZERO_INDEX;
    const auto picture = [index](const std::vector<SpriteName>* table) -> std::shared_ptr<engine::Sprite> {
        // A table that is absent or too short gives a null picture instead of a read past its end,
        // and the images are then handed null.
        if (table == nullptr || index < 0 || static_cast<size_t>(index) >= table->size()) return nullptr;
        return engine::Sprite::Find((*table)[static_cast<size_t>(index)]);
    };
    // Looked up once, so the pile and the swirl cards share one sprite.
    const std::shared_ptr<engine::Sprite> back = picture(GameData::_pCardBackSprites());
    if (_imgCardPileBack) _imgCardPileBack->SetSprite(back);
    for (const engine::Ref<engine::Image>& swirlCard : _imgSwirlCards) {
        if (swirlCard) swirlCard->SetSprite(back);
    }
    if (_imgBackground) _imgBackground->SetSprite(picture(GameData::_pBackgroundSprites()));
    InitialiseSwirlCards();
}
