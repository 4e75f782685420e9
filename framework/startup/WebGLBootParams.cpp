/*
 * Registers the start-up step with its one editor value and, after the base class's creation work,
 * keeps its object across scene loads.
 */
#include "framework/startup/WebGLBootParams.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(WebGLBootParams)

void WebGLBootParams::Describe(engine::TypeBuilder<WebGLBootParams>& type) { ENGINE_FIELD(type, _editorBootParams); }

void WebGLBootParams::OnCreate() {
    InitialisationObject::OnCreate();
    engine::DontDestroyOnLoad(&GetGameObject());
}

}  // namespace BraskEngine
