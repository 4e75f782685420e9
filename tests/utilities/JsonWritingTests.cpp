/*
 * Covers the way from values or node trees to JSON text. BeginJson opens the one shared writing
 * session and returns a handle to its writer, WriteValue and WriteArray add named members through
 * it, and EndJson closes the session and returns the text. A second BeginJson before that is
 * refused, so the order of the calls matters. WriteJsonData walks a tree into a writer supplied by
 * the caller, and SafeToJson does the same through the shared session, so it depends on that
 * session being free. Captured log entries confirm the refusals and warnings.
 */
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonWriting.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using BraskEngine::JsonNode;
using BraskEngine::JsonNodePtr;
using BraskEngine::JsonNodeType;
using BraskEngine::JsonTextWriter;
using namespace BraskEngine::Extensions;

namespace {

enum class eValueType { INT, FLOAT, STRING };
// Gives the enumerators their printable names; the session test expects FLOAT to be written as the
// text "FLOAT".
ENGINE_ENUM_NAMES(eValueType, INT, FLOAT, STRING)

constexpr std::string_view BEGIN_TWICE = "BeginJson: need to EndJson() first!";
// The log checks search for this text, so a change of wording in the writer has to be repeated
// here.
constexpr std::string_view END_WITHOUT_BEGIN = "EndJson: need to BeginJson() first!";

// Uses a separate writer for each call and so never touches the shared session. The output is
// compact unless the callback switches pretty printing on.
std::string Compact(const std::function<void(JsonTextWriter&)>& write) {
    JsonTextWriter writer;
    write(writer);
    return writer.TakeText();
}

}  // namespace

TEST(JsonWritingTests, SessionWritesTypedMembers) {
    {
        // BeginJson already opens an object and EndJson closes it, which is why the expected text
        // has outer braces that no call here writes.
        JsonSession session = BeginJson();
        ASSERT_TRUE(session);
        WriteValue(*session, "a", 1);
        WriteValue(*session, "b", 0.5);
        // The cast picks the text overload; a null text is written as null, not as an empty
        // string.
        WriteValue(*session, "c", static_cast<const char*>(nullptr));
        WriteValue(*session, "d", int64_t{-9000000000});
        // This value does not fit a signed 64-bit integer, so it shows that unsigned numbers keep
        // their own path to the text.
        WriteValue(*session, "e", std::numeric_limits<uint64_t>::max());
        WriteValue(*session, "f", true);
        WriteValue(*session, "g", std::string("text"));
        WriteValue(*session, "h", eValueType::FLOAT);
        WriteValue(*session, "i", 0.25f);  // widened to double
        EXPECT_EQ(EndJson(), R"({"a":1,"b":0.5,"c":null,"d":-9000000000,"e":18446744073709551615,"f":true,)"
                             R"("g":"text","h":"FLOAT","i":0.25})");
    }
    {
        JsonSession session = BeginJson();
        const std::vector<int32_t> ints = {1, -2};
        const std::vector<std::string> texts = {"x", "y"};
        // A vector of bool hands out proxy objects instead of real bool references, so it is worth
        // a case of its own.
        const std::vector<bool> flags = {true, false};
        WriteArray(*session, "ints", ints);
        WriteArray(*session, "texts", texts);
        WriteArray(*session, "flags", flags);
        WriteArray(*session, "none", std::vector<int32_t>{});
        EXPECT_EQ(EndJson(), R"({"ints":[1,-2],"texts":["x","y"],"flags":[true,false],"none":[]})");
    }
}

