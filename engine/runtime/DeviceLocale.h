#pragma once

#include "engine/core/EnumNames.h"

#include <string>

namespace engine {

// The languages the device reports as its system language.
enum class SystemLanguage {
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown
};
ENGINE_ENUM_NAMES(SystemLanguage, Arabic, Chinese, ChineseSimplified, ChineseTraditional, Czech, Danish, Dutch, English,
                  Finnish, French, German, Greek, Hebrew, Hungarian, Indonesian, Italian, Japanese, Korean, Norwegian,
                  Polish, Portuguese, Romanian, Russian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
                  Unknown)

// The device's locale, as the phone reports it. The emulated device's locale is the settings value
// "device.locale" of the running engine:
//   {"languageId": "en-GB", "language": "English", "region": "GB", "currencyCode": "GBP", "currencySymbol": "£"}
// Without a running engine, or for values the settings leave out, the texts are empty and the system
// language is Unknown.
struct DeviceLocale {
    std::string languageId;  // the language identifier, as "en-GB" or "pt_BR"
    std::string language;    // the language's name, as "English"
    std::string region;      // the region code, as "GB"
    std::string currencyCode;
    std::string currencySymbol;

    static DeviceLocale Current();
    // The system language named by `language` (Unknown for any other name).
    static SystemLanguage CurrentSystemLanguage();
};

}  // namespace engine
