/*
 * Takes a snapshot of an engine transform, which later moves of that transform do not change, and
 * writes a placement as text.
 */
#include "utilities/engine/SimpleTransform.h"

#include "engine/core/Transform.h"

namespace BraskEngine {

SimpleTransform::SimpleTransform(const engine::Transform& halvoTransform)
    : _position(halvoTransform.GetPosition()), _rotation(halvoTransform) {}

std::string SimpleTransform::ToString() const {
    return "[" + right().ToString() + "," + up().ToString() + "," + forward().ToString() + "," + _position.ToString() +
           "]";
}

}  // namespace BraskEngine
