/*
 * Checks the way from JSON text to a node tree, mostly through LoadJson, and also the mapper and
 * tokenizer beneath it. LoadJson does not let parse errors out: it logs one error and returns
 * null, while JsonMapper lets the exception through. Null alone is therefore no sign of failure,
 * because blank text and containers without content also give null, but without a log entry. The
 * tests capture the log to tell these cases apart. The debug switch is global state that has to be
 * reset after use.
 */
#include "utilities/json/JsonException.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonMapper.h"
#include "utilities/json/JsonMapperLite.h"
#include "utilities/json/JsonTextReader.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using BraskEngine::JsonNodePtr;
using BraskEngine::JsonNodeType;
using BraskEngine::Extensions::LoadJson;

namespace {

// A load failure is recognised by this start of the message; the exception's details follow on the
// next line.
constexpr std::string_view LOAD_FAILURE = "[JsonExtensions] LoadJson: Exception:\n";

size_t LoadFailures(const engine::LogCapture& log) {
    size_t count = 0;
    for (const engine::LogMessage& message : log.Messages()) {
        // Other errors and other log types are not counted, so a count of 1 means exactly one
        // failed load.
        if (message.type == engine::LogType::Error && message.message.starts_with(LOAD_FAILURE)) ++count;
    }
    return count;
}

}  // namespace

TEST(JsonParsingTests, TextsThatGiveNoTree) {
    struct Case {
        const char* text;
        bool logsFailure;
    };
    // The quiet rows are blank, or hold nothing but scalars and empty containers. A top-level
    // scalar is well-formed JSON but counts as a failure. In "{'a':tru}" the fault is the cut-off
    // literal, since single quotes are accepted. In the last row a finished object is still
    // discarded because of the stray bracket.
    const Case cases[] = {
        {"", false},
        {" \n\t ", false},
        {"{}", false},
        {"[]", false},
        {"[1, \"a\", true, null]", false},
        {"[{}]", false},
        {"[[], [[]]]", false},
        {"5", true},
        {"\"text\"", true},
        {"{\"a\":1", true},
        {"{\"a\" 1}", true},
        {"{\"a\":1,}", true},
        {"[1 2]", true},
        {"{'a':tru}", true},
        {"{\"a\":01}", true},
        {"{\"a\":-}", true},
        {"{\"a\":1.}", true},
        {"{\"a\":\"\\q\"}", true},
        {"{\"a\":\"\\u12G4\"}", true},
        {"{\"a\":\"open}", true},
        {"}", true},
        {"{\"a\":1}]", true},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps earlier failures out of its count.
        engine::LogCapture log;
        EXPECT_EQ(LoadJson(c.text), nullptr) << c.text;
        EXPECT_EQ(LoadFailures(log), c.logsFailure ? 1u : 0u) << c.text;
    }
}

