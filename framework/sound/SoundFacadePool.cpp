/*
 * Hands out a fixed number of voices, each a game object with a pooled element and an audio source
 * made in the constructor. A voice is known by its index in _poolElements, and that index sits in
 * exactly one of two arrays: the free stack or the used list. The two head fields give the last
 * filled slot, -1 when empty. GetFreeElement moves an index to the used list and ReturnToPool
 * moves it back; the updates, searches and stops walk only the used list.
 */
#include "framework/sound/SoundFacadePool.h"

#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundFacadePooledElement.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace BraskEngine {

namespace {

// A voice may lack a source, and its clip is null when it was loaded without one, so both are
// checked before the name is read.
bool PlaysClip(const SoundFacadePooledElement& element, std::string_view clipName) {
    const engine::AudioSource* source = element._pAudioSource();
    return source != nullptr && source->GetClip() && source->GetClip()->Name() == clipName;
}

// A voice loaded without a tag matches no tag name.
bool HasTag(const SoundFacadePooledElement& element, std::string_view tagName) {
    return element._pTag() && *element._pTag() == tagName;
}

bool PlaysGroup(const SoundFacadePooledElement& element, std::string_view groupName) {
    const SoundFacadeSoundEffectInfo* info = element._pSoundEffectInfo();
    return info != nullptr && info->soundGroupName == groupName;
}

// Null without a facade, in which case the constructor leaves the voices without a parent.
engine::GameObject* FacadeObject() {
    SoundFacade* facade = SoundFacade::_pInstance();
    return facade != nullptr ? &facade->GetGameObject() : nullptr;
}

}  // namespace

SoundFacadePool::SoundFacadePool(int size, std::string_view nameIdentifier)
    : SoundFacadePool(FacadeObject(), size, nameIdentifier) {}

// The size is corrected in the initializer, before it is cast to size_t: a negative number would
// turn into a huge one there. A pool of size 0 is valid and simply never has a voice to give.
SoundFacadePool::SoundFacadePool(engine::GameObject* parent, int size, std::string_view nameIdentifier)
    : _poolSize(CheckedSize(size, nameIdentifier)) {
    _poolElements.reserve(static_cast<size_t>(_poolSize));
    for (int i = 0; i < _poolSize; ++i) {
        engine::GameObject& object =
            engine::GameObject::Create(std::string(nameIdentifier) + "SFXPool" + std::to_string(i));
        if (parent != nullptr) object.SetParent(parent, false);
        auto* element = object.AddComponent<SoundFacadePooledElement>();
        auto* source = object.AddComponent<engine::AudioSource>();
        // The source must stay silent until the element's StartPlaying calls Play.
        source->SetPlayOnAwake(false);
        element->_pAudioSource(source);
        _poolElements.emplace_back(element);
    }
    // The free stack holds every voice, the last on top; the used list is empty.
    _unusedElements.resize(static_cast<size_t>(_poolSize));
    // With 3 voices the stack is 0, 1, 2 and the head 2, so voice 2 is handed out first.
    for (int i = 0; i < _poolSize; ++i) _unusedElements[static_cast<size_t>(i)] = i;
    _unusedElementHead = _poolSize - 1;
    // Both arrays have room for the whole pool, and the free and used counts add up to _poolSize,
    // so pushing an index on either needs no bounds check.
    _usedElements.assign(static_cast<size_t>(_poolSize), -1);
    _usedElementHead = -1;
}

// A size of 300 becomes 256 and -5 becomes 0, each with a warning; 0 passes without one.
int SoundFacadePool::CheckedSize(int size, std::string_view nameIdentifier) {
    if (size < 0) {
        engine::Log::Warning(std::string(LOG_TAG) + "Pool '" + std::string(nameIdentifier) + "': size " +
                             std::to_string(size) + " is negative; the pool has no voices");
        return 0;
    }
    if (size > MAX_POOL_SIZE) {
        engine::Log::Warning(std::string(LOG_TAG) + "Pool '" + std::string(nameIdentifier) + "': size " +
                             std::to_string(size) + " is above " + std::to_string(MAX_POOL_SIZE) +
                             "; the pool is capped");
        return MAX_POOL_SIZE;
    }
    return size;
}

SoundFacadePooledElement* SoundFacadePool::_pElement(int index) const {
    // The range check also turns the -1 that marks an emptied slot into null.
    if (index < 0 || index >= _poolSize) return nullptr;
    return _poolElements[static_cast<size_t>(index)].Get();
}

