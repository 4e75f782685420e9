#pragma once

#include "framework/pooling/ScrollingPooledListBase.h"

namespace BraskEngine {

// A scrolling pooled list along the horizontal axis.
class HorizontalScrollingPooledList final : public ScrollingPooledListBase {
    ENGINE_TYPE(HorizontalScrollingPooledList, ScrollingPooledListBase)
public:
    engine::RectTransform::Axis _pScrollAxis() const override { return engine::RectTransform::Axis::Horizontal; }
};

}  // namespace BraskEngine
