#pragma once

#include "framework/sound/SoundSpawnBehaviourBase.h"

namespace BraskEngine {

// A repeated sound of a group restarts the voice already playing it (once its delay has passed) instead
// of taking another voice.
class SoundSpawnBehaviourRetrigger final : public SoundSpawnBehaviourBase {
public:
    static constexpr const char* TYPE_NAME = "SoundSpawnBehaviourRetrigger";

    std::string _pBehaviourName() const override { return TYPE_NAME; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override {
        return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST;
    }
    bool _pRetrigger() const override { return true; }

    static void Register() { RegisterBehaviour<SoundSpawnBehaviourRetrigger>(); }
};

}  // namespace BraskEngine
