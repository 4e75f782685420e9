#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// Sets the device's screen-sleep time-out at its creation: the screen stays on, or follows the system.
class SetScreenSleepTimeout final : public engine::Component {
    ENGINE_TYPE(SetScreenSleepTimeout, engine::Component)
public:
    enum class ESleepTimeout { NEVER_SLEEP = -1, SYSTEM_SETTING = -2 };

    static void Describe(engine::TypeBuilder<SetScreenSleepTimeout>& type);

    // Editor value.
    ESleepTimeout _sleepTimeout = ESleepTimeout::SYSTEM_SETTING;

protected:
    void OnCreate() override;
};

ENGINE_ENUM_NAMES(SetScreenSleepTimeout::ESleepTimeout, NEVER_SLEEP, SYSTEM_SETTING)

}  // namespace BraskEngine
