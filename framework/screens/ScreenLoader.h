#pragma once

#include "framework/screens/ScreenLoaderInfo.h"
#include "framework/startup/InitialisationObject.h"

#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// A start-up step that makes the screens of its list from their templates, one per frame, registers them
// with the screen facade as one registration batch, and then shows the first entry marked
// immediatelyShowOnLoad in the main flow (without waiting for the show).
//   {"type": "ScreenLoader", "screensToLoad": [{"screenBase": {"template": "Screens/ScreenMainMenu"},
//                                                "immediatelyShowOnLoad": true}]}
class ScreenLoader final : public InitialisationObject {
    ENGINE_TYPE(ScreenLoader, InitialisationObject)
public:
    static constexpr const char* LOG_TAG = "[ScreenLoader] ";

    ScreenLoader() = default;
    static void Describe(engine::TypeBuilder<ScreenLoader>& type);

    // Editor values.
    bool dontDestroyOnLoad = true;
    std::vector<ScreenLoaderInfo> screensToLoad;

    // Loads the whole list (again: a second call makes new copies).
    void LoadScreens();

    bool _pIsLoading() const { return _isLoading; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void startInitialising() override;

private:
    void FinishLoading();

    int _currentScreenLoad = 0;
    int _numScreensToLoad = 0;
    bool _isLoading = false;
    // This load's registration batch is open on the facade.
    bool _isBatchOpen = false;
};

}  // namespace BraskEngine
