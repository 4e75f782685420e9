#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/ui/layout/TextAnchor.h"
#include "engine/ui/widgets/Graphic.h"

#include <string>
#include <utility>

namespace engine {

template <class T>
class TypeBuilder;

// The plain UI text: a string shown as written (no rich-text tags, styles or links) at one font size.
// Screens built on the rich `Text` use that one; this is the older, simpler widget some objects carry.
// It sits in its rectangle by its alignment.
// Data fields: "text", "fontSize", "color", "raycastTarget", "alignment" (a TextAnchor name, "UpperLeft"
// by default).
class PlainText : public Graphic {
    ENGINE_TYPE(PlainText, Graphic)
public:
    PlainText() = default;
    static void Describe(TypeBuilder<PlainText>& type);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int GetFontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor GetAlignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
