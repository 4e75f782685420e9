#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace BraskEngine {

// Switches the program to culture-neutral formatting when it is created: the C and C++ global locales
// become the classic one ("." as decimal point, no digit grouping), whatever the device language. The
// game's own number and date texts never read a locale (engine/text/InvariantText.h); this keeps library
// code that does on the same rules.
class InvariantCultureFix final : public engine::Component {
    ENGINE_TYPE(InvariantCultureFix, engine::Component)
public:
    // The culture-neutral rules, for code that runs before any scene.
    static void Apply();

protected:
    void OnCreate() override;
};

}  // namespace BraskEngine
