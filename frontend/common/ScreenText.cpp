/*
 * Prepares strings for display: looks up texts by key, groups numbers, fills placeholders and
 * adapts the result to Arabic. The language is read from the localisation facade on each call, so
 * a language change takes effect with the next text built.
 */
#include "frontend/common/ScreenText.h"

#include "round/format/DisplayNumber.h"

#include "framework/localisation/LocalisationFacade.h"

#include "engine/text/TextCase.h"

#include <optional>

namespace ScreenText {

std::string Localise(const std::string& key) {
    const std::optional<std::string> text = BraskEngine::LocalisationFacade::Instance().GetString(key);
    // A missing or empty translation shows the key itself rather than a blank.
    return text && !text->empty() ? *text : key;
}

bool IsArabic() {
    // Upper-casing makes "ar" and "AR" match alike; a longer code such as "ar-EG" does not match.
    return engine::text::ToUpperInvariant(BraskEngine::LocalisationFacade::Instance().language()) == "AR";
}

std::string N0(uint64_t value) { return DisplayNumber::Grouped(static_cast<double>(value)); }

std::string NumberForText(uint64_t value) { return IsArabic() ? " " + N0(value) : N0(value); }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so the loop below would not end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text: replacing "a" by "aa" in "aa" gives "aaaa" and
    // stops.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string ReplaceA(std::string text, std::string_view value) { return ReplaceAll(std::move(text), "[A]", value); }

std::string ArabicHighlights(std::string text) {
    if (!IsArabic()) return text;
    text = ReplaceAll(std::move(text), "$", "<size=150%><color=#ff8480>");
    // These two bytes are the pound sign in UTF-8; it closes the highlight that the dollar sign
    // opens.
    return ReplaceAll(std::move(text), "\xC2\xA3", "</size></color>");
}

}  // namespace ScreenText
