/*
 * Boots the shipped game once per test, steps it until its start-up graph is done, then works
 * through the live SoundFacade. One test plays each listed effect and music id and inspects the
 * source that results, then counts the problems logged on the way. The other reads volumes back
 * from the mixer. Both rely on the fixture's data folder, log capture and engine, which are built
 * in that order before the test body runs.
 */
#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundVolumeHandler.h"
#include "framework/startup/InitialisationFacade.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using BraskEngine::SoundFacade;

namespace {

// Every sound group the game plays by name: the menus' and popups' sounds, the round's, and the music.
const char* const EFFECT_IDS[] = {"GUI_SELECT",
                                  "GUI_BACK",
                                  "GUI_POPUP_APPEAR",
                                  "GUI_POPUP_CLOSE",
                                  "GUI_MENU_IN",
                                  "GUI_MENU_OUT",
                                  "GUI_SWITCHTAB",
                                  "GUI_BUYBOOST",
                                  "GUI_SLIDERRELEASE",
                                  "GUI_FTUE_POPUP_APPEAR",
                                  "GUI_FTUE_POPUP_CLOSE",
                                  "eGuiSounds.GUI_POPUP_APPEAR",
                                  "eGuiSounds.GUI_POPUP_CLOSE",
                                  "COIN_COLLECT1",
                                  "COIN_COLLECT2",
                                  "COIN_COLLECT3",
                                  "COIN_COLLECT4",
                                  "COIN_COLLECT5",
                                  "GEM_COLLECT",
                                  "MAP_NEWLEVELUNLOCKED",
                                  "GAME_AVALANCHE1",
                                  "GAME_AVALANCHE2",
                                  "GAME_BLOCKERCRACK",
                                  "GAME_BLOCKERDESTROY",
                                  "GAME_BOMBEXPLOSION",
                                  "GAME_BOOSTFREEZE",
                                  "GAME_BOOSTFRENZY",
                                  "GAME_BOOSTFRENZY_LOOP",
                                  "GAME_BOOSTROCKET_CANCEL",
                                  "GAME_BOOSTROCKET_HIT",
                                  "GAME_BOOSTROCKET_LAUNCH",
                                  "GAME_BOOSTROCKET_SELECT",
                                  "GAME_BUBBLE_APPEAR",
                                  "GAME_BUBBLE_MOVE",
                                  "GAME_BUBBLE_POP",
                                  "GAME_CARDDRAG",
                                  "GAME_CARDPLACED",
                                  "GAME_CARDTURN",
                                  "GAME_CARDUNFREEZE",
                                  "GAME_CONVEYOREND",
                                  "GAME_CONVEYORHOLD_LOOP",
                                  "GAME_CONVEYORWARNING_LOOP",
                                  "GAME_DEADHAND",
                                  "GAME_FAIRYGIGGLES1",
                                  "GAME_FAIRYGIGGLES2",
                                  "GAME_FAIRYGIGGLES3",
                                  "GAME_FAIRYMAGIC",
                                  "GAME_FIREBALL_HIT",
                                  "GAME_FIREBALL_LAUNCH",
                                  "GAME_FIRE_LOOP",
                                  "GAME_JOKERLAUGH",
                                  "GAME_LEVELCOMPLETE",
                                  "GAME_LEVELUP",
                                  "GAME_MADEHAND",
                                  "GAME_MULTIPLIERUP",
                                  "GAME_OUTOFMOVES",
                                  "GAME_PLAYHAND_FLUSH",
                                  "GAME_PLAYHAND_FOUROFAKIND",
                                  "GAME_PLAYHAND_FULLHOUSE",
                                  "GAME_PLAYHAND_PAIR",
                                  "GAME_PLAYHAND_ROYALFLUSH",
                                  "GAME_PLAYHAND_STRAIGHT",
                                  "GAME_PLAYHAND_STRAIGHTFLUSH",
                                  "GAME_PLAYHAND_THREEOFAKIND",
                                  "GAME_PLAYHAND_TWOPAIRS",
                                  "GAME_SHUFFLESWOOSH",
                                  "GAME_SIDEBET_WON",
                                  "GAME_START_GO",
                                  "GAME_START_READY",
                                  "GAME_START_SET",
                                  "GAME_TIMERBLIP",
                                  "GAME_TIMERBONUS",
                                  "GAME_TIMERENDING",
                                  "GAME_UFO_MOVE",
                                  "GAME_UFO_ZAP"};

// Kept apart from the effects because music goes through PlayMusic, and the test then has to find
// the playing track in the facade instead of getting a voice back.
const char* const MUSIC_IDS[] = {"MUSIC_FRONTEND",   "MUSIC_FRONTEND_EVENT", "MUSIC_LEVELEND",  "MUSIC_EVENT",
                                 "MUSIC_BEACH",      "MUSIC_WILDWEST",       "MUSIC_JUNGLE",    "MUSIC_SPACE",
                                 "MUSIC_UNDERWATER", "MUSIC_VOLCANO",        "MUSIC_FAIRYTALE", "MUSIC_ICE",
                                 "MUSIC_CASINO"};

// The shipped game after its start-up graph has finished.
class SoundTableTests : public ::testing::Test {
protected:
    // The settings take the path of _data, so the folder has to exist before the engine is
    // constructed. Declaration order decides this, not the order of this initialiser list.
    SoundTableTests() : _game(testing_support::ShippedGameSettings(_data.Path())) {
        _game.Boot();
        // Stops at the first frame where start-up has finished, or after 240 frames so that a
        // stuck start-up can't hang the run. Running out of frames raises no failure here, as a
        // fatal assertion can't be used in a constructor; each test therefore asserts
        // StartupFinished() first.
        for (int frame = 0; frame < 240 && !StartupFinished(); ++frame) _game.Step();
    }
    static bool StartupFinished() {
        // The existence check comes first and short-circuits, so the instance is dereferenced only
        // once there is one. Early frames simply answer false.
        return BraskEngine::InitialisationFacade::_pExists() &&
               BraskEngine::InitialisationFacade::_pInstance()->_pHasFinished();
    }

