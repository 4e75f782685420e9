#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
class TypeBuilder;

// Overrides the natural size and flexibility of its object in layouts (values below 0 leave them), or
// takes the object out of its parent's layout.
// Data fields: "ignoreLayout", "preferredWidth", "preferredHeight", "flexibleWidth", "flexibleHeight".
class LayoutElement : public Component {
    ENGINE_TYPE(LayoutElement, Component)
public:
    LayoutElement() = default;
    static void Describe(TypeBuilder<LayoutElement>& type);

    bool GetIgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }
    float GetPreferred(RectTransform::Axis axis) const;
    void SetPreferred(RectTransform::Axis axis, float size);
    float GetFlexible(RectTransform::Axis axis) const;
    void SetFlexible(RectTransform::Axis axis, float weight);

private:
    bool _ignoreLayout = false;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
};

}  // namespace engine
