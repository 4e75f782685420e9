/*
 * Registers the horizontal group's type; the layout itself comes from LayoutGroup.
 */
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

ENGINE_REGISTER_TYPE(HorizontalLayoutGroup)

}  // namespace engine
