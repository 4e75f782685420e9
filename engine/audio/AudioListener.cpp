/*
 * Enters a listener in the running engine's audio system on creation and takes it out on removal.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioListener)

void AudioListener::OnCreate() { Engine::Current().GetAudio().Listeners().Add(*this); }

void AudioListener::OnRemove() { Engine::Current().GetAudio().Listeners().Remove(*this); }

}  // namespace engine
