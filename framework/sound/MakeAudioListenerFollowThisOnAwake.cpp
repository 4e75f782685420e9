/*
 * Hands this object's transform to SoundFacade's static follow target at creation; a later
 * creation replaces the earlier target.
 */
#include "framework/sound/MakeAudioListenerFollowThisOnAwake.h"

#include "framework/sound/SoundFacade.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(MakeAudioListenerFollowThisOnAwake)

void MakeAudioListenerFollowThisOnAwake::OnCreate() { SoundFacade::MakeAudioListenerTrackTransform(&GetTransform()); }

}  // namespace BraskEngine
