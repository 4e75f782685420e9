#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/widgets/Text.h"

#include <memory>

namespace BraskEngine {

// Gives its object's rich text the Arabic look (font material, colour, style, spacing, size,
// wrapping) while the current language is Arabic, and the look it had at start otherwise, following
// every text refresh. Without a rich text it changes nothing.
class TMPLocalisation final : public engine::Component {
    ENGINE_TYPE(TMPLocalisation, engine::Component)
public:
    TMPLocalisation() = default;
    static void Describe(engine::TypeBuilder<TMPLocalisation>& type);

    void OnLanguageChanged();

protected:
    void OnStart() override;
    void OnRemove() override;

private:
    void ApplyArabic(engine::Text& text) const;
    void RestoreDefaults(engine::Text& text) const;

    std::shared_ptr<engine::Material> _materialArabic;
    bool _overrideColourArabic = true;
    engine::Color _colourArabic = engine::Color::WHITE;
    bool _ignoreAlphaArabic = true;
    bool _overrideParagraphArabic = false;
    float _paragraphArabic = 0.0f;
    bool _overrideFontSizeArabic = false;
    float _fontSizeArabic = 0.0f;
    bool _overrideWrappingArabic = false;
    bool _enableWordWrappingArabic = true;

    engine::Ref<engine::Text> _richText;
    std::shared_ptr<engine::Material> _materialDefault;
    engine::Color _colourDefault = engine::Color::WHITE;
    engine::FontStyles _fontStylesDefault = engine::FontStyles::Normal;
    float _paragraphDefault = 0.0f;
    float _fontSizeDefault = 0.0f;
    bool _wordWrappingDefault = true;
};

}  // namespace BraskEngine
