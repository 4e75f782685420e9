#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine {
class PlainText;
class Text;
}  // namespace engine

namespace BraskEngine {

// Shows the localised text of `key` on its object's text (the rich text when the object has one,
// else the plain UI text) and follows every text refresh while enabled. A key without a text shows
// the key itself.
//   {"type": "BraskNGUILocalize", "key": "QUIT_TITLE"}
class BraskNGUILocalize final : public engine::Component {
    ENGINE_TYPE(BraskNGUILocalize, engine::Component)
public:
    BraskNGUILocalize() = default;
    static void Describe(engine::TypeBuilder<BraskNGUILocalize>& type);

    // The key path of the text.
    std::string key;

    void AssignTextFromKey();
    void OnTextRefresh() { AssignTextFromKey(); }

    engine::PlainText* _pText();
    // Null once a plain text has been taken.
    engine::Text* _pRichText();
    std::string _pUIText();
    void _pUIText(std::string text);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::PlainText> _text;
    engine::Ref<engine::Text> _richText;
    bool _textLookedUp = false;
    bool _richTextLookedUp = false;
};

}  // namespace BraskEngine
