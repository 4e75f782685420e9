#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <vector>

// Editor-set arrays of widgets, read by index: an index past the array or a destroyed widget gives null.
namespace WidgetArrays {

template <class T>
T* At(const std::vector<engine::Ref<T>>& widgets, size_t index) {
    return index < widgets.size() ? widgets[index].Get() : nullptr;
}

}  // namespace WidgetArrays
