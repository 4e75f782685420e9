#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts the front-end screens build: localised keys, numbers put into them, the Arabic forms and names
// from other players that go into rich text.
//   SetText(_txtLevel, ScreenText::ReplaceA(ScreenText::Localise("ACADEMY_03"), std::to_string(level)));
namespace ScreenText {

// The text of the key in the current language; the key itself when the table has none.
std::string Localise(const std::string& key);
// Whether the current language code, upper-cased, is "AR".
bool IsArabic();
// "N0": the value with thousands grouped.
std::string N0(uint64_t value);
// A number for a localised text: "N0", with a blank in front of it in Arabic.
std::string NumberForText(uint64_t value);
// Every occurrence of `from` replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// "[A]" replaced by the value.
std::string ReplaceA(std::string text, std::string_view value);
// In Arabic, "$" and "£" become the size and colour tags that Arabic texts stand for them; other languages
// keep the characters.
std::string ArabicHighlights(std::string text);

}  // namespace ScreenText
