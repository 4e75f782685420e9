#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Touch.h"

namespace engine {

// Where an input module reads touches: by default the engine's input of the frame. Derived sources
// may answer other touches.
class InputSource : public Component {
    ENGINE_TYPE(InputSource, Component)
public:
    InputSource() = default;

    virtual int TouchCount();
    virtual Touch GetTouch(int index);
};

}  // namespace engine
