#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM_NAMES(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// Sets the scale factor of the root canvas on its object: a constant factor, or the factor that maps
// the reference resolution onto the screen, matching its width (0), its height (1) or a blend taken
// on a logarithmic scale between them.
class CanvasScaler : public Component {
    ENGINE_TYPE(CanvasScaler, Component)
public:
    CanvasScaler() = default;
    static void Describe(TypeBuilder<CanvasScaler>& type);

    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
    Vector2 GetReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    float GetMatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }

    float ScaleFactorFor(Vector2 screenSize) const;

private:
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution{800, 600};
    float _matchWidthOrHeight = 0.0f;
};

}  // namespace engine
