#pragma once

#include "framework/sound/SoundSpawnBehaviourBase.h"

namespace BraskEngine {

// A repeated sound of a group lets the voice already playing it play on, 0.1 louder.
class SoundSpawnBehaviourIncreaseExistingVolume final : public SoundSpawnBehaviourBase {
public:
    static constexpr const char* TYPE_NAME = "SoundSpawnBehaviourIncreaseExistingVolume";
    static constexpr float VOLUME_STEP = 0.1f;

    std::string _pBehaviourName() const override { return TYPE_NAME; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override {
        return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST;
    }
    bool _pRetrigger() const override { return false; }
    void OnSoundContinue(engine::AudioSource& source) override;

    static void Register() { RegisterBehaviour<SoundSpawnBehaviourIncreaseExistingVolume>(); }
};

}  // namespace BraskEngine
