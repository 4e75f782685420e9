/*
 * Registers the plain text type, with its text, font size and alignment as data fields.
 */
#include "engine/ui/widgets/PlainText.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void PlainText::Describe(TypeBuilder<PlainText>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _text);
    ENGINE_FIELD_UNPREFIXED(type, _fontSize);
    ENGINE_FIELD_UNPREFIXED(type, _alignment);
}

ENGINE_REGISTER_TYPE(PlainText)

}  // namespace engine
