/*
 * Registers the vertical list type; its behaviour comes from the base.
 */
#include "framework/pooling/VerticalScrollingPooledList.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(VerticalScrollingPooledList)

}  // namespace BraskEngine
