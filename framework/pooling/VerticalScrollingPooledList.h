#pragma once

#include "framework/pooling/ScrollingPooledListBase.h"

namespace BraskEngine {

// A scrolling pooled list along the vertical axis.
class VerticalScrollingPooledList final : public ScrollingPooledListBase {
    ENGINE_TYPE(VerticalScrollingPooledList, ScrollingPooledListBase)
public:
    engine::RectTransform::Axis _pScrollAxis() const override { return engine::RectTransform::Axis::Vertical; }
};

}  // namespace BraskEngine
