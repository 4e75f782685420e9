/*
 * Pins down which node kinds each typed read accepts and what it leaves behind on failure. Keyed
 * reads take a default and accept just their own kind, value reads report success and fill an
 * output argument, and child reads look up a member and then apply the value rules. Flags on the
 * value and child reads permit conversions from doubles, text, booleans or integers. Most cases
 * sit in tables whose rows give the node, the flags and the expected result, and the output is
 * preset so that a failed read must visibly reset it.
 */
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using BraskEngine::JsonNode;
using BraskEngine::JsonNodePtr;
using BraskEngine::JsonNodeType;
using namespace BraskEngine::Extensions;

namespace {

// The parameter types of these helpers fix the number kind of the node, so a small value such as
// -5 can still be tested as a long.
JsonNodePtr Text(const char* text) { return JsonNode::Make(text); }
JsonNodePtr Int(int32_t value) { return JsonNode::Make(value); }
JsonNodePtr Long(int64_t value) { return JsonNode::Make(value); }
JsonNodePtr Real(double value) { return JsonNode::Make(value); }
JsonNodePtr Flag(bool value) { return JsonNode::Make(value); }

// Both powers of two are exact as doubles. The largest int64 and uint64 values are not, and round
// up to these, which is why the limits below are tested with them.
constexpr double TWO_TO_63 = 9223372036854775808.0;
constexpr double TWO_TO_64 = 18446744073709551616.0;

}  // namespace