TEST(JsonWritingTests, DoublesUseTheGeneralFormWithAPointAdded) {
    struct Case {
        double value;
        const char* text;
    };
    // Numbers get at most 15 significant digits, so 0.1 + 0.2 prints as 0.3. 123456789012345 just
    // fits and stays plain, while 1e15 needs a sixteenth digit and switches to an exponent; on the
    // small side -0.0001 is plain and 1e-5 is not. A ".0" is added when the result has neither a
    // point nor an exponent, which keeps 3.0 recognisable as a double.
    const Case cases[] = {
        {3.0, "3.0"},       {1.0, "1.0"},         {0.25, "0.25"},  {1e20, "1E+20"},
        {1e-5, "1E-05"},    {-0.0001, "-0.0001"}, {1e15, "1E+15"}, {123456789012345.0, "123456789012345.0"},
        {0.1 + 0.2, "0.3"}, {-2.5, "-2.5"}};
    for (const Case& c : cases) EXPECT_EQ(Compact([&c](JsonTextWriter& w) { w.Write(c.value); }), c.text);

    engine::LogCapture log;
    EXPECT_EQ(Compact([](JsonTextWriter& w) { w.Write(std::numeric_limits<double>::quiet_NaN()); }), "null");
    EXPECT_EQ(Compact([](JsonTextWriter& w) { w.Write(-std::numeric_limits<double>::infinity()); }), "null");
    // JSON has no form for these values, so both become null, with one warning for each.
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 2u);
}

TEST(JsonWritingTests, TextsEscapeEveryUtf16UnitOutsidePrintableAscii) {
    // Hexadecimal digits are in upper case, and the forward slash stays as it is.
    EXPECT_EQ(Compact([](JsonTextWriter& w) { w.Write(std::string_view("a\n\"\u00e9/\\")); }), R"("a\n\"\u00E9/\\")");
    // The tilde and the space are the two ends of the printable range, 0x7E and 0x20; 0x7F lies
    // just outside it and is escaped.
    EXPECT_EQ(Compact([](JsonTextWriter& w) { w.Write(std::string_view("\b\t\f\r\x01\x7f~ ")); }),
              R"("\b\t\f\r\u0001\u007F~ ")");
    // A character outside the basic plane is two code units, each escaped on its own.
    EXPECT_EQ(Compact([](JsonTextWriter& w) { w.Write(std::string_view("\U0001F600\u65e5")); }),
              R"("\uD83D\uDE00\u65E5")");
    // A byte that is not UTF-8 is one replacement character.
    EXPECT_EQ(Compact([](JsonTextWriter& w) { w.Write(std::string_view("x\xffy")); }), R"("x\uFFFDy")");
    // Property names follow the same rules.
    EXPECT_EQ(Compact([](JsonTextWriter& w) {
                  w.WriteObjectStart();
                  w.WritePropertyName("k\u00e9y");
                  w.Write(1);
                  w.WriteObjectEnd();
              }),
              R"({"k\u00E9y":1})");
}

TEST(JsonWritingTests, ValidationRefusesStructuralMisuse) {
    // In order: a second root value, a value in an object without a name, a name at the top level,
    // a name in an array, two names in a row, an array end for an open object, and an array end
    // with nothing open. The last call of each is the one refused.
    const std::function<void(JsonTextWriter&)> misuses[] = {
        [](JsonTextWriter& w) {
            w.Write(1);
            w.Write(2);
        },
        [](JsonTextWriter& w) {
            w.WriteObjectStart();
            w.Write(1);
        },
        [](JsonTextWriter& w) { w.WritePropertyName("a"); },
        [](JsonTextWriter& w) {
            w.WriteArrayStart();
            w.WritePropertyName("a");
        },
        [](JsonTextWriter& w) {
            w.WriteObjectStart();
            w.WritePropertyName("a");
            w.WritePropertyName("b");
        },
        [](JsonTextWriter& w) {
            w.WriteObjectStart();
            w.WriteArrayEnd();
        },
        [](JsonTextWriter& w) { w.WriteArrayEnd(); },
    };
    for (const auto& misuse : misuses) {
        JsonTextWriter writer;
        EXPECT_THROW(misuse(writer), engine::InvalidOperationError);
        // The same calls pass without validation, so from then on the caller alone answers for the
        // structure of the text.
        JsonTextWriter unchecked;
        unchecked.SetValidate(false);
        EXPECT_NO_THROW(misuse(unchecked));
    }
}

