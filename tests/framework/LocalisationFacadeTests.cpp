/*
 * Checks that the localisation facade turns a JSON table into texts for a path and a language, and
 * that it picks that language from the device, from a forced choice stored on the device or from a
 * setter. A test first builds a LocalisationEngine with the table and device settings, then
 * reaches the facade through Instance(), which chooses the languages on first use. Lookups fall
 * back to the default language, patches merge into the loaded table, and changes are announced
 * through a refresh event. The captured log shows mapping decisions that return values do not.
 */
#include "framework/localisation/LocalisationFacade.h"

#include "framework/services/TextShaper.h"
#include "framework/startup/Facades.h"
#include "tests/framework/LocalisationTestSupport.h"
#include "utilities/json/JsonExtensions.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::LocalisationFacade;
using BraskEngine::LocalisationNode;
using testing_support::LocalisationEngine;
using testing_support::TEST_TABLE;

namespace {

BraskEngine::JsonNodePtr Json(std::string_view text) { return BraskEngine::Extensions::LoadJson(text); }

// Counts the text-refresh events.
class RefreshCounter {
public:
    // Made once the facade has chosen its first language.
    RefreshCounter() {
        // Creating the facade here keeps whatever its first language choice raises out of the
        // count.
        LocalisationFacade::Instance();
        LocalisationFacade::_pOnTextRefresh().Subscribe(_callback);
    }
    ~RefreshCounter() { LocalisationFacade::_pOnTextRefresh().Unsubscribe(_callback); }
    RefreshCounter(const RefreshCounter&) = delete;
    RefreshCounter& operator=(const RefreshCounter&) = delete;
    int Count() const { return *_count; }

private:
    // Declared before the callback, whose initialiser copies the pointer. The callback shares
    // ownership, so any copy of it keeps the integer alive.
    std::shared_ptr<int> _count = std::make_shared<int>(0);
    engine::Event<>::Callback _callback{[count = _count] { ++*count; }};
};

class LocalisationFacadeTests : public ::testing::Test {
protected:
    // Asks for the instance on each call instead of keeping a reference, because a new engine gets
    // a fresh facade.
    LocalisationFacade& Facade() { return LocalisationFacade::Instance(); }