TEST(JsonTypedReadsTests, KeyedReadsTakeOnlyTheirKind) {
    const JsonNodePtr node = LoadJson(R"({"s":"text","i":5,"l":9000000000,"d":2.5,"b":true,"null":null})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TryGetString(node, "s", "def"), "text");
    EXPECT_EQ(TryGetString(node, "i", "def"), "def");  // no conversion
    EXPECT_EQ(TryGetString(node, "missing"), "");
    // A JSON null is read as the text "Null", so it counts as a string and the default is not
    // used.
    EXPECT_EQ(TryGetString(node, "null"), "Null");
    EXPECT_EQ(TryGetInt(node, "i", -1), 5);
    // 9000000000 does not fit 32 bits and is held as a long, so the int read falls back to its
    // default instead of truncating.
    EXPECT_EQ(TryGetInt(node, "l", -1), -1);
    EXPECT_EQ(TryGetInt(node, "d", -1), -1);
    EXPECT_EQ(TryGetDouble(node, "d", -1), 2.5);
    EXPECT_EQ(TryGetDouble(node, "i", -1), -1);
    EXPECT_TRUE(TryGetBool(node, "b"));
    // The default is true here, because false could not be told apart from a failed conversion of
    // 5.
    EXPECT_TRUE(TryGetBool(node, "i", true));
    EXPECT_EQ(TryGetInt(nullptr, "i", 3), 3);

    // A member holding a null pointer gives the default, just like a missing one.
    node->Set("held", nullptr);
    EXPECT_EQ(TryGetInt(node, "held", 4), 4);

    JsonNodePtr none = JsonNode::Make();
    EXPECT_EQ(TryGetInt(none, "x", 9), 9);
    // A keyed read turns a None node into an object, even though the key is not found. The child
    // reads further down leave the kind alone.
    EXPECT_EQ(none->Kind(), JsonNodeType::Object);
    // A default covers a missing or mismatching member, not a parent of the wrong kind: arrays and
    // scalars throw.
    EXPECT_THROW(TryGetInt(JsonNode::Make(JsonNodeType::Array), "x"), engine::InvalidOperationError);
    EXPECT_THROW(TryGetString(Int(1), "x"), engine::InvalidOperationError);
}

TEST(JsonTypedReadsTests, StringValue) {
    std::string out = "previous";
    EXPECT_TRUE(TryGetStringValue(Text("t\u00e9xt"), out));
    EXPECT_EQ(out, "t\u00e9xt");
    EXPECT_FALSE(TryGetStringValue(Int(5), out));
    // Failure clears the output, so a caller cannot keep an earlier value by ignoring the result.
    EXPECT_EQ(out, "");
    struct Case {
        JsonNodePtr node;
        const char* text;
    };
    // With conversion allowed, scalars become text; booleans are capitalised, unlike in JSON.
    const Case cases[] = {{Int(5), "5"},
                          {Flag(true), "True"},
                          {Flag(false), "False"},
                          {Real(0.5), "0.5"},
                          {Long(-9000000000), "-9000000000"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(TryGetStringValue(c.node, out, true));
        EXPECT_EQ(out, c.text);
    }
    // A container converts successfully too, but not to its JSON text, so there is no brace in the
    // result.
    EXPECT_TRUE(TryGetStringValue(JsonNode::Make(JsonNodeType::Object), out, true));
    EXPECT_EQ(out.find('{'), std::string::npos);
    EXPECT_THROW(TryGetStringValue(nullptr, out), engine::NullReferenceError);
}

TEST(JsonTypedReadsTests, IntValue) {
    struct Case {
        JsonNodePtr node;
        bool allowDouble, allowString, allowBool;
        bool ok;
        int32_t value;
    };
    // Doubles are cut toward zero, so 3.9 gives 3 and -3.9 gives -3. The range is tested before
    // the cut: 2147483647.5 is refused although its whole part would fit. The long 4294967296 is
    // 2^32, whose low 32 bits are zero, so it must fail and not pass as a narrowed 0. Text may
    // have surrounding spaces and a plus sign, but no fraction or hexadecimal form. Containers and
    // None nodes fail whatever the flags allow.
    const Case cases[] = {
        {Int(-7), true, false, false, true, -7},
        {Long(-5), true, false, false, true, -5},
        {Long(4294967296), true, true, true, false, 0},
        {Real(3.9), true, false, false, true, 3},
        {Real(-3.9), true, false, false, true, -3},
        {Real(2147483647.0), true, false, false, true, 2147483647},
        {Real(2147483647.5), true, false, false, false, 0},
        {Real(-2147483648.0), true, false, false, true, -2147483648},
        {Real(-2147483649.0), true, false, false, false, 0},
        {Real(std::nan("")), true, false, false, false, 0},
        {Real(3.0), false, true, true, false, 0},
        {Text(" 12 "), true, true, false, true, 12},
        {Text("+12"), true, true, false, true, 12},
        {Text("12"), true, false, false, false, 0},
        {Text("1.5"), true, true, false, false, 0},
        {Text("2147483648"), true, true, false, false, 0},
        {Text("0x10"), true, true, false, false, 0},
        {Text("Null"), true, true, false, false, 0},
        {Flag(true), true, false, true, true, 1},
        {Flag(false), true, false, true, true, 0},
        {Flag(true), true, true, false, false, 0},
        {JsonNode::Make(JsonNodeType::Array), true, true, true, false, 0},
        {JsonNode::Make(), true, true, true, false, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // No row expects 99, so a refused read that left the output untouched would be noticed.
        int32_t out = 99;
        EXPECT_EQ(TryGetIntValue(c.node, out, c.allowDouble, c.allowString, c.allowBool), c.ok) << "case " << i;
        EXPECT_EQ(out, c.value) << "case " << i;
    }
    int32_t out = 0;
    EXPECT_TRUE(TryGetIntValue(Real(3.5), out));  // allowDouble is on by default
    EXPECT_EQ(out, 3);
}

TEST(JsonTypedReadsTests, LongValue) {
    struct Case {
        JsonNodePtr node;
        bool allowString, allowBool;
        bool ok;
        int64_t value;
    };
    // The double 2^63 is one above the largest int64, yet it is accepted and gives that maximum,
    // because the maximum itself rounds to 2^63 as a double. Text is read exactly and has no such
    // allowance: "9223372036854775808" fails, while the same digits with a minus sign are the
    // minimum and pass. 1e19 lies beyond the limit and is refused.
    const Case cases[] = {
        {Int(-7), false, false, true, -7},
        {Long(-9000000000), false, false, true, -9000000000},
        {Real(TWO_TO_63), false, false, true, std::numeric_limits<int64_t>::max()},
        {Real(-TWO_TO_63), false, false, true, std::numeric_limits<int64_t>::min()},
        {Real(1e19), false, false, false, 0},
        {Real(-2.75), false, false, true, -2},
        {Text("-9223372036854775808"), true, false, true, std::numeric_limits<int64_t>::min()},
        {Text("9223372036854775808"), true, false, false, 0},
        {Flag(true), false, true, true, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        int64_t out = 99;
        // Doubles are allowed in all rows; the table varies just the text and boolean flags.
        EXPECT_EQ(TryGetLongValue(c.node, out, true, c.allowString, c.allowBool), c.ok) << "case " << i;
        EXPECT_EQ(out, c.value) << "case " << i;
    }
}

TEST(JsonTypedReadsTests, ULongValue) {
    constexpr uint64_t MAX = std::numeric_limits<uint64_t>::max();
    struct Case {
        JsonNodePtr node;
        bool allowDouble, allowString;
        bool ok;
        uint64_t value;
    };
    // The double 2^64 gives the largest value, for the same rounding reason as 2^63 in the signed
    // test. The sign is tested before the fraction is dropped, so -0.5 is refused although it
    // would be cut to 0. 12.9 fails because its row does not allow doubles, whereas plain integers
    // need no flag.
    const Case cases[] = {
        // Negative numbers fail: -1 would otherwise wrap round to 2^64 - 1.
        {Int(-1), true, false, false, 0},
        {Long(-2), true, false, false, 0},
        {Int(std::numeric_limits<int32_t>::min()), true, false, false, 0},
        {Long(std::numeric_limits<int64_t>::min()), true, false, false, 0},
        {Long(std::numeric_limits<int64_t>::max()), true, false, true, 9223372036854775807u},
        {Int(0), false, false, true, 0},
        {Int(5), false, false, true, 5},
        {Real(TWO_TO_64), true, false, true, MAX},
        {Real(-0.5), true, false, false, 0},
        {Real(0.0), true, false, true, 0},
        {Real(1e20), true, false, false, 0},
        {Real(12.9), false, false, false, 0},
        {Text("18446744073709551615"), true, true, true, MAX},
        {Text("-1"), true, true, false, 0},
        {Text("18446744073709551616"), true, true, false, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        uint64_t out = 99;
        EXPECT_EQ(TryGetULongValue(c.node, out, c.allowDouble, c.allowString, false), c.ok) << "case " << i;
        EXPECT_EQ(out, c.value) << "case " << i;
    }
    // What the tokenizer makes of the largest unsigned text reads back as it.
    const JsonNodePtr parsed = LoadJson(R"({"n":18446744073709551615})");
    ASSERT_NE(parsed, nullptr);
    uint64_t out = 0;
    EXPECT_TRUE(TryGetULongChildValue(parsed, "n", out));
    // The nearest double to this number is 2^64, so even a value held as a double comes back as
    // the maximum.
    EXPECT_EQ(out, MAX);
    // A negative member of a data file is refused, not read as 18446744073709551516.
    const JsonNodePtr stars = LoadJson(R"({"CoinBonus": -100})");
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(TryGetULongChildValue(stars, "CoinBonus", out));
    // The output still held the maximum from the read before, so zero here proves the reset.
    EXPECT_EQ(out, 0u);
}

TEST(JsonTypedReadsTests, FloatAndDoubleValue) {
    float f = 1;
    EXPECT_TRUE(TryGetFloatValue(Int(16777217), f));
    // 16777217 is 2^24 + 1, which a float cannot hold. The read still succeeds and gives the
    // nearest float: lost precision is no failure, a value out of range is.
    EXPECT_EQ(f, 16777216.0f);
    EXPECT_TRUE(TryGetFloatValue(Long(-9000000000), f));
    EXPECT_EQ(f, -9000000000.0f);
    // 1e39 is above the float limit of about 3.4e38, so it fails instead of becoming infinity.
    EXPECT_FALSE(TryGetFloatValue(Real(1e39), f));
    EXPECT_EQ(f, 0.0f);
    // This is the lowest finite float written as a double; the limit itself is accepted.
    EXPECT_TRUE(TryGetFloatValue(Real(-3.4028234663852886e38), f));
    EXPECT_FALSE(TryGetFloatValue(Real(std::nan("")), f));
    EXPECT_FALSE(TryGetFloatValue(Flag(true), f));
    EXPECT_FALSE(TryGetFloatValue(Text("1.5"), f));
    EXPECT_TRUE(TryGetFloatValue(Text(" -1.5e2 "), f, true));
    EXPECT_EQ(f, -150.0f);
    // Text goes through the same float range check as a double node does.
    EXPECT_FALSE(TryGetFloatValue(Text("1e39"), f, true));

    double d = 1;
    EXPECT_TRUE(TryGetDoubleValue(Int(-3), d));
    EXPECT_EQ(d, -3.0);
    EXPECT_TRUE(TryGetDoubleValue(Long(9000000000), d));
    EXPECT_EQ(d, 9e9);
    // The same kind of value that overflows a float is fine here, as the double range reaches
    // about 1.8e308.
    EXPECT_TRUE(TryGetDoubleValue(Real(1e300), d));
    EXPECT_FALSE(TryGetDoubleValue(Flag(false), d));
    EXPECT_FALSE(TryGetDoubleValue(Text("2"), d));
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Commas may separate digits before the decimal point, so "1,234.5" reads as 1234.5, but a
    // leading comma or one after the point fails. "1e400" is beyond the double range and is
    // refused, as are the words for values that are not finite.
    const Case texts[] = {
        {"1,234.5", true, 1234.5},  {"1,000,000", true, 1e6}, {",5", false, 0},    {"1.5,0", false, 0},
        {"-2.5E-3", true, -0.0025}, {".5", true, 0.5},        {"1e400", false, 0}, {"NaN", false, 0},
        {"Infinity", false, 0},     {"abc", false, 0},        {"", false, 0},      {" 7 ", true, 7},
    };
    for (const Case& c : texts) {
        // Preset again for each text, so one row's result cannot satisfy the next.
        d = 99;
        EXPECT_EQ(TryGetDoubleValue(Text(c.text), d, true), c.ok) << c.text;
        EXPECT_EQ(d, c.value) << c.text;
    }
}

TEST(JsonTypedReadsTests, BoolValue) {
    struct Case {
        JsonNodePtr node;
        bool allowString, allowInt;
        bool ok;
        bool value;
    };
    // Text is compared without regard to case or surrounding spaces. Numeric text needs both
    // flags, as the two rows for "2" show, and any integer other than zero is true, even beyond 32
    // bits. Doubles are refused under both flags.
    const Case cases[] = {
        {Flag(true), false, false, true, true},
        {Text(" TRUE "), true, false, true, true},
        {Text("fAlSe"), true, false, true, false},
        {Text("true"), false, true, false, false},
        {Text("2"), true, true, true, true},
        {Text("0"), true, true, true, false},
        {Text("9000000000"), true, true, true, true},
        {Text("2"), true, false, false, false},
        {Text("yes"), true, true, false, false},
        {Int(0), false, true, true, false},
        {Int(3), false, true, true, true},
        {Int(3), true, false, false, false},
        {Long(-9000000000), false, true, true, true},
        {Real(1.0), true, true, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Failing rows expect false, so starting from true shows that the output was reset.
        bool out = true;
        EXPECT_EQ(TryGetBoolValue(c.node, out, c.allowString, c.allowInt), c.ok) << "case " << i;
        EXPECT_EQ(out, c.value) << "case " << i;
    }
}

TEST(JsonTypedReadsTests, ChildReads) {
    const JsonNodePtr parent = LoadJson(R"({"i":"42","d":3.7,"b":1,"s":"x","null":null,"f":"0.5"})");
    ASSERT_NE(parent, nullptr);
    int32_t i = 0;
    // The flags allow doubles, text and booleans in that order; the text "42" passes through the
    // second.
    EXPECT_TRUE(TryGetIntChildValue(parent, "i", i, true, true, false));
    EXPECT_EQ(i, 42);
    // The same member fails with the default flags, since text is not converted unless asked for.
    EXPECT_FALSE(TryGetIntChildValue(parent, "i", i));
    EXPECT_TRUE(TryGetIntChildValue(parent, "d", i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(TryGetIntChildValue(parent, "missing", i));
    EXPECT_FALSE(TryGetIntChildValue(parent, "null", i, true, true, true));  // the text "Null"
    int64_t l = 0;
    EXPECT_TRUE(TryGetLongChildValue(parent, "i", l, true, true, false));
    EXPECT_EQ(l, 42);
    uint64_t u = 0;
    // One member, the integer 1, serves as a number here and as a boolean below, where the integer
    // flag is on.
    EXPECT_TRUE(TryGetULongChildValue(parent, "b", u));
    EXPECT_EQ(u, 1u);
    bool b = false;
    EXPECT_TRUE(TryGetBoolChildValue(parent, "b", b, false, true));
    EXPECT_TRUE(b);
    float f = 0;
    EXPECT_TRUE(TryGetFloatChildValue(parent, "f", f, true));
    EXPECT_EQ(f, 0.5f);
    double d = 0;
    EXPECT_TRUE(TryGetDoubleChildValue(parent, "d", d));
    EXPECT_EQ(d, 3.7);
    std::string s;
    EXPECT_TRUE(TryGetStringChildValue(parent, "s", s));
    EXPECT_EQ(s, "x");
    EXPECT_TRUE(TryGetStringChildValue(parent, "d", s, true));
    EXPECT_EQ(s, "3.7");

    parent->Set("held", nullptr);
    // Conversion to text does not help a member that holds a null pointer; there is no node to
    // convert.
    EXPECT_FALSE(TryGetStringChildValue(parent, "held", s, true));

    // Parents that are not objects fail without an error and keep their kind.
    const JsonNodePtr array = JsonNode::Make(JsonNodeType::Array);
    EXPECT_FALSE(TryGetIntChildValue(array, "i", i));
    const JsonNodePtr none = JsonNode::Make();
    EXPECT_FALSE(TryGetStringChildValue(none, "s", s));
    EXPECT_EQ(none->Kind(), JsonNodeType::None);
    // A null parent throws here, while the keyed read with a default returned that default for it.
    EXPECT_THROW(TryGetIntChildValue(nullptr, "i", i), engine::NullReferenceError);
}
