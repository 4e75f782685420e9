#pragma once

#include "engine/core/EnumNames.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AudioSource;
}

namespace BraskEngine {

// What playing an effect does when a sound of its group may already be playing: take a voice of its own,
// reuse (and maybe restart) the voice already playing the group, and what to do to the audio source when
// the sound starts or is repeated. The sound facade looks behaviours up by name in a table that
// registration fills, one shared instance per class. This base takes a voice of its own every time.
//   SoundSpawnBehaviourRegistrar::Register();
//   std::shared_ptr<SoundSpawnBehaviourBase> behaviour = SoundSpawnBehaviourBase::Find("SoundSpawnBehaviourBase");
class SoundSpawnBehaviourBase {
public:
    static constexpr const char* TYPE_NAME = "SoundSpawnBehaviourBase";

    enum class CREATION_BEHAVIOUR { CREATE_NEW = 0, MODIFY_THEN_CREATE_IF_NONE_EXIST = 1, ALWAYS_MODIFY = 2 };

    using Table = std::map<std::string, std::shared_ptr<SoundSpawnBehaviourBase>, std::less<>>;

    SoundSpawnBehaviourBase() = default;
    SoundSpawnBehaviourBase(const SoundSpawnBehaviourBase&) = delete;
    SoundSpawnBehaviourBase& operator=(const SoundSpawnBehaviourBase&) = delete;
    virtual ~SoundSpawnBehaviourBase() = default;

    virtual std::string _pBehaviourName() const { return TYPE_NAME; }
    virtual CREATION_BEHAVIOUR _pCreationBehaviour() const { return CREATION_BEHAVIOUR::CREATE_NEW; }
    // Whether a sound that reuses a voice starts it again from the beginning.
    virtual bool _pRetrigger() const { return true; }
    // A fresh or restarted sound has started playing.
    virtual void OnSoundPlay(engine::AudioSource& source) { (void)source; }
    // A sound reused a voice without restarting it.
    virtual void OnSoundContinue(engine::AudioSource& source) { (void)source; }

    // Stores one instance of this class under its name, replacing an earlier one.
    static void Register() { RegisterBehaviour<SoundSpawnBehaviourBase>(); }

    // The registered behaviours by name, for this run.
    static const Table& _allBehaviours() { return Behaviours(); }
    // The behaviour registered under the name. A name that is not registered is the caller's error
    // (engine::ArgumentError).
    static std::shared_ptr<SoundSpawnBehaviourBase> Find(std::string_view name);

protected:
    template <class T>
    static void RegisterBehaviour() {
        std::shared_ptr<SoundSpawnBehaviourBase> behaviour = std::make_shared<T>();
        std::string name = behaviour->_pBehaviourName();
        Behaviours()[std::move(name)] = std::move(behaviour);
    }

private:
    static Table& Behaviours();
    static void ResetStatics();
    static const bool _resetRegistered;
};

ENGINE_ENUM_NAMES(SoundSpawnBehaviourBase::CREATION_BEHAVIOUR, CREATE_NEW, MODIFY_THEN_CREATE_IF_NONE_EXIST,
                  ALWAYS_MODIFY)

}  // namespace BraskEngine
