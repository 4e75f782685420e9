#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine {

// Base of the components that set rectangle sizes and places (layout groups, size fitters). The canvas
// update rebuilds a layout (a chain of controllers on an object and its descendants that have one)
// when anything it depends on changed: settings, the set of laid-out children, their sizes and natural
// sizes, or its own size.
class LayoutController : public Component {
    ENGINE_TYPE(LayoutController, Component)
public:
    // Sets sizes or places along the axis: a fitter its own size, a group its children's.
    virtual void SetLayout(RectTransform::Axis axis) = 0;
    // Whether it sets its own object's size (it then runs before the object's other controllers).
    virtual bool ControlsSelf() const { return false; }
    // Appends what the layout depends on beyond the object's own size.
    virtual void AppendInputs(std::vector<float>& inputs) const = 0;

protected:
    LayoutController() = default;
    // While active and enabled, a controller stands in the UI's list of layout controllers.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutRebuilder;
    // The inputs when this controller's layout was last built (kept by a layout's first controller).
    std::vector<float> _lastInputs;
};

}  // namespace engine
