/*
 * Keeps a text widget in step with the text table. Enabling assigns the text once and subscribes
 * to the facade's refresh event; a refresh runs the same assignment again until disabling
 * unsubscribes. Reading and writing go through the two _pUIText methods, which ask for the rich
 * text before the plain one.
 */
#include "framework/localisation/BraskNGUILocalize.h"

#include "framework/localisation/LocalisationFacade.h"

#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"

#include <optional>
#include <utility>

namespace BraskEngine {

void BraskNGUILocalize::Describe(engine::TypeBuilder<BraskNGUILocalize>& type) { ENGINE_FIELD(type, key); }

ENGINE_REGISTER_TYPE(BraskNGUILocalize)

void BraskNGUILocalize::OnEnable() {
    if (!engine::Application::IsPlaying()) return;
    // The assignment may create the facade, which can raise a refresh; subscribing afterwards
    // keeps that refresh from running this assignment again inside itself.
    AssignTextFromKey();
    LocalisationFacade::_pOnTextRefresh().Subscribe({this, &BraskNGUILocalize::OnTextRefresh});
}

void BraskNGUILocalize::OnDisable() {
    if (!engine::Application::IsPlaying()) return;
    LocalisationFacade::_pOnTextRefresh().Unsubscribe({this, &BraskNGUILocalize::OnTextRefresh});
}

void BraskNGUILocalize::AssignTextFromKey() {
    if (key.empty()) return;
    const std::optional<std::string> text = LocalisationFacade::Instance().GetString(key);
    std::string shown = text && !text->empty() ? *text : key;
    // An equal text is not set again, so a refresh that changes nothing leaves the widget alone.
    if (shown != _pUIText()) _pUIText(std::move(shown));
}

engine::PlainText* BraskNGUILocalize::_pText() {
    // The flag remembers a failed lookup too, so a missing component is searched for only once.
    if (!_textLookedUp) {
        _text = GetComponent<engine::PlainText>();
        _textLookedUp = true;
    }
    return _text.Get();
}

engine::Text* BraskNGUILocalize::_pRichText() {
    if (_text) return nullptr;
    if (!_richTextLookedUp) {
        _richText = GetComponent<engine::Text>();
        _richTextLookedUp = true;
    }
    return _richText.Get();
}

std::string BraskNGUILocalize::_pUIText() {
    if (const engine::Text* rich = _pRichText()) return rich->GetText();
    if (const engine::PlainText* plain = _pText()) return plain->GetText();
    return {};
}

void BraskNGUILocalize::_pUIText(std::string text) {
    if (engine::Text* rich = _pRichText()) {
        rich->SetText(std::move(text));
    } else if (engine::PlainText* plain = _pText()) {
        plain->SetText(std::move(text));
    }
}

}  // namespace BraskEngine
