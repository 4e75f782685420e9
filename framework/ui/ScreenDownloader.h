#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

class ScreenLoader;

// Holds a screen loader set in the editor; it has no behaviour of its own.
class ScreenDownloader final : public engine::Component {
    ENGINE_TYPE(ScreenDownloader, engine::Component)
public:
    static void Describe(engine::TypeBuilder<ScreenDownloader>& type);

    engine::Ref<ScreenLoader> _loader;
};

}  // namespace BraskEngine
