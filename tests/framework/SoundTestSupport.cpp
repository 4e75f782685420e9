/*
 * Prepares the sound fixture: the constructor puts a mixer and a facade component into a booted
 * engine, and the helpers then add clips, effect groups and music records to the facade's tables.
 * Filling the tables comes first and InitialiseFacade last. Group and Decibels read the same mixer
 * the facade was given, while PlayingClips asks the engine's audio system what can be heard.
 */
#include "tests/framework/SoundTestSupport.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include <map>

namespace testing_support {

using BraskEngine::SoundFacade;

SoundTests::SoundTests() {
    // Levels are in decibels, so 0 is full volume; a test that expects 0 sees either a full
    // channel or one nothing has written to.
    std::map<std::string, float, std::less<>> levels = {
        {SoundFacade::MIXER_PARAM_VOL_MASTER, 0.0f},     {SoundFacade::MIXER_PARAM_VOL_MUSIC_MASTER, 0.0f},
        {SoundFacade::MIXER_PARAM_VOL_SFX_MASTER, 0.0f}, {SoundFacade::MIXER_PARAM_VOL_SFX_GUI, 0.0f},
        {SoundFacade::MIXER_PARAM_VOL_SFX_GAME, 0.0f},   {SoundFacade::MIXER_PARAM_VOL_MUSIC1, 0.0f},
        {SoundFacade::MIXER_PARAM_VOL_MUSIC2, 0.0f}};
    std::vector<engine::AudioMixer::GroupData> groups = {{"Master", "", SoundFacade::MIXER_PARAM_VOL_MASTER},
                                                         {"Music", "Master", SoundFacade::MIXER_PARAM_VOL_MUSIC_MASTER},
                                                         {"Music1", "Music", SoundFacade::MIXER_PARAM_VOL_MUSIC1},
                                                         {"Music2", "Music", SoundFacade::MIXER_PARAM_VOL_MUSIC2},
                                                         {"SFX", "Master", SoundFacade::MIXER_PARAM_VOL_SFX_MASTER},
                                                         {"SFXGUI", "SFX", SoundFacade::MIXER_PARAM_VOL_SFX_GUI},
                                                         {"SFXGame", "SFX", SoundFacade::MIXER_PARAM_VOL_SFX_GAME}};
    _mixer = std::make_shared<engine::AudioMixer>("Project", std::move(levels), std::move(groups));
    _engine->GetAudio().Mixers().Add(_mixer);

    _facade = engine::GameObject::Create("SoundFacade").AddComponent<SoundFacade>();
    _facade->_mixerProject = _mixer;
    // Group searches _mixer, so the mixer has to be assigned before these two lines run.
    _facade->_mixerGroupMusicTrack1 = Group("Music1");
    _facade->_mixerGroupMusicTrack2 = Group("Music2");
}

std::shared_ptr<engine::AudioClip> SoundTests::AddClip(const std::string& name, float length) {
    auto clip = std::make_shared<engine::AudioClip>(name, length);
    // The engine and the caller's record share this one clip object.
    _engine->GetAudio().Clips().Add(clip);
    return clip;
}

std::shared_ptr<engine::AudioMixerGroup> SoundTests::Group(std::string_view name) const {
    return engine::AudioMixer::FindGroup(_mixer, name);
}

BraskEngine::SoundFacadeSoundEffectInfo& SoundTests::AddEffect(const std::string& id, float length, int priority) {
    BraskEngine::SoundFacadeSoundEffectInfo effect;
    effect.soundGroupName = id;
    effect.audioClips = {AddClip(id, length)};
    effect.mixer = Group("SFXGame");
    effect.poolPriority = priority;
    // The reference leads into the facade's own table, so edits through it reach the facade.
    // Finish them before adding another record, since a growing container may move its elements.
    return _facade->_soundEffectGroups.emplace_back(std::move(effect));
}

BraskEngine::SoundFacadeMusicInfo& SoundTests::AddMusic(const std::string& id, float length) {
    BraskEngine::SoundFacadeMusicInfo music;
    music.musicGroupName = id;
    music.audioClips = {AddClip(id, length)};
    return _facade->_music.emplace_back(std::move(music));
}

SoundFacade& SoundTests::InitialiseFacade() {
    _facade->Initialise();
    return *_facade;
}

// 1000 lies far outside the levels the tests expect, so a misspelt parameter fails the comparison
// instead of passing as 0.
float SoundTests::Decibels(std::string_view parameter) const { return _mixer->GetFloat(parameter).value_or(1000.0f); }

std::vector<std::string> SoundTests::PlayingClips() {
    std::vector<std::string> names;
    for (const engine::AudioSource* source : _engine->GetAudio().PlayingSources()) {
        // A source without a clip still gets an entry, which keeps the number of names equal to
        // the number of sources.
        names.push_back(source->GetClip() ? source->GetClip()->Name() : std::string("<none>"));
    }
    return names;
}

}  // namespace testing_support