TEST(JsonWritingTests, PrettyForm) {
    JsonSession session = BeginJson();
    // The session's outer brace was written before this switch, so the result does not begin with
    // a line break.
    session->SetPrettyPrint(true);
    WriteValue(*session, "a", 1);
    session->WritePropertyName("b");
    session->WriteObjectStart();
    WriteValue(*session, "x", true);
    session->WriteObjectEnd();
    const std::vector<int32_t> list = {1, 2};
    WriteArray(*session, "c", list);
    EXPECT_EQ(EndJson(), "{\n\t\"a\" : 1,\n\t\"b\" : {\n\t\t\"x\" : true\n\t},\n\t\"c\" : [\n\t\t1,\n\t\t2\n\t]\n}");

    // A container opened at the top level with pretty printing on starts on a new line.
    EXPECT_EQ(Compact([](JsonTextWriter& w) {
                  w.SetPrettyPrint(true);
                  w.WriteArrayStart();
                  w.WriteObjectStart();
                  w.WriteObjectEnd();
                  w.WriteArrayEnd();
              }),
              "\n[\n\t{\n\t}\n]");
}

TEST(JsonWritingTests, SessionOpenTwiceAndClosedWithoutBegin) {
    engine::LogCapture log;
    JsonSession first = BeginJson();
    ASSERT_TRUE(first);
    WriteValue(*first, "a", 1);
    {
        JsonSession second = BeginJson();
        // The refused call returns an empty handle. Using it throws, and its destruction at the
        // end of this block must not close the first session.
        EXPECT_FALSE(second);
        EXPECT_THROW(*second, engine::NullReferenceError);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error, BEGIN_TWICE), 1u);
    EXPECT_EQ(EndJson(), R"({"a":1})");  // the first session was untouched

    // Without an open session there is no text at all, which the empty optional tells apart from
    // an empty text.
    EXPECT_EQ(EndJson(), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogType::Error, END_WITHOUT_BEGIN), 1u);
    // With false no outer object is opened, so a bare value can be the whole document.
    JsonSession later = BeginJson(false);
    ASSERT_TRUE(later);
    later->Write(5);
    EXPECT_EQ(EndJson(), "5");
}

TEST(JsonWritingTests, AnErrorBetweenBeginAndEndDoesNotBlockLaterSessions) {
    engine::LogCapture log;
    // The session handle lives inside this lambda, so the exception destroys it on the way out,
    // and that is what closes the abandoned session.
    auto writeBroken = [] {
        JsonSession session = BeginJson();
        WriteValue(*session, "a", 1);
        session->WritePropertyName("b");
        session->WritePropertyName("c");  // refused by validation: EndJson is never reached
        EndJson();
    };
    EXPECT_THROW(writeBroken(), engine::InvalidOperationError);
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 1u);  // the dropped session was closed

    JsonSession next = BeginJson();
    ASSERT_TRUE(next);
    WriteValue(*next, "ok", true);
    EXPECT_EQ(EndJson(), R"({"ok":true})");
    EXPECT_EQ(log.Count(BEGIN_TWICE), 0u);

    // A handle kept after EndJson no longer owns the session.
    JsonSession kept = BeginJson();
    EndJson();
    JsonSession other = BeginJson();
    ASSERT_TRUE(other);
    // Overwriting the old handle releases it. If it still owned anything, this would close the
    // newer session and the EndJson below would return nothing.
    kept = JsonSession();
    EXPECT_TRUE(EndJson().has_value());
}

