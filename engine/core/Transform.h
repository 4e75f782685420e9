#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The placement of a scene object in its parent. Every object has exactly one, as its first component.
class Transform : public Component {
    ENGINE_TYPE(Transform, Component)
public:
    Transform() = default;
};

}  // namespace engine
