#pragma once

#include "engine/runtime/JavaBridge.h"

#include <cstdint>

namespace Kavenor {

// Walks a Java list of objects through size() and get(i); an item may be null.
template <class Visit>
void ForEachListItem(const engine::JavaObject& list, Visit visit) {
    const int32_t size = engine::JavaBridge::AsInt(engine::JavaBridge::CallValue(list, "size"), "size");
    for (int32_t i = 0; i < size; ++i) {
        visit(i, engine::JavaBridge::AsObject(engine::JavaBridge::CallValue(list, "get", {i}), "item"));
    }
}

}  // namespace Kavenor