TEST(JsonParsingTests, FailureLogNamesTheErrorAndWhereItArose) {
    engine::LogCapture log;
    EXPECT_EQ(LoadJson("{\n  \"a\": 1,\n  \"b\" 2\n}"), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    const std::string message = log.Messages()[0].message;
    EXPECT_TRUE(message.starts_with(LOAD_FAILURE));
    EXPECT_NE(message.find("JsonException"), std::string::npos);
    // Lines and columns count from 1. On the third line two spaces, "b" in quotes and another
    // space fill columns 1 to 6, so the 2 found in place of a colon is at column 7.
    EXPECT_NE(message.find("line 3, column 7"), std::string::npos);
}

TEST(JsonParsingTests, TextsThatGiveATree) {
    // One object with a member is enough for an array to be returned, whereas an array of scalars
    // gives null.
    const JsonNodePtr arrayOfOne = LoadJson(R"([{"a":1}])");
    ASSERT_NE(arrayOfOne, nullptr);
    EXPECT_TRUE(arrayOfOne->IsArray());
    ASSERT_EQ(arrayOfOne->Count(), 1u);
    EXPECT_TRUE(arrayOfOne->At(0)->IsObject());

    const JsonNodePtr emptyMember = LoadJson(R"({"a":{}})");
    ASSERT_NE(emptyMember, nullptr);
    // An empty object stays None after parsing, so code that tests for Object must allow for that.
    // The empty array below is already an Array.
    EXPECT_EQ(emptyMember->Get("a")->Kind(), JsonNodeType::None);

    const JsonNodePtr emptyArray = LoadJson(R"({"a":[]})");
    ASSERT_NE(emptyArray, nullptr);
    EXPECT_TRUE(emptyArray->Get("a")->IsArray());
    EXPECT_EQ(emptyArray->Get("a")->Count(), 0u);

    const JsonNodePtr nullMember = LoadJson(R"({"a":null})");
    ASSERT_NE(nullMember, nullptr);
    ASSERT_TRUE(nullMember->Get("a")->IsString());
    // A null member is not stored as a null reference but as a string node with the text "Null",
    // the same as a real string "Null" would give.
    EXPECT_EQ(nullMember->Get("a")->StringValue(), "Null");

    const JsonNodePtr nullElements = LoadJson(R"({"a":[1,null,2]})");
    ASSERT_NE(nullElements, nullptr);
    const JsonNodePtr list = nullElements->Get("a");
    // Null elements are left out, so later ones move up: the 2 is third in the text but has index
    // 1 here.
    ASSERT_EQ(list->Count(), 2u);
    EXPECT_EQ(list->At(0)->IntValue(), 1);
    EXPECT_EQ(list->At(1)->IntValue(), 2);
}

TEST(JsonParsingTests, MembersKeepTheirFileOrderAndLaterDuplicatesReplaceInPlace) {
    // The second "a" overwrites the value 2 with 4 and keeps the position of the first one,
    // between z and m.
    const JsonNodePtr node = LoadJson(R"({"z":1,"a":2,"m":3,"a":4})");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->Count(), 3u);
    EXPECT_EQ(node->Members()[0].key, "z");
    EXPECT_EQ(node->Members()[1].key, "a");
    EXPECT_EQ(node->Members()[1].value->IntValue(), 4);
    EXPECT_EQ(node->Members()[2].key, "m");
}

TEST(JsonParsingTests, NumberTyping) {
    struct Case {
        const char* number;
        JsonNodeType kind;
        double value;
    };
    // Whole numbers take the smallest type that holds them: Int up to 2147483647, then Long, then
    // Double beyond the 64-bit range. A fraction or an exponent gives Double even for whole values
    // such as 1.0 and 1e3. The largest unsigned 64-bit number rounds to 18446744073709551616 as a
    // double, and -0 becomes an Int and loses its sign.
    const Case cases[] = {
        {"2147483647", JsonNodeType::Int, 2147483647.0},
        {"-2147483648", JsonNodeType::Int, -2147483648.0},
        {"2147483648", JsonNodeType::Long, 2147483648.0},
        {"-9223372036854775808", JsonNodeType::Long, -9223372036854775808.0},
        {"9223372036854775808", JsonNodeType::Double, 9223372036854775808.0},
        {"18446744073709551615", JsonNodeType::Double, 18446744073709551616.0},
        {"1.0", JsonNodeType::Double, 1.0},
        {"1e3", JsonNodeType::Double, 1000.0},
        {"1E-2", JsonNodeType::Double, 0.01},
        {"-0", JsonNodeType::Int, 0.0},
        {"-0.5", JsonNodeType::Double, -0.5},
        {"0", JsonNodeType::Int, 0.0},
    };
    for (const Case& c : cases) {
        // The number is wrapped in an object because a number on its own gives no tree.
        const JsonNodePtr node = LoadJson(std::string("{\"n\":") + c.number + "}");
        ASSERT_NE(node, nullptr) << c.number;
        const JsonNodePtr n = node->Get("n");
        // The kind is asserted first, so that the switch below reads the value with the accessor
        // that fits it.
        ASSERT_EQ(n->Kind(), c.kind) << c.number;
        switch (c.kind) {
            case JsonNodeType::Int: EXPECT_EQ(n->IntValue(), static_cast<int32_t>(c.value)) << c.number; break;
            case JsonNodeType::Long: EXPECT_EQ(static_cast<double>(n->LongValue()), c.value) << c.number; break;
            default: EXPECT_EQ(n->DoubleValue(), c.value) << c.number; break;
        }
    }
}

