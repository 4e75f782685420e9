#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace BraskEngine::Analytics {

// The analytics service library's hidden per-frame object: it updates the library late in every frame
// and writes what was recorded when the application pauses or quits.
class AnalyticsServiceUpdater final : public engine::Component {
    ENGINE_TYPE(AnalyticsServiceUpdater, engine::Component)
public:
    static void Describe(engine::TypeBuilder<AnalyticsServiceUpdater>& /*type*/) {}

protected:
    void OnLateFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnRemove() override;
};

}  // namespace BraskEngine::Analytics
