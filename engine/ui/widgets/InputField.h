#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/UiEvent.h"
#include "engine/ui/widgets/InputValidator.h"
#include "engine/ui/widgets/Selectable.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Text;

// A single-line text input. Selecting it (a press on it, or Select) focuses it and raises the select
// event; while focused and interactable it takes the frame's typed text (Input::InputString) at its
// caret: "\b" deletes the character before the caret, "\n" or "\r" ends the edit (the field is
// deselected), any other character is added while it fits the character limit in UTF-16 units (0:
// none), unit by unit through the input validator when one is set, else through the validation hook
// (which answers the unit to add, 0 for none), else as typed. Once per frame in which the text
// changed, the value event is raised; losing the selection ends the edit (end-edit event) and raises
// the deselect event. Every event carries the text. The text component, when set, shows the text.
// Data fields: "interactable", "text", "characterLimit", "textComponent", "onValueChanged",
// "onEndEdit", "onSelect", "onDeselect".
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler, public IUpdateSelectedHandler {
    ENGINE_TYPE(InputField, Selectable)
public:
    // (text, caret index, typed unit) -> the unit to add, or 0 to add nothing. Indices are UTF-16.
    using ValidateInput = Delegate<char16_t(const std::u16string& text, int charIndex, char16_t addedChar)>;

    InputField() = default;
    static void Describe(TypeBuilder<InputField>& type);

    const std::string& GetText() const { return _text; }
    // Sets the text (cut to the character limit) and raises the value event when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int GetCharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    Text* GetTextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    const std::shared_ptr<InputValidator>& GetInputValidator() const { return _inputValidator; }
    void SetInputValidator(std::shared_ptr<InputValidator> validator) { _inputValidator = std::move(validator); }
    void SetOnValidateInput(ValidateInput hook) { _onValidateInput = std::move(hook); }
    bool IsFocused() const { return _focused; }
    int GetCaretPosition() const { return _caret; }

    UiEvent<std::string>& OnValueChanged() { return _onValueChanged; }
    UiEvent<std::string>& OnEndEdit() { return _onEndEdit; }
    UiEvent<std::string>& OnSelectEvent() { return _onSelect; }
    UiEvent<std::string>& OnDeselectEvent() { return _onDeselect; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

protected:
    void OnEnable() override;

private:
    // Adds one typed character (one or two UTF-16 units) at the caret; answers false when the edit ends.
    bool Type(std::u16string& text, std::u16string_view typed);
    void Apply(std::string text, bool notify);
    std::string Limited(std::string text) const;

    std::string _text;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    std::shared_ptr<InputValidator> _inputValidator;
    ValidateInput _onValidateInput;
    bool _focused = false;
    int _caret = 0;
    UiEvent<std::string> _onValueChanged;
    UiEvent<std::string> _onEndEdit;
    UiEvent<std::string> _onSelect;
    UiEvent<std::string> _onDeselect;
};

}  // namespace engine
