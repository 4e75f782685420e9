#include "engine/core/Transform.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

ENGINE_REGISTER_TYPE(Transform)

}  // namespace engine