    // A member, so it is already recording when the test body builds the engine and the facade.
    engine::LogCapture _log;
};

struct LookupCase {
    const char* path;
    const char* language;
    // No value means that the path leads to no entry; "INVALID" means that the entry is there but
    // has no text for the language or the default.
    std::optional<std::string> expected;
};

// The requested language is tried first, then the default language, here EN. A path must end on an
// entry: going on into a language key, as GREETING/EN does, finds nothing.
TEST_F(LocalisationFacadeTests, LooksTextsUpByPathWithTheDefaultLanguageAsFallback) {
    LocalisationEngine engine(TEST_TABLE);
    const LookupCase cases[] = {
        {"GREETING", "FR", "Bonjour"},
        {"GREETING", "EN", "Hello"},
        {"GREETING", "ES", "Hello"},  // missing language: the default language's text
        {"ONLY_EN", "PTBR", "Only English"},
        {"NO_DEFAULT", "FR", "Seulement"},
        {"NO_DEFAULT", "ES", "INVALID"},   // neither the language nor the default
        {"MENU/PLAY", "FR", "Jouer [A]"},  // placeholders stay as they stand
        {"MENU.PLAY", "FR", "Jouer [A]"},  // "." is "/"
        {"MENU/QUIT", "FR", "Quit"},
        {"MENU", "EN", "INVALID"},  // a group is no text entry
        {"MISSING", "EN", std::nullopt},
        {"MENU/MISSING", "EN", std::nullopt},
        {"", "EN", std::nullopt},
        {"GREETING/EN", "EN", std::nullopt},  // through a text
        {"MENU/PLAY/", "EN", std::nullopt},
        {"GREETING", "", "Hello"},      // no language: the default's text
        {"NOT_TEXT", "EN", "INVALID"},  // a value that is no text counts as missing
        {"NOT_TEXT", "FR", "Cinq"},
    };
    for (const LookupCase& lookup : cases) {
        SCOPED_TRACE(std::string(lookup.path) + " in '" + lookup.language + "'");
        EXPECT_EQ(Facade().GetString(lookup.path, lookup.language), lookup.expected);
    }
}

TEST_F(LocalisationFacadeTests, LooksUpInTheCurrentLanguageAndThroughSubtreeNodes) {
    LocalisationEngine engine(TEST_TABLE, "fr-FR");
    EXPECT_EQ(Facade().language(), "FR");
    EXPECT_EQ(Facade().GetString("GREETING"), "Bonjour");

    const std::optional<LocalisationNode> menu = Facade().GetNode("MENU");
    ASSERT_TRUE(menu.has_value());
    // A node resolves paths from its own level, so PLAY here is MENU/PLAY from the root.
    EXPECT_EQ(LocalisationNode(*menu).GetString("PLAY"), "Jouer [A]");
    EXPECT_EQ(menu->_numChildren(), 2u);
    EXPECT_FALSE(Facade().GetNode("NOWHERE").has_value());
    // GetData returns the raw JSON node, so unlike GetString it can go down to the language key.
    EXPECT_EQ(Facade().GetData("MENU/QUIT/EN")->StringValue(), "Quit");
    EXPECT_EQ(Facade().GetData("NOWHERE"), nullptr);
    EXPECT_EQ(Facade()._numChildren(), 6u);
    EXPECT_EQ(BraskEngine::Facades<LocalisationFacade>::Instance(), &Facade());

    // A node made without data answers the lookup with nothing and logs the path it was asked for.
    const LocalisationNode empty;
    EXPECT_FALSE(empty.GetNode("MENU").has_value());
    EXPECT_EQ(_log.Count("LocalisationFacade: The localisation node at [MENU] has no localisation data"), 1u);
    EXPECT_EQ(empty._numChildren(), 0u);
}

struct DeviceLanguageCase {
    const char* list;
    const char* deviceLanguage;
    const char* expected;
};

// Letter case does not matter and "-" and "_" both separate the region, but the result is spelled
// as in the list: FR with EN|fr gives fr. A region picks a variant where the list has one, so
// es-MX gives ES_LA while es_ES gives ES. Three-letter codes such as spa and fre work too, and an
// unrecognised code such as xx gives the default, EN_UK for EN_UK|FR.
TEST_F(LocalisationFacadeTests, MapsDeviceLanguagesToTableLanguages) {
    const DeviceLanguageCase cases[] = {
        {"EN|ES|ES_LA", "es-MX", "ES_LA"},
        {"EN|ES|ES_LA", "es_ES", "ES"},
        {"EN|ES|ES_LA", "es", "ES"},
        {"EN|ES|ES_LA", "spa", "ES"},
        {"EN|ES|ES_LA", "lad-AR", "ES_LA"},
        {"EN|PTBR", "pt-BR", "PTBR"},
        {"EN|PTBR", "pt", "PTBR"},
        {"EN|PTBR", "ptbr", "PTBR"},
        {"EN|ZH", "zh-Hans", "ZH"},
        {"EN|ZH", "zhhant", "ZH"},
        {"EN|DE", "gsw-CH", "DE"},
        {"EN|JA", "jp", "JA"},
        {"EN|FR", "fre", "FR"},
        {"EN|FR", "en-GB", "EN"},
        {"EN|EN-GB", "en-gb", "EN-GB"},
        {"EN|FR", "xx-YY", "EN"},
        {"EN_UK|FR", "xx", "EN_UK"},
        {"EN|fr", "FR", "fr"},
    };
    for (const DeviceLanguageCase& c : cases) {
        SCOPED_TRACE(std::string(c.deviceLanguage) + " with " + c.list);
        const std::string table = std::string(R"({"localisation": {"Languages": {"list": ")") + c.list + R"("}}})";
        LocalisationEngine engine(table, c.deviceLanguage);
        EXPECT_EQ(Facade().language(), c.expected);
        EXPECT_EQ(Facade().GetLanguageCode(c.deviceLanguage), c.expected);
    }
}

TEST_F(LocalisationFacadeTests, LogsTheMappingAndUsesALanguageTheListLacks) {
    LocalisationEngine engine(TEST_TABLE, "de-DE");
    // de-DE is recognised as DE and stays the current language although the list lacks it. The
    // mapping logs an error, and texts come from the default language.
    EXPECT_EQ(Facade().language(), "DE");
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[LocalisationFacade] Language not available: DE (from de-DE)"), 1u);
    EXPECT_EQ(_log.Count("LocalisationFacade: Language code received [de-DE]"), 1u);
    EXPECT_EQ(_log.Count("LocalisationFacade: Language code returned [DE]"), 1u);
    EXPECT_EQ(_log.Count("LocalisationFacade: [LocalisationFacade] Setting default language to 'EN'"), 1u);
    EXPECT_EQ(_log.Count("LocalisationFacade: Default language code [EN]."), 1u);
    EXPECT_EQ(_log.Count("LocalisationFacade: looking for language on device: \nLANGUAGE ID: de-DE \nLANGUAGE: "
                         "English \n REGION: GB \n CURRENCY CODE: GBP \n CURRENCY SYMBOL: £"),
              1u);
    EXPECT_EQ(Facade().GetString("GREETING"), "Hello");
    // An empty device code is handed back as it is, without falling to the default.
    EXPECT_EQ(Facade().GetLanguageCode(""), "");
}

TEST_F(LocalisationFacadeTests, TheLanguageListIsSplitKeepingEmptyParts) {
    LocalisationEngine engine(R"({"localisation": {"Languages": {"list": "EN||FR|"}}})");
    const std::vector<std::string>* languages = Facade().availableLanguages();
    ASSERT_NE(languages, nullptr);
    // Three separators give four parts, the last one empty because the list ends with "|".
    EXPECT_EQ(*languages, (std::vector<std::string>{"EN", "", "FR", ""}));
    EXPECT_EQ(Facade().availableLanguages(), languages);  // cached
}

TEST_F(LocalisationFacadeTests, AForcedLanguageWinsAndSurvivesInTheDeviceStoreUntilCleared) {
    LocalisationEngine engine(TEST_TABLE, "en-US");
    RefreshCounter refreshes;
    Facade().ForceLanguage("FR");
    EXPECT_EQ(Facade().language(), "FR");
    EXPECT_EQ(engine::DeviceStore::GetString("LFFL"), "FR");
    EXPECT_EQ(refreshes.Count(), 1);
    // While a language is forced, both overloads ignore their argument and return it.
    EXPECT_EQ(Facade().GetLanguageCode("es-MX"), "FR");
    EXPECT_EQ(Facade().GetLanguageCode(engine::SystemLanguage::German), "FR");

    // An empty string lifts the force: the stored key goes, and the language is chosen from the
    // device again, en-US giving EN.
    Facade().ForceLanguage("");
    EXPECT_FALSE(engine::DeviceStore::HasKey("LFFL"));
    EXPECT_EQ(Facade().language(), "EN");
    EXPECT_EQ(refreshes.Count(), 2);
}

TEST_F(LocalisationFacadeTests, AForcedLanguageIsReadBackByALaterRun) {
    // Outlives both engines, so the second finds what the first wrote to the device store.
    const testing_support::TempFolder data;
    {
        LocalisationEngine engine(TEST_TABLE, "en-US", "US", data.Path());
        Facade().ForceLanguage("ES");
    }
    LocalisationEngine engine(TEST_TABLE, "en-US", "US", data.Path());
    EXPECT_EQ(Facade().language(), "ES");
}

TEST_F(LocalisationFacadeTests, ChangingToTheCurrentLanguageRaisesNoRefresh) {
    LocalisationEngine engine(TEST_TABLE, "en-US");
    RefreshCounter refreshes;
    Facade().language("EN");
    EXPECT_EQ(refreshes.Count(), 0);
    Facade().language("FR");
    EXPECT_EQ(Facade().language(), "FR");
    EXPECT_EQ(refreshes.Count(), 1);
    // The setter accepts only listed languages; DE is refused with a log line, FR stays and no
    // refresh is raised.
    Facade().language("DE");
    EXPECT_EQ(Facade().language(), "FR");
    EXPECT_EQ(_log.Count("LocalisationFacade: Cannot set language to 'DE' because it is not in available list of "
                         "languages"),
              1u);
    EXPECT_EQ(refreshes.Count(), 1);
}

TEST_F(LocalisationFacadeTests, PatchesMergeAndTheLaterOneWins) {
    LocalisationEngine engine(TEST_TABLE, "fr-FR");
    RefreshCounter refreshes;
    Facade().ApplyPatch(Json(R"({"localisation": {"GREETING": {"FR": "Salut"}, "NEW": {"EN": "New"}}})"));
    EXPECT_EQ(refreshes.Count(), 1);
    EXPECT_EQ(Facade().GetString("GREETING"), "Salut");
    EXPECT_EQ(Facade().GetString("GREETING", "EN"), "Hello");  // the other languages stay
    EXPECT_EQ(Facade().GetString("NEW"), "New");

    Facade().ApplyPatch(Json(R"({"localisation": {"GREETING": {"FR": "Coucou"}}})"));
    EXPECT_EQ(refreshes.Count(), 2);
    EXPECT_EQ(Facade().GetString("GREETING"), "Coucou");

    // Re-choosing the language takes the loaded table again with every patch so far.
    Facade().ForceLanguage("EN");
    // Coucou rather than Salut: the patches are merged again in the order they came.
    EXPECT_EQ(Facade().GetString("GREETING", "FR"), "Coucou");
    EXPECT_EQ(Facade().GetString("NEW"), "New");

    // A patch that changes nothing still announces itself; non-object patches are ignored.
    const int before = refreshes.Count();
    Facade().ApplyPatch(Json(R"({"localisation": {}})"));
    EXPECT_EQ(refreshes.Count(), before + 1);
    Facade().ApplyPatch(nullptr);
    Facade().ApplyPatch(Json("[1, 2]"));
    EXPECT_EQ(refreshes.Count(), before + 1);
}

TEST_F(LocalisationFacadeTests, AnEntryWithoutTextsAnswersInvalidAndOnlyAMissingKeyNone) {
    LocalisationEngine engine(R"({"localisation": {"Languages": {"list": "EN|FR"}, "EMPTY": {},
                                 "GREETING": {"EN": "Hello", "FR": "Bonjour"}}})",
                              "fr-FR");
    // An empty object in a patch empties the entry it names instead of merging nothing into it, so
    // GREETING loses even its EN fallback.
    Facade().ApplyPatch(Json(R"({"localisation": {"GREETING": {}, "ADDED": {}}})"));
    const LookupCase cases[] = {
        {"EMPTY", "FR", "INVALID"},       {"EMPTY", "EN", "INVALID"},
        {"ADDED", "FR", "INVALID"},       {"GREETING", "FR", "INVALID"},  // emptied by the patch
        {"EMPTY/EN", "EN", std::nullopt}, {"MISSING", "FR", std::nullopt},
    };
    for (const LookupCase& lookup : cases) {
        SCOPED_TRACE(std::string(lookup.path) + " in '" + lookup.language + "'");
        EXPECT_EQ(Facade().GetString(lookup.path, lookup.language), lookup.expected);
    }
}

