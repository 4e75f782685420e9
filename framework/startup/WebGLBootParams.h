#pragma once

#include "framework/startup/InitialisationObject.h"

#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// The start-up step that reads a browser build's start parameters; this platform has none, so it
// finishes in the first scheduling pass in which it may start. Its object survives scene loads.
class WebGLBootParams final : public InitialisationObject {
    ENGINE_TYPE(WebGLBootParams, InitialisationObject)
public:
    // The browser page's function that supplies the parameters.
    static constexpr const char* DEFAULT_JAVASCRIPT_GET_BOOT_PARAMS = "GetBootParams";
    static constexpr const char* DEFAULT_EDITOR_BOOT_PARAMS = "lang=EN";

    WebGLBootParams() = default;
    static void Describe(engine::TypeBuilder<WebGLBootParams>& type);

    // Editor value: the parameters assumed inside the editor.
    std::string _editorBootParams = DEFAULT_EDITOR_BOOT_PARAMS;

protected:
    void OnCreate() override;
    void startInitialising() override { _currentState = InitialisationState::FINISHED; }
};

}  // namespace BraskEngine
