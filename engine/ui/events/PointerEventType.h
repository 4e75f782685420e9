#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// The pointer events an object can receive (see EventHandlers.h for their handler interfaces).
enum class PointerEventType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Drop
};
ENGINE_ENUM_NAMES(PointerEventType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag,
                  EndDrag, Drop)

}  // namespace engine
