/*
 * Registers the vertical group's type; its layout code is in LayoutGroup.
 */
#include "engine/ui/layout/VerticalLayoutGroup.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

ENGINE_REGISTER_TYPE(VerticalLayoutGroup)

}  // namespace engine
