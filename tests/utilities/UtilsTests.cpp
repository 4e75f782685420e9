/*
 * Fixes the exact results of small, independent helpers: sizes and numbers as text, identifiers
 * and labels made from names, wildcard matching, hashes, solid textures, list lookup, integer ids,
 * weak references and named string sets. Tables hold the inputs where one function has many edge
 * cases, and the failing input is printed with the mismatch. No test leaves state for another, so
 * each can be run alone.
 */
#include "utilities/collections/NullableWeakRef.h"
#include "utilities/collections/NumberFormatPattern.h"
#include "utilities/collections/SimpleIntegerIdGenerator.h"
#include "utilities/collections/StringSetAttribute.h"
#include "utilities/collections/StringTo64BitHash.h"
#include "utilities/collections/Utils.h"

#include "engine/core/Errors.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Utils = BraskEngine::Utils;

TEST(UtilsTests, MemSizeToString) {
    struct Case {
        int64_t bytes;
        const char* format;
        // Pads the unit on the right to at least this many characters: 3 turns "B" into "B" and
        // two spaces, while 1 or 2 leaves "KB" as it is.
        int minSuffixLength;
        const char* text;
    };
    // The unit moves up at each factor of 1024 and stops at TB, so 2^50 bytes read 1024.0 TB.
    // INT64_MIN is -2^63, and 2^63 / 2^40 = 2^23 = 8388608. Its magnitude does not fit an int64_t,
    // so negating the value before converting it would overflow.
    const Case cases[] = {
        {0, "0.0", 0, "0.0 B"},
        {1023, "0.0", 0, "1023.0 B"},
        {1024, "0.0", 0, "1.0 KB"},
        {1536, "0.0", 0, "1.5 KB"},
        {-2048, "0.0", 0, "-2.0 KB"},
        {int64_t{1} << 50, "0.0", 0, "1024.0 TB"},
        {int64_t{5} << 30, "0.0", 0, "5.0 GB"},
        {3 * 1024 * 1024 + 1024 * 512, "0.00", 0, "3.50 MB"},
        {1, "0.0", 3, "1.0 B  "},
        {1024, "0.0", 2, "1.0 KB"},
        {1024, "0.0", 1, "1.0 KB"},
        {1536, "0", 0, "2 KB"},
        {INT64_MIN, "0.0", 0, "-8388608.0 TB"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::MemSizeToString(c.bytes, c.format, c.minSuffixLength), c.text);
    EXPECT_EQ(Utils::MemSizeToString(1024), "1.0 KB");
}

TEST(UtilsTests, NumberFormatPattern) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // A "0" always prints a digit, a "#" only one that is needed: 2.0 under "0.##" is "2", and 0.0
    // under "#" is empty. 1.25, 7.25 and 1234.5 are exact in binary, so they are real ties and
    // show rounding away from zero; half-to-even would give 1.2 and 1234. A result that rounds to
    // zero loses its minus sign.
    const Case cases[] = {
        {1.25, "0.0", "1.3"},  {2.0, "0.##", "2"}, {2.5, "0.##", "2.5"},  {0.5, "#.0", ".5"},    {7.25, "00.0", "07.3"},
        {-1.5, "0.0", "-1.5"}, {0.0, "#", ""},     {1234.5, "0", "1235"}, {-0.01, "0.0", "0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(BraskEngine::FormatNumberPattern(c.value, c.pattern), c.text) << c.pattern;
    // Characters outside the supported pattern are refused instead of being copied into the text.
    EXPECT_THROW(BraskEngine::FormatNumberPattern(1.0, "0.0 %"), engine::ArgumentError);
}

TEST(UtilsTests, MakeSafeIDStrReplacesEveryUtf16CodeUnit) {
    struct Case {
        const char* id;
        const char* safe;
    };
    // ASCII letters, digits and "_" stay; each other code unit becomes one "_". Different ids can
    // therefore end up equal, as "a.b" and "a b" would, so the result is not a unique key.
    const Case cases[] = {
        {"", ""},
        {"a.b", "a_b"},
        {"Level 1-2", "Level_1_2"},
        {"Ok_123", "Ok_123"},
        {"caf\u00e9", "caf_"},     // one code unit
        {"\u65e5\u672c", "__"},    // two code units
        {"x\U0001F600y", "x__y"},  // a surrogate pair: two code units
        {"a\xffz", "a_z"},         // a byte that is not UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::MakeSafeIDStr(c.id), c.safe) << c.id;
}

TEST(UtilsTests, WildcardPatternParts) {
    EXPECT_EQ(Utils::GetWildcardPatternParts("a*b"), (std::vector<std::string>{"a", "b"}));
    // Empty parts are kept, so n wildcards always give n + 1 parts: three here, hence four. An
    // empty first or last part means that the text may begin or end with anything.
    EXPECT_EQ(Utils::GetWildcardPatternParts("*a**"), (std::vector<std::string>{"", "a", "", ""}));
    EXPECT_EQ(Utils::GetWildcardPatternParts("plain"), (std::vector<std::string>{"plain"}));
    // The wildcard is a code point, and this one takes two bytes in UTF-8; both must go from the
    // parts.
    EXPECT_EQ(Utils::GetWildcardPatternParts("x\u00a7y", U'\u00a7'), (std::vector<std::string>{"x", "y"}));
}

TEST(UtilsTests, WildcardMatches) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // The first part must begin the text, the last must end it, and those between are searched in
    // order. A pattern without a wildcard is no equality test: "abcabc" matches "abc", which both
    // begins and ends it. Letter case counts.
    const Case cases[] = {
        {"ab", "a*b", true},
        {"axb", "a*b", true},
        {"axxb", "a*b", true},
        {"ba", "a*b", false},
        {"ab", "ab*b", true},  // prefix and suffix overlap
        {"a", "a**", false},   // the empty middle part is searched at the end of the text
        {"ab", "a**", true},
        {"xyzb", "*b", true},
        {"b", "*b", true},
        {"ba", "*b", false},
        {"abc", "abc", true},
        {"abcabc", "abc", true},
        {"abd", "abc", false},
        {"a-1-b-2", "a*1*b*2", true},
        {"a-1-b", "a*b*1", false},
        {"Ab", "a*", false},
        {"Zo\u00eb.png", "Zo*.png", true},
        {"\u65e5\u672c\u8a9e", "\u65e5*\u8a9e", true},
        {"\u65e5\u672c", "\u65e5*\u8a9e", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::TextMatchesWildcardPattern(c.text, c.pattern), c.matches) << c.pattern << " / " << c.text;
    // This overload takes parts that are already split. An empty list matches nothing, unlike a
    // list with one empty part.
    EXPECT_FALSE(Utils::TextMatchesWildcardPattern("ab", std::vector<std::string>{}));
    EXPECT_TRUE(Utils::TextMatchesWildcardPattern("a*b", "a#*b", U'#'));  // split at "#", not "*"
    EXPECT_FALSE(Utils::TextMatchesWildcardPattern("axb", "a#*b", U'#'));
    EXPECT_TRUE(Utils::TextMatchesWildcardPattern("a.b", "a\u00a7b", U'\u00a7'));  // a wildcard outside ASCII
    EXPECT_FALSE(Utils::TextMatchesWildcardPattern("ab.", "a\u00a7b", U'\u00a7'));
}

TEST(UtilsTests, FormatLikeInspectorVariable) {
    struct Case {
        const char* field;
        const char* label;
    };
    // A capital after the start gets a space if a lower-case letter stands directly before or
    // after it. So the F of "HTMLFile" and the N of "field2Name" are split off, but the D of
    // "vector3D" is not. Leading underscores go, inner ones stay, and a name of underscores alone
    // gives an empty label.
    const Case cases[] = {
        {"myFieldName", "My Field Name"},
        {"HTMLFile", "HTML File"},
        {"field2Name", "Field2 Name"},
        {"vector3D", "Vector3D"},
        {"my_field", "My_field"},
        {"___", ""},
        {"_pInstance", "P Instance"},
        {"__language", "Language"},
        {"x", "X"},
        {"ABC", "ABC"},
        {"maxHP", "Max HP"},
        {"caf\u00e9Name", "Caf\u00e9 Name"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::FormatLikeInspectorVariable(c.field), c.label) << c.field;
}

TEST(UtilsTests, GetSolidTextureFillsEveryPixelAndAppliesThem) {
    const engine::Color colour{0.2f, 0.4f, 0.6f, 1.0f};
    const std::shared_ptr<engine::Texture> one = Utils::GetSolidTexture(colour);
    EXPECT_EQ(one->Width(), 1);
    EXPECT_EQ(one->Height(), 1);
    EXPECT_EQ(one->GetPixel(0, 0), colour);
    const std::shared_ptr<engine::Texture> wide = Utils::GetSolidTexture(engine::Color::RED, 3, 2);
    // 3 x 2 pixels, so six equal colours.
    EXPECT_EQ(wide->GetPixels(), std::vector<engine::Color>(6, engine::Color::RED));
    EXPECT_TRUE(wide->IsApplied());
    EXPECT_EQ(wide->Format(), engine::TextureFormat::RGBA32);
    // The first texture is still held here, so a different pointer means a second object and not a
    // reused address.
    EXPECT_NE(Utils::GetSolidTexture(colour), one);  // a new texture each time
    EXPECT_THROW(Utils::GetSolidTexture(colour, 0, 1), engine::ArgumentOutOfRangeError);
}

TEST(UtilsTests, TryGetCommonListElement) {
    std::string common = "old";
    // "FR" leads the second list and "DE" comes earlier in the first, so the result shows which
    // list sets the order.
    EXPECT_TRUE(Utils::TryGetCommonListElement<std::string>({"EN", "DE", "FR"}, {"FR", "DE"}, common));
    EXPECT_EQ(common, "DE");  // the first in the order of the first list
    EXPECT_FALSE(Utils::TryGetCommonListElement<std::string>({"EN"}, {"FR"}, common));
    // Failure overwrites the output with an empty value; the "DE" found before must not linger.
    EXPECT_EQ(common, "");
}

TEST(UtilsTests, SimpleIntegerIdGenerator) {
    BraskEngine::SimpleIntegerIdGenerator ids;
    EXPECT_EQ(ids._pNew(), 0);
    EXPECT_EQ(ids._pNew(), 1);
    EXPECT_EQ(ids._pNew(), 2);
    ids.Reset();
    EXPECT_EQ(ids._pNew(), 0);
    // The call above used up 0, and this loop uses 1 to 999, so the next id is 1000.
    for (int32_t i = 1; i < 1000; ++i) ids._pNew();
    EXPECT_EQ(ids._pNew(), 1000);
}

TEST(UtilsTests, NullableWeakRefNeverKeepsItsTargetAlive) {
    BraskEngine::NullableWeakRef<std::string> ref;
    EXPECT_EQ(ref._pTarget(), nullptr);
    auto text = std::make_shared<std::string>("x");
    // With an argument _pTarget sets the target, without one it reads it.
    ref._pTarget(text);
    EXPECT_EQ(ref._pTarget(), text);
    auto other = std::make_shared<std::string>("y");
    ref._pTarget(other);
    EXPECT_EQ(*ref._pTarget(), "y");
    // Drops the only owner of "y". Had the reference held a share of its own, the next read would
    // still find the string.
    other.reset();
    EXPECT_EQ(ref._pTarget(), nullptr);
}

TEST(UtilsTests, StringTo64BitHashOfUtf16CodeUnits) {
    struct Case {
        const char* text;
        int64_t hash;
    };
    // Literal values, because comparing the function with itself would not notice a changed
    // algorithm. Empty text hashes to 0.
    const Case cases[] = {
        {"", 0},
        {"abc", -173450430466873266},
        {"Level 1-2", -6225326357725318303},
        {"Zo\u00eb", -9009064982653022426},
        {"\U0001F600", -1286439004962216405},
    };
    for (const Case& c : cases) EXPECT_EQ(BraskEngine::StringTo64BitHash::GetHash(c.text), c.hash) << c.text;
    EXPECT_EQ(BraskEngine::StringTo64BitHash::GetHash("abc"), BraskEngine::StringTo64BitHash::GetHash("abc"));
}

namespace {

// Sources return an optional, so that having no list at all can be told from having an empty one.
std::optional<std::vector<std::string>> LevelNames() { return std::vector<std::string>{"Beach", "Jungle"}; }
std::optional<std::vector<std::string>> NoNames() { return std::nullopt; }

}  // namespace

TEST(UtilsTests, StringSetAttributeAnswersTheTextsOfItsMethodAndRefusesAMissingOne) {
    using BraskEngine::StringSetAttribute;
    // The first two arguments are only names for the error message checked below; the list comes
    // from the function pointer.
    EXPECT_EQ(StringSetAttribute("Levels", "LevelNames", &LevelNames)._pStringSet(),
              (std::vector<std::string>{"Beach", "Jungle"}));
    EXPECT_EQ(StringSetAttribute("Levels", "NoNames", &NoNames)._pStringSet(), std::nullopt);
    EXPECT_TRUE(StringSetAttribute::IsValidGetStringSetMethod(&LevelNames));
    EXPECT_FALSE(StringSetAttribute::IsValidGetStringSetMethod(nullptr));
    try {
        // The constructor itself must throw, so a missing method shows up when the attribute is
        // made and not when its list is first read.
        const StringSetAttribute missing("Levels", "Missing", nullptr);
        ADD_FAILURE() << "a missing method is accepted";
    } catch (const engine::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "[StringSetAttribute] Invalid getStringSetMethod 'Missing' in type 'Levels'");
    }
}
