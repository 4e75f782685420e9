/*
 * Registers the horizontal pooled list with the engine's type system.
 */
#include "framework/pooling/HorizontalScrollingPooledList.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(HorizontalScrollingPooledList)

}  // namespace BraskEngine