TEST(JsonWritingTests, WriteJsonDataReportsFaultsPerLevel) {
    const JsonNodePtr tree = LoadJson(R"({"a":1,"b":{"c":"x"},"l":[1.5,true]})");
    ASSERT_NE(tree, nullptr);
    JsonTextWriter writer;
    EXPECT_TRUE(WriteJsonData(writer, tree));
    EXPECT_EQ(writer.Text(), R"({"a":1,"b":{"c":"x"},"l":[1.5,true]})");

    // A handler answering true lets the enclosing levels go on; the failed level stays unclosed.
    tree->Get("b")->Set("bad", nullptr);
    std::vector<std::string> reports;
    std::vector<JsonNodePtr> reported;
    const JsonWriteErrorHandler goOn = [&](const JsonNodePtr& node, const std::string& message) {
        reported.push_back(node);
        reports.push_back(message);
        return true;
    };
    JsonTextWriter lenient;
    // Validation is off because an unclosed level leaves the text structurally incomplete.
    lenient.SetValidate(false);
    EXPECT_TRUE(WriteJsonData(lenient, tree, goOn));
    // Level "b" stops at its null member without writing that name or a closing brace. The root
    // goes on with "l" and writes its own brace, so two are opened and one is closed. The call
    // still returns true, since the handler accepted the fault.
    EXPECT_EQ(lenient.Text(), R"({"a":1,"b":{"c":"x","l":[1.5,true]})");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Null or invalid object value");
    // The handler gets the object containing the null member, as there is no node for the member
    // itself.
    EXPECT_EQ(reported[0], tree->Get("b"));

    // Without a handler, and with one answering false, a fault stops the whole write.
    JsonTextWriter strict;
    strict.SetValidate(false);
    EXPECT_FALSE(WriteJsonData(strict, tree));
    const JsonNodePtr list = JsonNode::Make(JsonNodeType::Array);
    list->Add(nullptr);
    // Both handlers append to this same vector, so the earlier report has to go before the next
    // check.
    reports.clear();
    const JsonWriteErrorHandler stop = [&](const JsonNodePtr&, const std::string& message) {
        reports.push_back(message);
        return false;
    };
    JsonTextWriter another;
    EXPECT_FALSE(WriteJsonData(another, list, stop));
    EXPECT_EQ(reports, std::vector<std::string>{"Null array element"});
    JsonTextWriter forNull;
    EXPECT_FALSE(WriteJsonData(forNull, nullptr, stop));
    // A null root is reported as well, not just null children.
    EXPECT_EQ(reports.size(), 2u);
}

TEST(JsonWritingTests, SafeToJson) {
    std::vector<std::string> messages;
    const JsonErrorMessageHandler collect = [&messages](const std::string& message) { messages.push_back(message); };

    // A null node gives an empty text without a message, so the caller is not told of an error.
    EXPECT_EQ(SafeToJson(nullptr, collect), "");
    EXPECT_EQ(SafeToJson(JsonNode::Make("q\"uote"), collect), R"("q\"uote")");
    EXPECT_EQ(SafeToJson(LoadJson(R"({"a":[1,{"b":2}]})"), collect), R"({"a":[1,{"b":2}]})");
    EXPECT_TRUE(messages.empty());

    // A None node inside: the fault's message, then "Failed to write json".
    EXPECT_EQ(SafeToJson(LoadJson(R"({"a":{}})"), collect), "");
    // LoadJson makes a None node of the inner {}, and that kind cannot be written. The size is
    // asserted because the lines below index both messages.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("None"), std::string::npos);
    EXPECT_EQ(messages[1], "Failed to write json");

    // While the session is open: "Cannot write json", and the open session stays as it was.
    messages.clear();
    engine::LogCapture log;
    JsonSession open = BeginJson();
    WriteValue(*open, "kept", 1);
    // The node itself could be written; the call fails just because the shared session is taken.
    EXPECT_EQ(SafeToJson(JsonNode::Make(1), collect), "");
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot write json"});
    EXPECT_EQ(log.Count(engine::LogType::Error, BEGIN_TWICE), 1u);
    EXPECT_EQ(EndJson(), R"({"kept":1})");

    // A handler that throws does not leave the session open.
    const JsonErrorMessageHandler throwing = [](const std::string&) { throw std::runtime_error("handler"); };
    // The handler's exception reaches the caller, and the next call shows that the session was
    // released on the way.
    EXPECT_THROW(SafeToJson(LoadJson(R"({"a":{}})"), throwing), std::runtime_error);
    EXPECT_EQ(SafeToJson(JsonNode::Make(2)), "2");
}
