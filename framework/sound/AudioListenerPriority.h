#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine {
class AudioListener;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// Arbitrates between the scenes' audio listeners: of the registered components that exist, are enabled and
// whose objects are active, the one of highest priority (the earliest registered of equals) has its
// listener enabled, every other one disabled. It sits on an object that carries an audio listener; without
// one it logs an error and removes itself.
class AudioListenerPriority final : public engine::Component {
    ENGINE_TYPE(AudioListenerPriority, engine::Component)
public:
    AudioListenerPriority() = default;
    static void Describe(engine::TypeBuilder<AudioListenerPriority>& type);

    // Editor value: larger wins.
    int _priority = 0;

    // Enables the winner's listener and disables the others; nothing while refreshes are held off.
    static void RefreshEnabledInstance() { RefreshEnabledInstance(nullptr); }
    static const std::vector<engine::Ref<AudioListenerPriority>>& _pInstances() { return _instances; }

protected:
    void OnCreate() override;
    void OnEnable() override { RefreshEnabledInstance(); }
    void OnDisable() override { RefreshEnabledInstance(this); }
    void OnRemove() override;

private:
    // `leaving` takes no part: the component being disabled (or destroyed) never wins.
    static void RefreshEnabledInstance(const AudioListenerPriority* leaving);
    static void ResetStatics();

    engine::Ref<engine::AudioListener> _listener;

    static inline std::vector<engine::Ref<AudioListenerPriority>> _instances;
    static inline int _noRefreshCounter = 0;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
