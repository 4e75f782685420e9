/*
 * Spreads the making of a list of screens over frames. LoadScreens only sets the counters; OnFrame
 * then opens a registration batch on the facade, loads one entry per frame, and hands over to
 * FinishLoading, which closes the batch, shows the first marked screen it can find and marks the
 * step finished. Calling LoadScreens during a load starts again from the first entry.
 */
#include "framework/screens/ScreenLoader.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace BraskEngine {

ENGINE_REGISTER_TYPE(ScreenLoader)

void ScreenLoaderInfo::Describe(engine::RecordBuilder<ScreenLoaderInfo>& type) {
    ENGINE_FIELD(type, screenBase);
    ENGINE_FIELD(type, immediatelyShowOnLoad);
}

void ScreenLoader::Describe(engine::TypeBuilder<ScreenLoader>& type) {
    ENGINE_FIELD(type, dontDestroyOnLoad);
    ENGINE_FIELD(type, screensToLoad);
}

void ScreenLoader::OnCreate() {
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(&GetGameObject());
    InitialisationObject::OnCreate();
}

void ScreenLoader::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    LoadScreens();
}

void ScreenLoader::LoadScreens() {
    // A load already under way closes its batch before the list starts again, so that each load opens
    // and closes exactly one.
    if (_isBatchOpen) {
        _isBatchOpen = false;
        if (ScreenFacade* facade = Facades<ScreenFacade>::Instance()) facade->EndRegisteringScreens();
    }
    _currentScreenLoad = 0;
    // The count is fixed here, while OnFrame also checks the list's present size, so a list
    // shortened during the load isn't read past its end.
    _numScreensToLoad = static_cast<int>(screensToLoad.size());
    _isLoading = true;
}

void ScreenLoader::OnFrame() {
    if (!_isLoading) return;
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    if (facade == nullptr) {
        // Nothing can be registered: the step stays unfinished, as a show without a facade does.
        engine::Log::Error(std::string(LOG_TAG) + "Screen Facade not found!");
        _isLoading = false;
        return;
    }
    if (!_isBatchOpen) {
        _isBatchOpen = true;
        facade->BeginRegisteringScreens();
    }
    if (_currentScreenLoad < _numScreensToLoad) {
        const auto index = static_cast<size_t>(_currentScreenLoad);
        if (index < screensToLoad.size() && screensToLoad[index].screenBase) {
            facade->LoadScreenPrefab(screensToLoad[index].screenBase.Get());
        }
        // An entry without a template still uses up its frame. Three entries take three frames and
        // the fourth finishes; an empty list opens and closes its batch in one frame.
        ++_currentScreenLoad;
        return;
    }
    FinishLoading();
}

void ScreenLoader::FinishLoading() {
    // Not tested for null, because OnFrame, the sole caller, has just done so.
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    _isBatchOpen = false;
    facade->EndRegisteringScreens();
    ScreenBase* shown = nullptr;
    for (const ScreenLoaderInfo& entry : screensToLoad) {
        if (!entry.screenBase || !entry.immediatelyShowOnLoad) continue;
        // The entry holds the template, so the screen to show is looked up by the template's name;
        // if none is found, the next marked entry is tried.
        shown = facade->FindScreen(entry.screenBase->GetName());
        if (shown != nullptr) break;
    }
    if (shown != nullptr) facade->ShowScreen(shown, false, true);
    _isLoading = false;
    _currentState = InitialisationState::FINISHED;
}

}  // namespace BraskEngine