// Takes a position in the used list, not a voice index. The position itself is not checked, so
// callers must stay between 0 and _usedElementHead.
SoundFacadePooledElement* SoundFacadePool::UsedElement(int usedIndex) const {
    return _pElement(_usedElements[static_cast<size_t>(usedIndex)]);
}

// The result is a separate vector, so the caller can return voices to the pool while walking it.
std::vector<SoundFacadePooledElement*> SoundFacadePool::_pUsedElements() const {
    std::vector<SoundFacadePooledElement*> used;
    for (int i = 0; i <= _usedElementHead; ++i) used.push_back(UsedElement(i));
    return used;
}

SoundFacadePooledElement* SoundFacadePool::GetFreeElement(int priority) {
    if (_unusedElementHead >= 0) {
        // In a fresh pool of 3 this takes index 2 from the top slot, lowers the free head to 1 and
        // writes 2 into the first used slot.
        const int index = _unusedElements[static_cast<size_t>(_unusedElementHead)];
        _unusedElements[static_cast<size_t>(_unusedElementHead)] = -1;
        --_unusedElementHead;
        _usedElements[static_cast<size_t>(++_usedElementHead)] = index;
        return _pElement(index);
    }
    // With nothing free and nothing in use the pool has size 0.
    if (_usedElementHead < 0) return nullptr;

    // For priority 5 and voices in use at 3, 1 and 1, the first voice at 1 is taken, since a later
    // equal does not replace it. For priority 1 none of them qualifies and the result is null.
    SoundFacadePooledElement* lowest = nullptr;
    for (int i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* element = UsedElement(i);
        // A paused voice stays with whoever paused it.
        if (element == nullptr || element->_pPriority() >= priority || element->_pIsPaused()) continue;
        if (lowest == nullptr || element->_pPriority() < lowest->_pPriority()) lowest = element;
    }
    // The voice taken over is stopped but keeps its place in the used list, so neither head moves.
    // It still holds its old tag and info until the caller loads it anew.
    if (lowest != nullptr) lowest->OnHijack();
    return lowest;
}

void SoundFacadePool::ReturnToPool(SoundFacadePooledElement& elem) {
    int position = -1;
    for (int i = 0; i <= _usedElementHead && position < 0; ++i) {
        if (UsedElement(i) == &elem) position = i;
    }
    // This also covers a voice returned twice: its index would otherwise land on the free stack a
    // second time and be handed to two sounds.
    if (position < 0) return;
    const int index = _usedElements[static_cast<size_t>(position)];
    // Later entries shift down one place instead of the last filling the gap, which keeps the list
    // in the order taken. Returning 7 from 4, 7, 2 leaves 4, 2, -1 with the used head at 1, and 7
    // goes on top of the free stack.
    for (int i = position; i < _usedElementHead; ++i) {
        _usedElements[static_cast<size_t>(i)] = _usedElements[static_cast<size_t>(i) + 1];
    }
    _usedElements[static_cast<size_t>(_usedElementHead)] = -1;
    --_usedElementHead;
    _unusedElements[static_cast<size_t>(++_unusedElementHead)] = index;
}

// The match is called only with an element that exists; among several matches the one earliest in
// the used list wins.
template <class Match>
SoundFacadePooledElement* SoundFacadePool::FindFirstUsed(const Match& match) const {
    for (int i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* element = UsedElement(i);
        if (element != nullptr && match(*element)) return element;
    }
    return nullptr;
}

// Stopping a voice does not take it off the used list, so the walk skips none. The voice stays in
// use until a later UpdateElement finds it silent and runs its completion callbacks.
template <class Match>
void SoundFacadePool::StopAllMatching(const Match& match) {
    for (int i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* element = UsedElement(i);
        if (element != nullptr && match(*element)) element->Stop();
    }
}

SoundFacadePooledElement* SoundFacadePool::GetExistingElementByGroupName(std::string_view soundGroupName) const {
    return FindFirstUsed([soundGroupName](const auto& element) { return PlaysGroup(element, soundGroupName); });
}

