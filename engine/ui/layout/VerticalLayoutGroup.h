#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

// A layout group that stacks its children from the top down (see LayoutGroup).
class VerticalLayoutGroup : public LayoutGroup {
    ENGINE_TYPE(VerticalLayoutGroup, LayoutGroup)
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