TEST(JsonParsingTests, NumbersBeyondTheDoubleRangeReadAsInfinityOrZero) {
    const JsonNodePtr node = LoadJson(R"({"big":1e400,"small":-1e-400})");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(std::isinf(node->Get("big")->DoubleValue()));
    // Negative zero also compares equal to 0.0, so this does not fix the sign of the result.
    EXPECT_EQ(node->Get("small")->DoubleValue(), 0.0);
}

TEST(JsonParsingTests, CommentsAndSingleQuotesAreAccepted) {
    // Comments stand before, inside and after the object, and the last one is ended by the end of
    // the text instead of a newline. The doubled backslash belongs to C++; the parser sees \'
    // inside the single-quoted string.
    const JsonNodePtr node = LoadJson(
        "// level data\n"
        "{ /* the name */ 'name': 'it\\'s \"quoted\"', // trailing\n"
        "  \"n\": 1 /* end */ }\n"
        "// no newline at the end");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Get("name")->StringValue(), "it's \"quoted\"");
    EXPECT_EQ(node->Get("n")->IntValue(), 1);
}

TEST(JsonParsingTests, EscapesAreDecodedIntoUtf8) {
    // The raw literal leaves the escapes for the parser to decode. The pair d83d and de00 joins
    // into the single character U+1F600, while a high or low half without its partner becomes
    // U+FFFD.
    const JsonNodePtr node = LoadJson(
        R"({"s":"a\n\t\"\\\/\b\f\r","e":"caf\u00e9","pair":"\ud83d\ude00","lone":"x\ud800y","low":"\udc00","raw":"Zoë"})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Get("s")->StringValue(), "a\n\t\"\\/\b\f\r");
    EXPECT_EQ(node->Get("e")->StringValue(), "caf\u00e9");
    EXPECT_EQ(node->Get("pair")->StringValue(), "\U0001F600");
    EXPECT_EQ(node->Get("lone")->StringValue(), "x\uFFFDy");
    EXPECT_EQ(node->Get("low")->StringValue(), "\uFFFD");
    EXPECT_EQ(node->Get("raw")->StringValue(), "Zo\u00eb");
}

TEST(JsonParsingTests, EscapedKeysSurviveNestedValues) {
    const JsonNodePtr node = LoadJson(R"({"k\u00e9y":{"in\nner":"v\u00e9"},"n\u0041me":[{"x\ty":1}]})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Members()[0].key, "k\u00e9y");
    EXPECT_EQ(node->Get("k\u00e9y")->Get("in\nner")->StringValue(), "v\u00e9");
    EXPECT_EQ(node->Get("nAme")->At(0)->Get("x\ty")->IntValue(), 1);
}

TEST(JsonParsingTests, ConsecutiveTopLevelValues) {
    // Two objects: both are built, the second is the result.
    const JsonNodePtr second = LoadJson(R"({"a":1} {"b":2})");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Has("a"));
    EXPECT_EQ(second->Get("b")->IntValue(), 2);

    // An array after an object is refused by the document model (not a list).
    engine::LogCapture log;
    // The root is already an Object when the array begins, so adding to it is refused. LoadJson
    // reports this like a syntax error, and the first object is lost too.
    EXPECT_EQ(LoadJson(R"({"a":1} [1])"), nullptr);
    EXPECT_EQ(LoadFailures(log), 1u);
    EXPECT_EQ(log.CountContaining("InvalidOperationError"), 1u);
    EXPECT_EQ(log.CountContaining("not a list"), 1u);

    // An object after an array replaces it.
    const JsonNodePtr object = LoadJson(R"([{"a":1}] {"b":2})");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsObject());
}

