#pragma once

#include "framework/startup/BraskMonoSingleton.h"
#include "framework/startup/ScriptableObject.h"

#include "engine/core/TypeBuilder.h"

#include <memory>
#include <optional>
#include <vector>

namespace BraskEngine {

// A registry of data assets, listed on a scene object, for data assets that are not found among the
// resources by their class name (BraskScriptableSingleton). Its list is handed over once, at the first
// lookup; a later lookup finds only what was handed over, until the registry object is destroyed.
//   {"type": "BraskScriptableObjectReference",
//    "_scriptableObjects": [{"type": "NotificationSettingsAsset", "path": "Settings/Notifications"}]}
class BraskScriptableObjectReference final : public BraskMonoSingleton<BraskScriptableObjectReference> {
    ENGINE_TYPE(BraskScriptableObjectReference, BraskMonoSingleton<BraskScriptableObjectReference>)
public:
    static constexpr const char* TYPE_NAME = "BraskScriptableObjectReference";
    static constexpr const char* FULL_TYPE_NAME = "BraskEngine::BraskScriptableObjectReference";

    // Editor value: the listed data assets.
    std::vector<std::shared_ptr<ScriptableObject>> _scriptableObjects;

    // The first handed-over data asset that is a T, in list order, or null.
    template <class T>
    static std::shared_ptr<T> GetScriptableObject();
    // The registry object's list (found or made through _pInstance), which the object gives up: the
    // next call answers an empty list. Empty without an engine.
    static std::vector<std::shared_ptr<ScriptableObject>> GetAllScriptableObjects();

    static void Describe(engine::TypeBuilder<BraskScriptableObjectReference>& type);

protected:
    void OnRemove() override;

private:
    static void ResetStatics() { _scriptableObjectsArray.reset(); }

    inline static std::optional<std::vector<std::shared_ptr<ScriptableObject>>> _scriptableObjectsArray;
};

template <class T>
std::shared_ptr<T> BraskScriptableObjectReference::GetScriptableObject() {
    if (!_scriptableObjectsArray) {
        RunStatics::Register(&ResetStatics);
        _scriptableObjectsArray = GetAllScriptableObjects();
    }
    for (const std::shared_ptr<ScriptableObject>& asset : *_scriptableObjectsArray) {
        if (std::shared_ptr<T> found = std::dynamic_pointer_cast<T>(asset)) return found;
    }
    return nullptr;
}

}  // namespace BraskEngine