TEST_F(LocalisationFacadeTests, APatchMayAddLanguagesAndChangeTheDefault) {
    LocalisationEngine engine(R"({"localisation": {"Languages": {"list": "EN_UK"}, "T": {"EN_UK": "Colour",
                                  "EN": "Color"}}})");
    EXPECT_EQ(LocalisationFacade::_pDefaultLanguage(), "EN");  // nothing is chosen before the facade exists
    Facade();
    EXPECT_EQ(LocalisationFacade::_pDefaultLanguage(), "EN_UK");
    // The list has no plain EN, so EN_UK is the default, and its text is used for the missing FR
    // although an EN text exists.
    EXPECT_EQ(Facade().GetString("T", "FR"), "Colour");
    // The list is one string, so a patch replaces it whole and has to repeat EN_UK.
    Facade().ApplyPatch(Json(R"({"localisation": {"Languages": {"list": "EN_UK|FR"}, "T": {"FR": "Couleur"}}})"));
    EXPECT_EQ(*Facade().availableLanguages(), (std::vector<std::string>{"EN_UK", "FR"}));
    EXPECT_EQ(Facade().GetString("T", "FR"), "Couleur");
}

TEST_F(LocalisationFacadeTests, BracketedPatchesMergeOnceWhenTheLastBracketEnds) {
    LocalisationEngine engine(TEST_TABLE);
    RefreshCounter refreshes;
    // Until EndPatches, patches are only collected, so lookups still see the old table; EndPatches
    // then merges both and raises one refresh instead of two.
    Facade().BeginPatches();
    Facade().ApplyPatch(Json(R"({"localisation": {"A": {"EN": "a"}}})"));
    Facade().ApplyPatch(Json(R"({"localisation": {"B": {"EN": "b"}}})"));
    EXPECT_EQ(refreshes.Count(), 0);
    EXPECT_EQ(Facade().GetString("A"), std::nullopt);
    Facade().EndPatches();
    EXPECT_EQ(refreshes.Count(), 1);
    EXPECT_EQ(Facade().GetString("A"), "a");
    EXPECT_EQ(Facade().GetString("B"), "b");
}

