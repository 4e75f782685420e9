/*
 * Builds the text form shared by the vector types.
 */
#include "engine/math/VectorAlgebra.h"

#include "engine/text/InvariantText.h"

namespace engine::detail {

std::string FormatComponents(std::initializer_list<float> components) {
    std::string text = "(";
    for (const float component : components) {
        // A size above 1 means a component already follows the bracket; an empty list gives "()".
        if (text.size() > 1) text += ", ";
        text += text::FormatFixed(component, 2);
    }
    return text + ")";
}

}  // namespace engine::detail
