#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

// A layout group that lines its children up from left to right (see LayoutGroup).
class HorizontalLayoutGroup : public LayoutGroup {
    ENGINE_TYPE(HorizontalLayoutGroup, LayoutGroup)
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
