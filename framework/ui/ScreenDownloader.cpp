/*
 * Registers the component's type with the engine and exposes its loader reference as a field for
 * the editor.
 */
#include "framework/ui/ScreenDownloader.h"

#include "framework/screens/ScreenLoader.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

void ScreenDownloader::Describe(engine::TypeBuilder<ScreenDownloader>& type) { ENGINE_FIELD(type, _loader); }

ENGINE_REGISTER_TYPE(ScreenDownloader)

}  // namespace BraskEngine