// Each voice in use, in the order taken. A voice that completes leaves the list, so the one moving into its
// place is updated at the next frame.
void SoundFacadePool::UpdateUsedElements() {
    // The head is read again on each pass because a completion callback may return voices or take
    // new ones during the walk.
    for (int i = 0; i <= _usedElementHead; ++i) {
        if (SoundFacadePooledElement* element = UsedElement(i)) element->UpdateElement();
    }
}

void SoundFacadePool::LateUpdateUsedElements() {
    for (int i = 0; i <= _usedElementHead; ++i) {
        if (SoundFacadePooledElement* element = UsedElement(i)) element->LateUpdateElement();
    }
}

// Paused voices are stopped too, unlike in GetFreeElement, which passes them over.
void SoundFacadePool::StopAll() {
    StopAllMatching([](const auto&) { return true; });
}

void SoundFacadePool::StopAllByGroupName(std::string_view groupName) {
    StopAllMatching([groupName](const auto& element) { return PlaysGroup(element, groupName); });
}

void SoundFacadePool::StopAllByTag(std::string_view tagName) {
    StopAllMatching([tagName](const auto& element) { return HasTag(element, tagName); });
}

void SoundFacadePool::StopAllByClipName(std::string_view clipName) {
    StopAllMatching([clipName](const auto& element) { return PlaysClip(element, clipName); });
}

void SoundFacadePool::StopAllByTransform(const engine::Transform* trackedTransform) {
    StopAllMatching(
        [trackedTransform](const auto& element) { return element._pTrackableTransform() == trackedTransform; });
}

SoundFacadePooledElement* SoundFacadePool::FindActiveAudioElementByTransform(const engine::Transform* tf) const {
    // Voices that follow nothing have no transform either, so a null would match the first of
    // them.
    if (tf == nullptr) return nullptr;
    return FindFirstUsed([tf](const auto& element) { return element._pTrackableTransform() == tf; });
}

engine::AudioSource* SoundFacadePool::FindActiveAudioSourceByTag(std::string_view tagName) const {
    const SoundFacadePooledElement* found =
        FindFirstUsed([tagName](const auto& element) { return HasTag(element, tagName); });
    return found != nullptr ? found->_pAudioSource() : nullptr;
}

engine::AudioSource* SoundFacadePool::FindActiveAudioSource(std::string_view clipName) const {
    const SoundFacadePooledElement* found =
        FindFirstUsed([clipName](const auto& element) { return PlaysClip(element, clipName); });
    return found != nullptr ? found->_pAudioSource() : nullptr;
}

template <class Match>
void SoundFacadePool::CollectUsed(const Match& match, std::vector<engine::AudioSource*>& list, bool shouldFlush) const {
    if (_usedElementHead < 0) return;
    if (shouldFlush) list.clear();
    // Entries follow the order of the used list; without the flush they are appended, so a source
    // already in the list appears twice.
    for (int i = 0; i <= _usedElementHead; ++i) {
        const SoundFacadePooledElement* element = UsedElement(i);
        if (element != nullptr && match(*element)) list.push_back(element->_pAudioSource());
    }
}

void SoundFacadePool::FindActiveAudioSourcesByTag(std::string_view tagName, std::vector<engine::AudioSource*>& list,
                                                  bool shouldFlush) const {
    CollectUsed([tagName](const auto& element) { return HasTag(element, tagName); }, list, shouldFlush);
}

void SoundFacadePool::FindActiveAudioSources(std::string_view clipName, std::vector<engine::AudioSource*>& list,
                                             bool shouldFlush) const {
    CollectUsed([clipName](const auto& element) { return PlaysClip(element, clipName); }, list, shouldFlush);
}

// The text is built in a member string that is emptied and reused on each call, and the caller
// gets a copy. The last name in the free section is the voice handed out next.
std::string SoundFacadePool::ReportPools() {
    _dummySB.clear();
    _dummySB += "Unused Elements\n";
    for (int i = 0; i <= _unusedElementHead; ++i) {
        if (const SoundFacadePooledElement* element = _pElement(_unusedElements[static_cast<size_t>(i)])) {
            _dummySB += element->GetGameObject().GetName() + "\n";
        }
    }
    _dummySB += "\n\nUsed Elements\n";
    for (int i = 0; i <= _usedElementHead; ++i) {
        if (const SoundFacadePooledElement* element = UsedElement(i)) {
            _dummySB += element->GetGameObject().GetName() + "\n";
        }
    }
    return _dummySB;
}

}  // namespace BraskEngine