TEST_F(LocalisationFacadeTests, WithoutTheResourceEveryLookupIsEmptyAndTheDefaultStaysEnglish) {
    LocalisationEngine engine(std::nullopt);
    EXPECT_EQ(Facade().GetString("GREETING"), std::nullopt);
    EXPECT_EQ(Facade().availableLanguages(), nullptr);
    EXPECT_EQ(Facade().language(), "");
    EXPECT_EQ(LocalisationFacade::_pDefaultLanguage(), "EN");
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[LocalisationFacade] No text resource 'localisation'"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[LocalisationFacade] Failed to set a valid default language"), 1u);
}

TEST_F(LocalisationFacadeTests, AnUnreadableResourceLeavesTheFacadeWithoutTexts) {
    // The text breaks off after the colon, so parsing fails; the loader logs the exception, and
    // the lookup then finds nothing, as it does without a resource.
    LocalisationEngine engine(std::string("{\"localisation\": "));
    EXPECT_EQ(Facade().GetString("GREETING"), std::nullopt);
    EXPECT_EQ(_log.CountContaining("[JsonExtensions] LoadJson: Exception:"), 1u);
}

TEST_F(LocalisationFacadeTests, WithoutALanguageListTextsFallBackToEnglish) {
    // Without a list fr-FR is not mapped, so the current language stays empty and T gives its EN
    // text although FR is there.
    LocalisationEngine engine(R"({"localisation": {"T": {"EN": "Text", "FR": "Texte"}}})", "fr-FR");
    EXPECT_EQ(Facade().language(), "");
    EXPECT_EQ(Facade().GetString("T"), "Text");
}

