/*
 * Works out a canvas scale factor for a given screen size, answering 1 when the constant factor or
 * a size it needs is not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/TypeBuilder.h"

#include <cmath>

namespace engine {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _scaleMode);
    ENGINE_FIELD_UNPREFIXED(type, _scaleFactor);
    ENGINE_FIELD_UNPREFIXED(type, _referenceResolution);
    ENGINE_FIELD_UNPREFIXED(type, _matchWidthOrHeight);
}

ENGINE_REGISTER_TYPE(CanvasScaler)

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1.0f;
    // Blending logarithms lets opposite ratios cancel: reference 800 x 600, screen 1600 x 300 and
    // match 0.5 give logs 1 and -1, so the factor is 1, not 1.25.
    const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, _matchWidthOrHeight));
}

}  // namespace engine
