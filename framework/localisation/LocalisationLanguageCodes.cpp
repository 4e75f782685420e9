/*
 * Turns a device language identifier or a system language value into a language code of the
 * localisation table. In both overloads of GetLanguageCode a non-empty forced language wins. The
 * text overload first looks for a case-insensitive match among the available languages and only
 * then maps the identifier's first part, while the enum overload goes through a switch. Both fall
 * back to the default language, and a result that is not available is logged as an error but still
 * returned.
 */
#include "framework/localisation/LocalisationFacade.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/text/TextCase.h"

#include <algorithm>
#include <string_view>
#include <vector>

// How device languages map to the table's language codes.
namespace BraskEngine {

namespace {

struct LanguageMapping {
    std::vector<std::string_view> firstParts;
    const char* code;
};

// The first part of a device language identifier (lower case) and the table language it gives.
// Spanish is decided with the second part, below.
const LanguageMapping LANGUAGE_MAPPINGS[] = {
    {{"ar"}, "AR"},
    {{"de", "deu", "ger", "gem", "gmh", "goh", "gsw", "nds"}, "DE"},
    {{"en"}, "EN"},
    {{"fr", "fra", "fre"}, "FR"},
    {{"it", "ita"}, "IT"},
    {{"ja", "jp"}, "JA"},
    {{"ko"}, "KO"},
    {{"pl"}, "PL"},
    {{"pt", "ptbr"}, "PTBR"},
    {{"sv"}, "SV"},
    {{"th"}, "TH"},
    {{"tr"}, "TR"},
    {{"zh", "zhsi", "zhhans", "zhhant"}, "ZH"},
};

const std::vector<std::string_view> SPANISH_FIRST_PARTS = {"es", "spa", "lad"};

// The list starts with one empty part, so the result has at least one element and front() is valid
// even for empty input. "zh-Hans" gives "zh" and "Hans"; a trailing separator adds an empty last
// part.
std::vector<std::string> SplitIdentifier(std::string_view code) {
    std::vector<std::string> parts(1);
    for (const char c : code) {
        if (c == '_' || c == '-') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

bool Contains(const std::vector<std::string_view>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The table language of a system language, or none for a language the table does not know.
const char* SystemLanguageCode(engine::SystemLanguage systemLanguage) {
    using engine::SystemLanguage;
    switch (systemLanguage) {
        case SystemLanguage::Arabic: return "AR";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return "ZH";
        case SystemLanguage::English: return "EN";
        case SystemLanguage::French: return "FR";
        case SystemLanguage::German: return "DE";
        case SystemLanguage::Italian: return "IT";
        case SystemLanguage::Japanese: return "JA";
        case SystemLanguage::Korean: return "KO";
        case SystemLanguage::Polish: return "PL";
        case SystemLanguage::Portuguese: return "PT";
        case SystemLanguage::Spanish: return "ES";
        case SystemLanguage::Thai: return "TH";
        case SystemLanguage::Turkish: return "TR";
        default: return nullptr;
    }
}

}  // namespace

std::string LocalisationFacade::GetLanguageCode(std::string_view code) {
    // Must stay a local of the whole function: code may become a view into it on the next line.
    const std::string forced = _forcedLanguage._pValue();
    if (!forced.empty()) code = forced;
    if (code.empty()) return {};
    Log("Language code received [" + std::string(code) + "]");
    const std::vector<std::string>* languages = availableLanguages();
    if (languages == nullptr) return {};
    for (const std::string& language : *languages) {
        // Returns the table's spelling, not the caller's: "de" gives "DE" when the list holds
        // "DE".
        if (engine::text::EqualsIgnoreCase(language, code)) return language;
    }

    // Stays the result when neither the Spanish list nor a mapping row knows the first part.
    std::string result = _pDefaultLanguage();
    const std::vector<std::string> parts = SplitIdentifier(engine::text::ToLowerInvariant(code));
    const std::string& first = parts.front();
    if (Contains(SPANISH_FIRST_PARTS, first)) {
        // The size test comes first because a lone "es" has no second part to read. "es" and
        // "es-ES" give ES, "es-MX" gives ES_LA.
        result = parts.size() < 2 || parts[1] == "es" ? "ES" : "ES_LA";
    } else {
        // There is no break, so a later matching row would win; no first part stands in two rows,
        // which keeps the row order irrelevant. Whole parts are compared: "de-AT" matches through
        // "de".
        for (const LanguageMapping& mapping : LANGUAGE_MAPPINGS) {
            if (Contains(mapping.firstParts, first)) result = mapping.code;
        }
    }
    if (!IsAvailable(result)) {
        engine::Log::Error(std::string(LOG_TAG) + "Language not available: " + result + " (from " + std::string(code) +
                           ")");
    }
    Log("Language code returned [" + result + "]");
    return result;
}

std::string LocalisationFacade::GetLanguageCode(engine::SystemLanguage systemLanguage) {
    const std::string forced = _forcedLanguage._pValue();
    // The text overload reads the forced language again, so a forced value gives the same result
    // through either overload.
    if (!forced.empty()) return GetLanguageCode(std::string_view(forced));
    const std::string name(engine::EnumName(systemLanguage));
    // Unknown has no case in SystemLanguageCode either, so it logs this warning and the one below,
    // then takes the default language.
    if (systemLanguage == engine::SystemLanguage::Unknown) {
        engine::Log::Warning(std::string(LOG_TAG) + "GetLanguageCode: Unknown system language");
    }
    const char* code = SystemLanguageCode(systemLanguage);
    if (code == nullptr) {
        engine::Log::Warning(std::string(LOG_TAG) + "GetLanguageCode: Unexpected system language: " + name);
    }
    std::string result = code != nullptr ? std::string(code) : _pDefaultLanguage();
    if (!IsAvailable(result)) {
        engine::Log::Error(std::string(LOG_TAG) + "Language not available: " + result + " (from " + name + ")");
    }
    return result;
}

}  // namespace BraskEngine
