/*
 * Keeps a shared list of components in creation order and, when one is enabled or disabled, picks
 * a winner from it and switches the listed listeners to match. The list and the hold-off counter
 * are static, so ResetStatics, registered with RunStatics, resets both together.
 */
#include "framework/sound/AudioListenerPriority.h"

#include "framework/startup/RunStatics.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>

namespace BraskEngine {

ENGINE_REGISTER_TYPE(AudioListenerPriority)

const bool AudioListenerPriority::_resetRegistered = (RunStatics::Register(&AudioListenerPriority::ResetStatics), true);

void AudioListenerPriority::Describe(engine::TypeBuilder<AudioListenerPriority>& type) {
    ENGINE_FIELD(type, _priority);
}

void AudioListenerPriority::ResetStatics() {
    _instances.clear();
    _noRefreshCounter = 0;
}

void AudioListenerPriority::OnCreate() {
    _listener = GetComponent<engine::AudioListener>();
    // Returning before the registration keeps a component without a listener off the list;
    // otherwise it could win and leave every listener disabled.
    if (!_listener) {
        engine::Log::Error("There is no AudioListener attached to this object");
        engine::Destroy(this);
        return;
    }
    if (std::find(_instances.begin(), _instances.end(), this) == _instances.end()) _instances.emplace_back(this);
}

void AudioListenerPriority::OnRemove() {
    const auto found = std::find(_instances.begin(), _instances.end(), this);
    if (found != _instances.end()) _instances.erase(found);
}

void AudioListenerPriority::RefreshEnabledInstance(const AudioListenerPriority* leaving) {
    if (_noRefreshCounter > 0) return;
    const AudioListenerPriority* winner = nullptr;
    for (const engine::Ref<AudioListenerPriority>& entry : _instances) {
        const AudioListenerPriority* candidate = entry.Get();
        if (candidate == nullptr || candidate == leaving || !candidate->IsEnabled() ||
            !candidate->GetGameObject().IsActiveInHierarchy()) {
            continue;
        }
        // The strict comparison keeps the earlier entry on a tie: with priorities 1, 5, 5 the
        // second entry wins.
        if (winner == nullptr || candidate->_priority > winner->_priority) winner = candidate;
    }
    // Switching a listener may run code that calls back into this method; the raised counter makes
    // such nested calls return at once.
    ++_noRefreshCounter;
    // The list is copied: enabling a listener may run code that registers or removes components.
    const std::vector<engine::Ref<AudioListenerPriority>> instances = _instances;
    for (const engine::Ref<AudioListenerPriority>& entry : instances) {
        AudioListenerPriority* component = entry.Get();
        if (component == nullptr) continue;
        if (engine::AudioListener* listener = component->_listener.Get()) listener->SetEnabled(component == winner);
    }
    --_noRefreshCounter;
}

}  // namespace BraskEngine
