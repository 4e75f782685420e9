/*
 * Switches a text widget between an Arabic look and the look it had at start. OnStart captures the
 * widget's values, applies the current language once and subscribes to the text refresh event;
 * each refresh then runs either ApplyArabic or RestoreDefaults. OnRemove ends the subscription.
 */
#include "framework/localisation/TMPLocalisation.h"

#include "framework/localisation/LocalisationFacade.h"

#include "engine/core/TypeBuilder.h"
#include "engine/text/TextCase.h"

namespace BraskEngine {

// Only the Arabic settings are described; the default values are read from the widget in OnStart.
void TMPLocalisation::Describe(engine::TypeBuilder<TMPLocalisation>& type) {
    ENGINE_FIELD(type, _materialArabic);
    ENGINE_FIELD(type, _overrideColourArabic);
    ENGINE_FIELD(type, _colourArabic);
    ENGINE_FIELD(type, _ignoreAlphaArabic);
    ENGINE_FIELD(type, _overrideParagraphArabic);
    ENGINE_FIELD(type, _paragraphArabic);
    ENGINE_FIELD(type, _overrideFontSizeArabic);
    ENGINE_FIELD(type, _fontSizeArabic);
    ENGINE_FIELD(type, _overrideWrappingArabic);
    ENGINE_FIELD(type, _enableWordWrappingArabic);
}

ENGINE_REGISTER_TYPE(TMPLocalisation)

void TMPLocalisation::OnStart() {
    _richText = GetComponent<engine::Text>();
    if (const engine::Text* text = _richText.Get()) {
        // The capture must come before the first OnLanguageChanged, which may overwrite these same
        // values; otherwise the Arabic look would be restored as the default.
        _materialDefault = text->GetFontSharedMaterial();
        _colourDefault = text->GetColor();
        _fontStylesDefault = text->GetFontStyle();
        _paragraphDefault = text->GetParagraphSpacing();
        _fontSizeDefault = text->GetFontSize();
        _wordWrappingDefault = text->GetEnableWordWrapping();
    }
    OnLanguageChanged();
    LocalisationFacade::_pOnTextRefresh().Subscribe({this, &TMPLocalisation::OnLanguageChanged});
}

void TMPLocalisation::OnRemove() {
    LocalisationFacade::_pOnTextRefresh().Unsubscribe({this, &TMPLocalisation::OnLanguageChanged});
}

void TMPLocalisation::OnLanguageChanged() {
    engine::Text* text = _richText.Get();
    if (text == nullptr) return;
    if (engine::text::ToUpperInvariant(LocalisationFacade::Instance().language()) == "AR") {
        ApplyArabic(*text);
    } else {
        RestoreDefaults(*text);
    }
}

// Settings without an override, and an unset material, leave the widget's value alone. Running it
// again on each refresh gives the same look.
void TMPLocalisation::ApplyArabic(engine::Text& text) const {
    if (_materialArabic) text.SetFontSharedMaterial(_materialArabic);
    if (_overrideColourArabic) {
        // Takes the alpha captured at start when the Arabic one is ignored: a default alpha of 0.5
        // stays 0.5 although _colourArabic has 1.
        const float alpha = _ignoreAlphaArabic ? _colourDefault.a : _colourArabic.a;
        text.SetColor({_colourArabic.r, _colourArabic.g, _colourArabic.b, alpha});
    }
    // An equality test, so only a style of exactly Bold is reset.
    if (text.GetFontStyle() == engine::FontStyles::Bold) text.SetFontStyle(engine::FontStyles::Normal);
    if (_overrideParagraphArabic) text.SetParagraphSpacing(_paragraphArabic);
    if (_overrideFontSizeArabic) text.SetFontSize(_fontSizeArabic);
    if (_overrideWrappingArabic) text.SetEnableWordWrapping(_enableWordWrappingArabic);
}

// Writes all six values whatever the override flags say, so a change made to them elsewhere after
// OnStart lasts only until the next refresh in another language than Arabic.
void TMPLocalisation::RestoreDefaults(engine::Text& text) const {
    text.SetFontSharedMaterial(_materialDefault);
    text.SetColor(_colourDefault);
    text.SetFontStyle(_fontStylesDefault);
    text.SetParagraphSpacing(_paragraphDefault);
    text.SetFontSize(_fontSizeDefault);
    text.SetEnableWordWrapping(_wordWrappingDefault);
}

}  // namespace BraskEngine