struct SystemLanguageCase {
    engine::SystemLanguage language;
    const char* expected;
};

TEST_F(LocalisationFacadeTests, MapsSystemLanguagesToTableLanguages) {
    LocalisationEngine engine(TEST_TABLE);
    // Swedish has no mapping, so it gives the default with a warning; Unknown logs that warning
    // and one of its own.
    const SystemLanguageCase cases[] = {
        {engine::SystemLanguage::Arabic, "AR"},  {engine::SystemLanguage::ChineseTraditional, "ZH"},
        {engine::SystemLanguage::English, "EN"}, {engine::SystemLanguage::Portuguese, "PT"},
        {engine::SystemLanguage::Spanish, "ES"}, {engine::SystemLanguage::Thai, "TH"},
        {engine::SystemLanguage::Swedish, "EN"}, {engine::SystemLanguage::Unknown, "EN"},
    };
    for (const SystemLanguageCase& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.language)));
        EXPECT_EQ(Facade().GetLanguageCode(c.language), c.expected);
    }
    // A mapped language that the list lacks is still returned, but with an error.
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[LocalisationFacade] Language not available: PT (from Portuguese)"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[LocalisationFacade] GetLanguageCode: Unknown system language"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "[LocalisationFacade] GetLanguageCode: Unexpected system language: Swedish"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "[LocalisationFacade] GetLanguageCode: Unexpected system language: Unknown"),
              1u);
}

