/*
 * Fills the game screen's display from the round's state: objectives, title, the intro before
 * play, and the counters for moves, time, score, coins, gems and multiplier. The Initialise
 * methods set up a round; the Update methods then compare current values with remembered ones and
 * touch a widget mainly when something changed. The intro holds _readySetGo until its animation is
 * over, and then the music starts. The Pulse methods play a short animation and sound on request.
 */
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/Level.h"
#include "round/format/DisplayNumber.h"
#include "round/format/GlobalDefines.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FrontEndScreens.h"
#include "round/services/PlayerCollections.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/sound/SoundFacade.h"
#include "framework/startup/Facades.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using BraskEngine::SoundFacade;
using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eBoost;
using GameDefines::GlobalDefines;

namespace {

constexpr std::string_view LOG_PREFIX = "ScreenGame - ";
// The clock blips from 15 down to 11 seconds, the ending sound starts at 8 and the clock pulses from 5.
constexpr int BLIP_FIRST = 15;
constexpr int BLIP_LAST = 11;
constexpr int ENDING_SOUND_AT = 8;
constexpr int PULSE_FROM = 5;
// The clock swells by up to this share, so its scale runs between 1 and 1.4.
constexpr float TIMER_PULSE = 0.4f;
constexpr float FRENZY_MULTIPLIER_SCALE = 1.5f;
constexpr float FRENZY_MULTIPLIER_PULSE = 0.2f;
constexpr float FRENZY_MULTIPLIER_SPEED = 10;
constexpr int FRENZY_FACTOR = 2;

// The music of each zone, by eZone.
constexpr std::array<const char*, 9> ZONE_MUSIC{"MUSIC_BEACH",     "MUSIC_WILDWEST",   "MUSIC_JUNGLE",
                                                "MUSIC_SPACE",     "MUSIC_UNDERWATER", "MUSIC_VOLCANO",
                                                "MUSIC_FAIRYTALE", "MUSIC_ICE",        "MUSIC_CASINO"};

void SetText(engine::Text* text, const std::string& value) {
    // Skips equal text, so callers can pass their value in each frame without setting the widget
    // again.
    if (text != nullptr && text->GetText() != value) text->SetText(value);
}

void SetScale(engine::GameObject* object, float scale) {
    if (object != nullptr) object->GetTransform().SetLocalScale({scale, scale, 1});
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // Continues after the inserted text, so a replacement that contains the searched text is not
    // replaced again. The searched text must not be empty, since an empty one is found at every
    // position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

// Objectives.

void ScreenGame::InitialiseObjectives() {
    if (!ControllerRound::_pUseObjectives()) {
        for (int i = 0; i < OBJECTIVE_ROWS; ++i) {
            GlobalDefines::SetObjectActive(At(_objectiveRows, i), false);
            GlobalDefines::SetObjectActive(At(_objectiveTicks, i), false);
        }
        return;
    }
    const ControllerRound::ObjectiveList* objectives = ControllerRound::_pObjectives();
    const int count = objectives != nullptr ? static_cast<int>(objectives->size()) : 0;
    // One entry per objective: 0 until its completion animation has been started, then 1.
    // UpdateObjectives uses it to play that animation once.
    _miniObjectiveState.assign(static_cast<size_t>(count), 0);
    if (count > OBJECTIVE_ROWS) {
        engine::Log::Warning(std::string(LOG_PREFIX) + "The round has " + std::to_string(count) +
                             " objectives; the screen shows the first " + std::to_string(OBJECTIVE_ROWS));
    }
    for (int i = 0; i < OBJECTIVE_ROWS; ++i) {
        if (i < count) {
            const Objective* description =
                GameData::GetObjective((*objectives)[static_cast<size_t>(i)]._pOjectiveType());
            // An objective without a description keeps its old icon and texts, but its row is
            // still shown and animated.
            if (description != nullptr) {
                if (engine::Image* icon = At(_imgObjectiveIcons, i)) {
                    icon->SetSprite(engine::Sprite::Find(description->_pSprIcon()));
                }
                SetText(At(_txtObjectiveNames, i), Localise(description->_pShortDescription()));
                SetText(At(_txtObjectiveProgress, i), "");
            }
            if (engine::Animation* anim = At(_animObjectives, i)) anim->Play(ANIM_MINI_OBJECTIVE_START);
        }
        GlobalDefines::SetObjectActive(At(_objectiveTicks, i), false);
        // Rows past the number of objectives are hidden, which clears what a previous round with
        // more objectives showed.
        GlobalDefines::SetObjectActive(At(_objectiveRows, i), i < count);
    }
}

void ScreenGame::UpdateObjectives() {
    if (!ControllerRound::_pUseObjectives()) return;
    const ControllerRound::ObjectiveList* objectives = ControllerRound::_pObjectives();
    if (objectives == nullptr) return;
    const std::vector<std::string>* progress = ControllerRound::_pObjectivesProgressString();
    const std::vector<bool>* complete = ControllerRound::_pObjectivesComplete();
    // An objective past the rows has no row to show it.
    const size_t shown =
        std::min({objectives->size(), static_cast<size_t>(OBJECTIVE_ROWS), _miniObjectiveState.size()});
    for (size_t i = 0; i < shown; ++i) {
        const int row = static_cast<int>(i);
        if (GameData::GetObjective((*objectives)[i]._pOjectiveType()) != nullptr && progress != nullptr &&
            i < progress->size()) {
            SetText(At(_txtObjectiveProgress, row), (*progress)[i]);
        }
        // The round keeps reporting a finished objective as complete, so without the state check
        // the animation would restart in each update.
        if (complete != nullptr && i < complete->size() && (*complete)[i] && _miniObjectiveState[i] == 0) {
            if (engine::Animation* anim = At(_animObjectives, row)) anim->Play(ANIM_MINI_OBJECTIVE_COMPLETE);
            _miniObjectiveState[i] = 1;
        }
    }
}

// Title, intro and music.

void ScreenGame::InitialiseTitle() {
    std::string title;
    if (ControllerRound::_pIsEvent()) {
        title = Localise(ControllerRound::_pEventName());
    } else if (const std::shared_ptr<const Level> level = GameData::GetLevel(ControllerRound::_pLevel())) {
        const std::string number = std::to_string(ControllerRound::_pLevel());
        // A tutorial's text holds a placeholder for the number: level 12 turns "[A]" into "12".
        // Other levels get the word, a space and the number.
        title = level->_pIsTutorial() ? ReplaceAll(Localise("ACADEMY_03"), "[A]", number)
                                      : Localise("LEVELINFO_LEVEL") + " " + number;
    }
    SetText(_txtLevelTitle.Get(), title);
}

void ScreenGame::InitialiseReadySetGo() {
    _readySetGo = true;
    _readySetGoPlayed = false;
    GlobalDefines::SetObjectActive(_readySetGoObject.Get(), false);
    // The feature popup belongs to the player's current map level alone; events, replays and other
    // levels go straight to the intro.
    if (ControllerRound::_pIsEvent() || _fromReplay || ControllerRound::_pLevel() != PlayerCollections::_pMapLevel()) {
        return;
    }
    const std::shared_ptr<const Level> level = GameData::GetLevel(ControllerRound::_pLevel());
    if (!level || !level->_pShowLevelFeaturePopup()) return;
    BraskEngine::ScreenBase* popup = FindScreen(FrontEndScreens::POPUP_NEW_FEATURE);
    if (popup == nullptr) return;
    if (auto* feature = dynamic_cast<FrontEndScreens::INewFeaturePopup*>(popup)) {
        feature->Initialise(Localise(level->_pLevelFeatureMessage()),
                            engine::Sprite::Find(level->_pLevelFeatureSprite()), nullptr);
    }
    if (BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance()) {
        facade->ShowPopupOverlay(popup);
    }
}

// Moves through three steps over several frames: wait until the popup is closed, start the intro
// animation, then wait for its end. Only the last step clears _readySetGo and starts the music.
void ScreenGame::UpdateReadySetGo() {
    if (!_readySetGo) return;
    if (!_readySetGoPlayed) {
        // The level's feature popup goes first; without the popup's screen the round waits.
        const BraskEngine::ScreenBase* popup = FindScreen(FrontEndScreens::POPUP_NEW_FEATURE);
        // A popup that was never opened is not showing either, so a level without a new feature
        // passes here at once.
        if (popup == nullptr || popup->_pIsShowing()) return;
        GlobalDefines::SetObjectActive(_readySetGoObject.Get(), true);
        if (_animReadySetGo) _animReadySetGo->Play();
        _readySetGoPlayed = true;
        // Leaves the check for the animation's end to the next call.
        return;
    }
    // Without the intro's animation the round does not start.
    if (!_animReadySetGo || _animReadySetGo->IsPlaying()) return;
    _readySetGo = false;
    GlobalDefines::SetObjectActive(_readySetGoObject.Get(), false);
    StartLevelMusic();
}

void ScreenGame::StartLevelMusic() {
    if (!SoundFacade::_pExists()) return;
    const char* music = nullptr;
    if (ControllerRound::_pIsEvent()) {
        music = "MUSIC_EVENT";
    } else {
        const int zone = PlayerCollections::LevelToZone(ControllerRound::_pLevel());
        // The zone is an index into the table, so the table's order must match eZone. A zone below
        // 0 or from 9 up plays no music.
        if (zone >= 0 && static_cast<size_t>(zone) < ZONE_MUSIC.size()) music = ZONE_MUSIC[static_cast<size_t>(zone)];
    }
    if (music != nullptr) SoundFacade::_pInstance()->PlayMusic(music, 0, false);
}

// Heads-up display.

void ScreenGame::UpdateStats() {
    ShowMovesOrTime();
    ShowScoreAndCoins();
    UpdateMultiplier();
}

// Moves and time share one text and one object. A moves limit wins: with both limits set, the
// method returns before it reaches the clock.
void ScreenGame::ShowMovesOrTime() {
    const bool hasMoves = ControllerRound::_pHasMovesLimit();
    const bool hasTime = ControllerRound::_pHasTimeLimit();
    GlobalDefines::SetObjectActive(_timerObject.Get(), hasTime || hasMoves);
    if (hasMoves) {
        const int moves = ControllerRound::_pMovesRemaining();
        // Everything below happens only on a change, so the notice and sound for running out play
        // once and not in each frame at 0. If moves are added later, the text turns white again
        // and the notice goes away.
        if (moves == _oldMoves) return;
        GlobalDefines::SetObjectActive(_outOfMoves.Get(), moves == 0);
        if (_txtTimer) _txtTimer->SetColor(moves == 0 ? engine::Color::RED : engine::Color::WHITE);
        if (moves == 0) {
            if (_animOutOfMoves) ExtensionMethods::RewindAndPlay(*_animOutOfMoves);
            PlaySound("GAME_OUTOFMOVES");
        }
        SetText(_txtTimer.Get(), std::to_string(moves));
        _oldMoves = moves;
        return;
    }
    if (!hasTime) return;
    const float gameTime = ControllerRound::_pGameTime();
    // Cuts off the fraction, so 10.9 seconds shows as 10.
    const int seconds = static_cast<int>(gameTime);
    if (seconds != _oldGameTime) {
        SetText(_txtTimer.Get(), std::to_string(seconds));
        // Inside the change test, so there is at most one blip per whole second; the intro stays
        // silent.
        if (!_readySetGo && seconds <= BLIP_FIRST && seconds >= BLIP_LAST) PlaySound("GAME_TIMERBLIP");
        // The stored sound keeps a second one from starting if added time makes the clock pass 8
        // again while it is still held.
        if (seconds == ENDING_SOUND_AT && !_sfxTimerEnding && SoundFacade::_pExists()) {
            _sfxTimerEnding = SoundFacade::_pInstance()->PlayOneShotSFX("GAME_TIMERENDING");
        }
        _oldGameTime = seconds;
    }
    float scale = 1;
    if (seconds <= PULSE_FROM) {
        // The remainder makes each second half a sine wave: at 4.5 seconds the scale is 1.4 and at
        // 4 it is back to 1, so there is no jump between seconds. Because seconds are cut off,
        // pulsing begins just below 6.
        scale = 1 + TIMER_PULSE * std::sin(std::fmod(gameTime * engine::Mathf::PI, engine::Mathf::PI));
    }
    // Also brings the clock back to normal size when added time lifts it above the pulsing range.
    if (scale != _oldTimerScale) {
        SetScale(_timerObject.Get(), scale);
        _oldTimerScale = scale;
    }
}

void ScreenGame::ShowScoreAndCoins() {
    const double score = ControllerRound::_pScore();
    if (score != _oldScore) {
        SetText(_txtScore.Get(), DisplayNumber::Grouped(score));
        _oldScore = score;
    }
    const uint64_t coins = ControllerRound::_pCoins();
    if (coins != _oldCoins) {
        SetText(_txtCoins.Get(), std::to_string(coins));
        _oldCoins = coins;
    }
    const uint64_t gems = ControllerRound::_pGems();
    if (gems != _oldGems) {
        SetText(_txtGems.Get(), std::to_string(gems));
        _oldGems = gems;
    }
}

void ScreenGame::UpdateMultiplier() {
    const bool frenzy = GetBoostActive(static_cast<int>(eBoost::FRENZY));
    double multiplier = ControllerRound::_pScoreMultiplier();
    // Doubles the displayed number only; the round's own multiplier is not changed here. A
    // multiplier of 3 reads "x6" during a frenzy.
    if (frenzy) multiplier *= FRENZY_FACTOR;
    GlobalDefines::SetObjectActive(_frenzyParticles.Get(), frenzy);
    if (multiplier != _oldScoreMultiplier) {
        SetText(_txtScoreMultiplier.Get(), "x" + DisplayNumber::Grouped(multiplier));
        _oldScoreMultiplier = multiplier;
    }
    float scale = 1;
    if (frenzy) {
        const auto time = static_cast<float>(engine::Time::TimeSinceStart());
        // Swings between 1.3 and 1.7, with a full swing about every 0.63 seconds.
        scale = FRENZY_MULTIPLIER_SCALE + FRENZY_MULTIPLIER_PULSE * std::sin(FRENZY_MULTIPLIER_SPEED * time);
    }
    if (scale != _oldScoreMultiplierScale) {
        if (_txtScoreMultiplier) SetScale(&_txtScoreMultiplier->GetGameObject(), scale);
        _oldScoreMultiplierScale = scale;
    }
    const float fill = ControllerRound::_pScoreMultiplierTimerNormalised();
    // NaN differs from every number, itself included, so the comparison alone would let it
    // through; the second test keeps the last valid fill instead.
    if (fill != _oldScoreMultiplierTimer && !std::isnan(fill)) {
        if (_imgMultiplierTimer) _imgMultiplierTimer->SetFillAmount(fill);
        _oldScoreMultiplierTimer = fill;
    }
    // From here on only a requested pulse is handled: its delay counts down, and then the
    // animation plays once and the request is cleared.
    if (!_showMultiplierPulse) return;
    _multiplierPulseTimer = std::max(_multiplierPulseTimer - engine::Time::DeltaTime(), 0.0f);
    if (_multiplierPulseTimer > 0) return;
    if (_animMultiplier) _animMultiplier->Play(ANIM_MULTIPLIER_PULSE);
    _showMultiplierPulse = false;
}

void ScreenGame::StartMultiplierPulse(float timer) {
    // A new request replaces the delay of one still waiting, so the two give a single pulse. With
    // a delay of 0 it plays in the next UpdateMultiplier.
    _showMultiplierPulse = true;
    _multiplierPulseTimer = timer;
}

void ScreenGame::PulseTimer() {
    // Rewinding first makes the pulse start over when bonuses follow each other quickly.
    if (_animTimer) ExtensionMethods::RewindAndPlay(*_animTimer);
    PlaySound("GAME_TIMERBONUS");
}

void ScreenGame::PulseCoins() {
    constexpr int COIN_SOUNDS = 5;
    if (_animCoinsPulse) ExtensionMethods::RewindAndPlay(*_animCoinsPulse);
    // The range excludes its upper end, so the added 1 makes the names run from COIN_COLLECT1 to
    // COIN_COLLECT5.
    PlaySound("COIN_COLLECT" + std::to_string(engine::Random::Range(1, COIN_SOUNDS + 1)));
}

void ScreenGame::PulseGems() {
    if (_animGemsPulse) ExtensionMethods::RewindAndPlay(*_animGemsPulse);
    PlaySound("GEM_COLLECT");
}
