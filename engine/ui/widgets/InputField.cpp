/*
 * Edits a line of text from the frame's typed input while the field is focused. OnUpdateSelected
 * copies the text to UTF-16, lets Type change the copy one character at a time, and hands the
 * result to Apply, the one place that stores the text, bounds the caret, refreshes the shown text
 * and raises the value event. The caret counts UTF-16 units, while the stored text is UTF-8.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/text/Utf.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>

namespace engine {

namespace {

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _text);
    ENGINE_FIELD_UNPREFIXED(type, _characterLimit);
    ENGINE_FIELD_UNPREFIXED(type, _textComponent);
    ENGINE_FIELD_UNPREFIXED(type, _onValueChanged);
    ENGINE_FIELD_UNPREFIXED(type, _onEndEdit);
    ENGINE_FIELD_UNPREFIXED(type, _onSelect);
    ENGINE_FIELD_UNPREFIXED(type, _onDeselect);
}

ENGINE_REGISTER_TYPE(InputField)

std::string InputField::Limited(std::string text) const {
    if (_characterLimit <= 0) return text;
    std::u16string units = text::Utf8ToUtf16(text);
    if (units.size() <= static_cast<size_t>(_characterLimit)) return text;
    units.resize(static_cast<size_t>(_characterLimit));
    // The cut may fall inside a surrogate pair. Half a pair is no valid character, so the result
    // can be one unit shorter than the limit.
    if (!units.empty() && IsHighSurrogate(units.back())) units.pop_back();
    return text::Utf16ToUtf8(units);
}

void InputField::Apply(std::string text, bool notify) {
    const bool changed = text != _text;
    _text = std::move(text);
    // The new text may be shorter than the old one: a caret at 5 moves to 3 when the text becomes
    // "abc".
    _caret = std::min(_caret, static_cast<int>(text::Utf16Length(_text)));
    if (Text* shown = _textComponent.Get()) shown->SetText(_text);
    if (changed && notify) _onValueChanged.Invoke(_text);
}

void InputField::SetText(std::string text) { Apply(Limited(std::move(text)), true); }

void InputField::SetTextWithoutNotify(std::string text) { Apply(Limited(std::move(text)), false); }

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    if (text != nullptr) text->SetText(_text);
}

void InputField::OnEnable() {
    if (Text* shown = _textComponent.Get()) shown->SetText(_text);
}

void InputField::OnSelect() {
    _focused = true;
    _caret = static_cast<int>(text::Utf16Length(_text));
    _onSelect.Invoke(_text);
}

void InputField::OnDeselect() {
    if (_focused) {
        // Focus is cleared before the event, so handlers see the field as unfocused and a nested
        // deselect cannot raise the end-edit event twice.
        _focused = false;
        _onEndEdit.Invoke(_text);
    }
    _onDeselect.Invoke(_text);
}

bool InputField::Type(std::u16string& text, std::u16string_view typed) {
    const char16_t first = typed.front();
    if (first == u'\n' || first == u'\r') return false;
    if (first == u'\b') {
        if (_caret <= 0) return true;
        // A pair before the caret is deleted whole, since removing one unit would leave a broken
        // character.
        const bool pair = _caret >= 2 && IsLowSurrogate(text[static_cast<size_t>(_caret) - 1]) &&
                          IsHighSurrogate(text[static_cast<size_t>(_caret) - 2]);
        const int count = pair ? 2 : 1;
        text.erase(static_cast<size_t>(_caret - count), static_cast<size_t>(count));
        _caret -= count;
        return true;
    }
    // A pair is accepted or refused as a whole: with a limit of 5 and 4 units present, it is
    // dropped. Typing continues, so the answer is still true.
    if (_characterLimit > 0 && text.size() + typed.size() > static_cast<size_t>(_characterLimit)) return true;
    for (const char16_t unit : typed) {
        if (InputValidator* validator = _inputValidator.get()) {
            // The validator's answer is ignored; it has to insert the unit into the text and move
            // the caret itself.
            CallGuarded([&] { validator->Validate(text, _caret, unit); }, [this] { return ToString() + ".Validate"; });
            // The validator may leave the caret anywhere, and the later inserts and erases need it
            // within the text.
            _caret = std::clamp(_caret, 0, static_cast<int>(text.size()));
            continue;
        }
        char16_t added = unit;
        if (_onValidateInput) {
            CallGuarded([&] { added = _onValidateInput(text, _caret, unit); },
                        [this] { return ToString() + ".onValidateInput"; });
        }
        if (added == 0) continue;
        text.insert(static_cast<size_t>(_caret), 1, added);
        ++_caret;
    }
    return true;
}

void InputField::OnUpdateSelected() {
    if (!_focused || !IsInteractable()) return;
    const std::u16string typed = text::Utf8ToUtf16(Input::InputString());
    if (typed.empty()) return;
    std::u16string text = text::Utf8ToUtf16(_text);
    // Once the edit ends, the rest of the frame's typed text is dropped.
    bool editing = true;
    // A character at a time: one unit, or the two units of a surrogate pair.
    for (size_t at = 0; at < typed.size() && editing;) {
        const size_t length =
            IsHighSurrogate(typed[at]) && at + 1 < typed.size() && IsLowSurrogate(typed[at + 1]) ? 2 : 1;
        editing = Type(text, std::u16string_view(typed).substr(at, length));
        at += length;
    }
    // Applying once after the loop raises at most one value event per frame. It comes before the
    // deselection so that the end-edit event carries the new text.
    Apply(text::Utf16ToUtf8(text), true);
    if (!editing) {
        if (EventSystem* eventSystem = EventSystem::Current()) eventSystem->SetSelectedGameObject(nullptr);
    }
}

}  // namespace engine