    // Members are destroyed in reverse order: the engine goes first, then the log capture, and the
    // folder last, so the engine never outlives its data path. Keep this order when adding
    // members.
    testing_support::TempFolder _data;
    // Constructed ahead of the engine, so it is already in place while the game boots and the
    // counts can include start-up messages.
    engine::LogCapture _log;
    engine::Engine _game;
};

TEST_F(SoundTableTests, EverySoundTheGameNamesIsInTheShippedTables) {
    ASSERT_TRUE(StartupFinished());
    ASSERT_TRUE(SoundFacade::_pExists());
    SoundFacade& facade = *SoundFacade::_pInstance();
    for (const char* id : EFFECT_IDS) {
        // Adds the id to any failure message below, which would otherwise not tell which of the
        // many names failed.
        SCOPED_TRACE(id);
        const std::string name(id);
        // The suffix picks the call: GAME_FIRE_LOOP is played as a loop, GAME_FIREBALL_HIT as a
        // one-shot. A new looping id must end in _LOOP to be tested as one.
        engine::AudioSource* voice =
            name.ends_with("_LOOP") ? facade.PlayLoopingSFX(name) : facade.PlayOneShotSFX(name);
        // A null voice ends the whole test, not just this round of the loop, so the ids after it
        // go untried. The lines below dereference the voice and need this guard.
        ASSERT_NE(voice, nullptr);
        EXPECT_TRUE(voice->IsPlaying());
        EXPECT_GT(voice->GetClip()->Length(), 0.0f);
        EXPECT_NE(voice->GetOutputAudioMixerGroup(), nullptr);
        // Ends a loop started above before the next id is played, so loops don't pile up over the
        // list. It is called after one-shots as well, and two frames then pass before the next
        // sound.
        facade.StopAllLoopingAudio();
        _game.StepFrames(2);
    }
    for (const char* id : MUSIC_IDS) {
        SCOPED_TRACE(id);
        facade.PlayMusic(id);
        // The facade has two music sources, and its state tells which one is current. Any state
        // other than TRACK1 is read as the second source. No frame is stepped after PlayMusic, so
        // the clip must be set and playing as soon as the call returns.
        const engine::AudioSource* track = facade._pCurrentMusicState() == SoundFacade::eMusicState::TRACK1
                                               ? facade._pMusicSource1()
                                               : facade._pMusicSource2();
        ASSERT_NE(track->GetClip(), nullptr);
        EXPECT_TRUE(track->IsPlaying());
    }
    // Checked after both loops, so one lookup miss anywhere in either list is enough to fail.
    EXPECT_EQ(_log.CountContaining("No SFX with Group ID Key: "), 0u);
    EXPECT_EQ(_log.CountContaining("No Music with Group ID Key: "), 0u);
    EXPECT_EQ(testing_support::UnexpectedProblems(_log), 0u);
}

// A first run: the music plays at the player's default of one half, the effects at full volume.
TEST_F(SoundTableTests, TheVolumesOfAFirstRunReachTheMixer) {
    ASSERT_TRUE(StartupFinished());
    _game.Step();
    const SoundFacade& facade = *SoundFacade::_pInstance();
    // The mixer holds decibels: one half is 20 * log10(0.5), about -6.02. A missing parameter
    // falls back to 0, which is far outside the tolerance and fails.
    EXPECT_NEAR(facade._mixerProject->GetFloat("MusicMasterVolume").value_or(0.0f), 20.0f * std::log10(0.5f), 1e-3f);
    // Full volume is 0 dB, so the fallback here is -1; a fallback of 0 would let a missing
    // parameter pass.
    EXPECT_EQ(facade._mixerProject->GetFloat("SFXMaster").value_or(-1.0f), 0.0f);
}

}  // namespace