TEST(JsonParsingTests, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    const size_t limit = BraskEngine::JsonTextReader::MAX_DEPTH;
    // The object adds the last level to the limit - 1 brackets, so the nesting is exactly at the
    // limit and must still load.
    const std::string atLimit = std::string(limit - 1, '[') + "{\"a\":1}" + std::string(limit - 1, ']');
    EXPECT_NE(LoadJson(atLimit), nullptr);

    engine::LogCapture log;
    // The brackets are balanced, which leaves the depth as the one ground for refusal.
    const std::string beyond = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(LoadJson(beyond), nullptr);
    // The null result proves little, since nested empty arrays give null anyway; the logged
    // failure shows that the limit took effect.
    EXPECT_EQ(LoadFailures(log), 1u);
}

TEST(JsonParsingTests, MapperLetsTokenizerErrorsThrough) {
    // The text ends where a value is due. LoadJson would log this and return null, but a direct
    // caller of the mapper has to catch the exception.
    const std::string text = "{\"a\":";
    BraskEngine::JsonTextReader reader(text);
    EXPECT_THROW(BraskEngine::JsonMapper::ToObject(reader), BraskEngine::JsonException);

    const std::string good = "{\"a\":[1,2]}";
    BraskEngine::JsonTextReader goodReader(good);
    const JsonNodePtr node = BraskEngine::JsonMapper::ToObject(goodReader);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Get("a")->Count(), 2u);
}

TEST(JsonParsingTests, TokenizerReportsTokensAndEnd) {
    // 9000000000 does not fit 32 bits, so it is reported as Long where 1 is Int.
    const std::string text = R"({"k":[1,9000000000,2.5,"s",true,null]})";
    BraskEngine::JsonTextReader reader(text);
    using T = BraskEngine::JsonTextToken;
    const T expected[] = {T::ObjectStart, T::PropertyName, T::ArrayStart, T::Int,      T::Long,     T::Double,
                          T::String,      T::Boolean,      T::Null,       T::ArrayEnd, T::ObjectEnd};
    for (const T token : expected) {
        // Stops at the first missing token, because the ones after it could no longer line up with
        // the expected list.
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.Token(), token);
    }
    EXPECT_FALSE(reader.Read());
    EXPECT_TRUE(reader.EndOfInput());
    // A failed read at the end also clears the token, so the last ObjectEnd is not reported twice.
    EXPECT_EQ(reader.Token(), T::None);
}

TEST(JsonParsingTests, DebugTextsWhenSwitchedOn) {
    // The switch is static and affects later loads as well. It is turned off again before the
    // first assertion that can leave the test early.
    BraskEngine::JsonMapperLite::DO_DEBUG = true;
    engine::LogCapture log;
    const JsonNodePtr node = LoadJson(R"({"a":{"b":true},"c":[1,"x",{"d":null}],"e":2.5})");
    BraskEngine::JsonMapperLite::DO_DEBUG = false;
    ASSERT_NE(node, nullptr);
    // The messages follow the order of the tokens. The outermost object has its own opening
    // message, an object inside an array is announced differently from a member's, and both end
    // with the same text. The null is reported as a found string.
    const char* expected[] = {
        "JsonMapperLite: Json checked and started with a Object.",
        "JsonMapperLite: Property name found [a]",
        "JsonMapperLite: Object Started",
        "JsonMapperLite: Property name found [b]",
        "JsonMapperLite: Boolean found [True]",
        "JsonMapperLite: Object Ended",
        "JsonMapperLite: Property name found [c]",
        "JsonMapperLite: Array Started",
        "JsonMapperLite: Array int found [1]",
        "JsonMapperLite: Array string found [x]",
        "JsonMapperLite: Array Object Started",
        "JsonMapperLite: Property name found [d]",
        "JsonMapperLite: String found [Null]",
        "JsonMapperLite: Object Ended",
        "JsonMapperLite: Array Ended",
        "JsonMapperLite: Property name found [e]",
        "JsonMapperLite: Double found [2.5]",
        "JsonMapperLite: Object Ended",
    };
    const auto messages = log.Messages();
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(messages.size(), std::size(expected));
    for (size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(messages[i].message, expected[i]);

    engine::LogCapture quiet;
    EXPECT_NE(LoadJson(R"({"a":1})"), nullptr);
    EXPECT_TRUE(quiet.Messages().empty());
}
