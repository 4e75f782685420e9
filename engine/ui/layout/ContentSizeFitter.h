#pragma once

#include "engine/core/EnumNames.h"
#include "engine/ui/layout/LayoutController.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class FitMode { Unconstrained, PreferredSize };
ENGINE_ENUM_NAMES(FitMode, Unconstrained, PreferredSize)

// Sizes its own rectangle to its natural size (of its text, image or layout group) on the axes set
// to do so. Data fields: "horizontalFit", "verticalFit".
class ContentSizeFitter : public LayoutController {
    ENGINE_TYPE(ContentSizeFitter, LayoutController)
public:
    ContentSizeFitter() = default;
    static void Describe(TypeBuilder<ContentSizeFitter>& type);

    FitMode GetFit(RectTransform::Axis axis) const;
    void SetFit(RectTransform::Axis axis, FitMode mode);

    void SetLayout(RectTransform::Axis axis) override;
    bool ControlsSelf() const override { return true; }
    void AppendInputs(std::vector<float>& inputs) const override;

private:
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