TEST_F(LocalisationFacadeTests, AnswersTheDeviceLanguageAndRegion) {
    {
        LocalisationEngine engine(TEST_TABLE, "pt-BR", "BR");
        std::string language;
        std::string region;
        EXPECT_TRUE(LocalisationFacade::TryGetSystemLanguageInfo(language, region));
        EXPECT_EQ(language, "pt-BR");
        EXPECT_EQ(region, "BR");
    }
    LocalisationEngine engine(TEST_TABLE, "pt-BR", "");
    std::string language;
    // Starts with old contents to show that the region is overwritten even when the call returns
    // false; the language is still filled in.
    std::string region = "old";
    EXPECT_FALSE(LocalisationFacade::TryGetSystemLanguageInfo(language, region));
    EXPECT_EQ(language, "pt-BR");
    EXPECT_EQ(region, "");
}

// Records what goes through the complex-script services.
class TaggingShaper : public BraskEngine::TextShaper::IShaper {
public:
    // The tag shows which service ran and whether right-to-left reordering was asked for.
    std::string ShapeArabic(std::string_view text, bool reorderRightToLeft) const override {
        return "shaped(" + std::string(text) + (reorderRightToLeft ? ", rtl)" : ")");
    }
    std::string AdjustThaiGlyphPositions(std::string_view text) const override {
        return "adjusted(" + std::string(text) + ")";
    }
};

TEST_F(LocalisationFacadeTests, ArabicAndThaiTextsGoThroughTheInstalledShaper) {
    LocalisationEngine engine(TEST_TABLE);
    EXPECT_EQ(Facade().GetString("GREETING", "AR"), "arabic");  // unchanged without a shaper
    BraskEngine::TextShaper::Install(std::make_shared<TaggingShaper>());
    // No ", rtl" in the tag: GetString asks for shaping without reordering.
    EXPECT_EQ(Facade().GetString("GREETING", "AR"), "shaped(arabic)");
    // The shaper is chosen without regard to letter case, but the text lookup is not: "th" finds
    // no text and gives the default's Hello, which is then still adjusted. With "TH" the Thai text
    // is found.
    EXPECT_EQ(Facade().GetString("GREETING", "th"), "adjusted(Hello)");
    EXPECT_EQ(Facade().GetString("GREETING", "FR"), "Bonjour");
    // Install is static, so the shaper is taken out again before the next test.
    BraskEngine::TextShaper::Install(nullptr);
    EXPECT_EQ(Facade().GetString("GREETING", "TH"), "thai");
    // Asks about the current language; the AR passed to GetString above does not change it.
    EXPECT_FALSE(LocalisationFacade::_pIsRightToLeftLanguage());
    EXPECT_EQ(LocalisationFacade::FixRightToLeftText("abc", 10, true), "abc");
}

TEST_F(LocalisationFacadeTests, ANewRunStartsWithAFreshFacade) {
    {
        LocalisationEngine engine(TEST_TABLE, "fr-FR");
        Facade().ApplyPatch(Json(R"({"localisation": {"GREETING": {"FR": "Salut"}}})"));
        EXPECT_EQ(Facade().GetString("GREETING"), "Salut");
    }
    LocalisationEngine engine(TEST_TABLE, "fr-FR");
    // Patches live in the facade, so the new run starts from the loaded table; a forced language,
    // in contrast, is kept in the device store.
    EXPECT_EQ(Facade().GetString("GREETING"), "Bonjour");
}

}  // namespace
