#pragma once

#include "framework/sound/SoundFacade.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// An engine with the mixer "Project" (the seven exposed levels; groups Master, Music under it with Music1
// and Music2, SFX under Master with SFXGUI and SFXGame) and a sound facade on the root object
// "SoundFacade", whose tables and settings a test fills before InitialiseFacade.
class SoundTests : public ::testing::Test {
protected:
    SoundTests();

    // An effect group whose one clip has the group's name and that length; the record stays editable
    // until the facade initialises.
    BraskEngine::SoundFacadeSoundEffectInfo& AddEffect(const std::string& id, float length = 0.5f, int priority = 0);
    BraskEngine::SoundFacadeMusicInfo& AddMusic(const std::string& id, float length = 60.0f);
    std::shared_ptr<engine::AudioClip> AddClip(const std::string& name, float length);
    std::shared_ptr<engine::AudioMixerGroup> Group(std::string_view name) const;

    BraskEngine::SoundFacade& InitialiseFacade();
    BraskEngine::SoundFacade& Facade() { return *_facade; }
    float Decibels(std::string_view parameter) const;
    // The clip names of the sources playing now (paused ones included), in creation order.
    std::vector<std::string> PlayingClips();

    engine::LogCapture _log;
    BootedEngine _engine;
    std::shared_ptr<engine::AudioMixer> _mixer;
    BraskEngine::SoundFacade* _facade = nullptr;
};

}  // namespace testing_support
