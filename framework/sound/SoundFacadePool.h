#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace BraskEngine {

class SoundFacadePooledElement;

// A fixed set of voices made once: a stack of the free ones (the most recently freed on top) and the list
// of those in use in the order they were taken. When no voice is free, a sound of higher priority takes
// over the lowest-priority voice in use; the pool never grows. Voices are named
// <nameIdentifier>SFXPool<i> ("OneShotSFXPool0") and live under the sound facade's object.
class SoundFacadePool {
public:
    static constexpr const char* LOG_TAG = "[SoundFacadePool] ";
    // More voices than this in a pool's size is taken as a mistake: the pool is capped at it.
    static constexpr int MAX_POOL_SIZE = 256;

    // Voices under the sound facade's object (at the scene's root without a facade).
    SoundFacadePool(int size, std::string_view nameIdentifier);
    SoundFacadePool(engine::GameObject* parent, int size, std::string_view nameIdentifier);
    SoundFacadePool(const SoundFacadePool&) = delete;
    SoundFacadePool& operator=(const SoundFacadePool&) = delete;

    // A free voice, else the lowest-priority voice in use whose priority is strictly below `priority`
    // (the earliest taken of equals), taken over; none otherwise.
    SoundFacadePooledElement* GetFreeElement(int priority);
    // A voice that is not in use is ignored.
    void ReturnToPool(SoundFacadePooledElement& elem);
    SoundFacadePooledElement* GetExistingElementByGroupName(std::string_view soundGroupName) const;

    void UpdateUsedElements();
    void LateUpdateUsedElements();

    void StopAll();
    void StopAllByGroupName(std::string_view groupName);
    void StopAllByTag(std::string_view tagName);
    void StopAllByClipName(std::string_view clipName);
    void StopAllByTransform(const engine::Transform* trackedTransform);

    // None for no transform.
    SoundFacadePooledElement* FindActiveAudioElementByTransform(const engine::Transform* tf) const;
    engine::AudioSource* FindActiveAudioSourceByTag(std::string_view tagName) const;
    engine::AudioSource* FindActiveAudioSource(std::string_view clipName) const;
    // Add the audio sources of the matching voices in use to the list, after emptying it (the tag search
    // only when asked). With no voice in use the list is left as it was.
    void FindActiveAudioSourcesByTag(std::string_view tagName, std::vector<engine::AudioSource*>& list,
                                     bool shouldFlush) const;
    void FindActiveAudioSources(std::string_view clipName, std::vector<engine::AudioSource*>& list,
                                bool shouldFlush = true) const;

    // "Unused Elements\n", the free voices' names (stack bottom to top), "\n\nUsed Elements\n" and the
    // names of the voices in use, each name followed by "\n".
    std::string ReportPools();

    int _pPoolSize() const { return _poolSize; }
    int _pUsedCount() const { return _usedElementHead + 1; }
    int _pUnusedCount() const { return _unusedElementHead + 1; }
    SoundFacadePooledElement* _pElement(int index) const;
    // The voices in use, in the order they were taken.
    std::vector<SoundFacadePooledElement*> _pUsedElements() const;

private:
    static int CheckedSize(int size, std::string_view nameIdentifier);
    SoundFacadePooledElement* UsedElement(int usedIndex) const;
    template <class Match>
    void StopAllMatching(const Match& match);
    template <class Match>
    SoundFacadePooledElement* FindFirstUsed(const Match& match) const;
    // Adds the audio sources of the matching voices in use (nothing, not even the flush, when none is in use).
    template <class Match>
    void CollectUsed(const Match& match, std::vector<engine::AudioSource*>& list, bool shouldFlush) const;

    std::vector<engine::Ref<SoundFacadePooledElement>> _poolElements;
    std::vector<int> _unusedElements;
    int _unusedElementHead = -1;
    std::vector<int> _usedElements;
    int _usedElementHead = -1;
    int _poolSize = 0;
    std::string _dummySB;
};

}  // namespace BraskEngine
