/*
 * Checks conversions from text and numbers to enum values on four small enums whose names are
 * registered through ENGINE_ENUM_NAMES. Lookup maps answer an unknown name with a fallback and
 * EnumHasValue gives a yes or no, while ToEnum and ToEnumMember report success and write to an
 * output argument. ToEnum accepts bare numbers and comma lists; ToEnumMember insists on one
 * declared member. The enums stress different limits: consecutive values, bit flags, names that
 * differ only in case, and a signed 8-bit range.
 */
#include "utilities/collections/EnumUtils.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace EnumUtils = BraskEngine::EnumUtils;

namespace {

enum class EValueType { NONE = 0, STRING = 1, INT = 2, FLOAT = 3 };
ENGINE_ENUM_NAMES(EValueType, NONE, STRING, INT, FLOAT)

enum class eFlags : unsigned { NONE = 0, A = 1, B = 2, C = 4 };
// A, B and C are single bits, so a list can combine to a value without a member: "A, C" gives 1 |
// 4 = 5.
ENGINE_ENUM_NAMES(eFlags, NONE, A, B, C)

enum class eClash { Value = 0, VALUE = 1 };
ENGINE_ENUM_NAMES(eClash, Value, VALUE)

enum class eSmall : int8_t { LOW = -1, HIGH = 5 };
// int8_t ends at 127, so 200 cannot be stored, while -1 is a valid member value.
ENGINE_ENUM_NAMES(eSmall, LOW, HIGH)

}  // namespace

TEST(EnumUtilsTests, CaseSensitiveAndInsensitiveMaps) {
    const EnumUtils::FromStringMap<EValueType> exact(EValueType::NONE);
    EXPECT_EQ(exact.Lookup("INT"), EValueType::INT);
    EXPECT_EQ(exact.Lookup("Int"), EValueType::NONE);
    EXPECT_EQ(exact.Lookup(""), EValueType::NONE);

    const EnumUtils::FromStringMap<EValueType> anyCase(EValueType::NONE, false);
    EXPECT_EQ(anyCase.Lookup("INT"), EValueType::INT);
    EXPECT_EQ(anyCase.Lookup("Int"), EValueType::INT);
    EXPECT_EQ(anyCase.Lookup("float"), EValueType::FLOAT);

    const EnumUtils::FromStringMap<EValueType> defaults;
    EXPECT_EQ(defaults.Lookup("missing"), EValueType::NONE);
    const EnumUtils::FromStringMap<EValueType> withFallback(EValueType::STRING);
    EXPECT_EQ(withFallback.Lookup("missing"), EValueType::STRING);
    // A lone bool sets the case handling. Scoped enums do not convert to bool, so this cannot be
    // mistaken for the fallback form above.
    const EnumUtils::FromStringMap<EValueType> insensitive(false);
    EXPECT_EQ(insensitive.Lookup("string"), EValueType::STRING);
}

TEST(EnumUtilsTests, TryLookupOutputsTheDefaultWhenNotFound) {
    const EnumUtils::FromStringMap<EValueType> map(EValueType::STRING);
    // FLOAT is neither the fallback nor the value looked up, so the next checks show that a miss
    // writes to the output too.
    EValueType value = EValueType::FLOAT;
    EXPECT_FALSE(map.TryLookup("DOUBLE", value));
    EXPECT_EQ(value, EValueType::STRING);
    EXPECT_TRUE(map.TryLookup("INT", value));
    EXPECT_EQ(value, EValueType::INT);
}

TEST(EnumUtilsTests, NamesThatClashWhenUpperCasedAreRefused) {
    EXPECT_NO_THROW(EnumUtils::FromStringMap<eClash>(true));
    EXPECT_THROW(EnumUtils::FromStringMap<eClash>(false), engine::ArgumentError);
}

TEST(EnumUtilsTests, EnumHasValueTakesOnlyExactNames) {
    EXPECT_TRUE(EnumUtils::EnumHasValue<EValueType>("INT"));
    EXPECT_TRUE(EnumUtils::EnumHasValue<EValueType>(std::string("FLOAT")));
    EXPECT_FALSE(EnumUtils::EnumHasValue<EValueType>("int"));
    EXPECT_FALSE(EnumUtils::EnumHasValue<EValueType>("2"));
    // The number 2 is refused as text and as an int although INT has that value; a value of the
    // enum type itself passes.
    EXPECT_FALSE(EnumUtils::EnumHasValue<EValueType>(2));
    EXPECT_TRUE(EnumUtils::EnumHasValue<EValueType>(EValueType::INT));
}

TEST(EnumUtilsTests, ToEnum) {
    struct Case {
        std::string text;
        bool ok;
        EValueType value;
    };
    const Case cases[] = {
        {"INT", true, EValueType::INT},
        {"  FLOAT ", true, EValueType::FLOAT},
        {"2", true, EValueType::INT},
        {"+3", true, EValueType::FLOAT},
        {"7", true, static_cast<EValueType>(7)},  // a bare value without a member
        {"Int", false, EValueType::STRING},
        {"", false, EValueType::STRING},
        {"   ", false, EValueType::STRING},
        {"2.5", false, EValueType::STRING},
        {"99999999999", false, EValueType::STRING},  // beyond the underlying type
    };
    for (const Case& c : cases) {
        // STRING is also the expected value of the failing rows, so they check that a failed call
        // leaves the output as it was.
        EValueType value = EValueType::STRING;
        EXPECT_EQ(EnumUtils::ToEnum(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    eFlags flags = eFlags::NONE;
    EXPECT_TRUE(EnumUtils::ToEnum("A, C", flags));
    EXPECT_EQ(flags, static_cast<eFlags>(5));
    EXPECT_FALSE(EnumUtils::ToEnum("A, D", flags));
    EXPECT_FALSE(EnumUtils::ToEnum("A,,B", flags));
    // The unknown D and the empty part between two commas fail without storing a partial result:
    // the 5 from the first call remains.
    EXPECT_EQ(flags, static_cast<eFlags>(5));
    // The underlying type is unsigned, so -1 is out of range here, though it is accepted for
    // eSmall below.
    EXPECT_FALSE(EnumUtils::ToEnum("-1", flags));

    eSmall small = eSmall::HIGH;
    EXPECT_TRUE(EnumUtils::ToEnum(-1, small));
    EXPECT_EQ(small, eSmall::LOW);
    EXPECT_FALSE(EnumUtils::ToEnum("200", small));
}

TEST(EnumUtilsTests, ToEnumMemberTakesOneMemberOnly) {
    struct Case {
        std::string text;
        bool ok;
        EValueType value;
    };
    const Case cases[] = {
        {"INT", true, EValueType::INT},     {" FLOAT ", true, EValueType::FLOAT},
        {"2", true, EValueType::INT},       {"99", false, EValueType::STRING},  // a number without a member
        {"-5", false, EValueType::STRING},  {"INT, FLOAT", false, EValueType::STRING},
        {"int", false, EValueType::STRING}, {"", false, EValueType::STRING},
    };
    for (const Case& c : cases) {
        EValueType value = EValueType::STRING;
        EXPECT_EQ(EnumUtils::ToEnumMember(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Combined flags are no single member, even where the combination's number would be one.
    eFlags flags = eFlags::NONE;
    EXPECT_FALSE(EnumUtils::ToEnumMember("A, B", flags));
    EXPECT_TRUE(EnumUtils::ToEnumMember("4", flags));
    EXPECT_EQ(flags, eFlags::C);
    // 3 equals A | B but is no declared member, whereas 4 is C.
    EXPECT_FALSE(EnumUtils::ToEnumMember("3", flags));
}
