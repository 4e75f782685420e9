/*
 * Exercises a save-data buffer that holds typed values in memory and turns them into one line of
 * text and back. The line is a header followed by pairs of the form key=TYPE~value joined by "&",
 * with keys and strings URL-escaped. Reading first checks the header, and only then replaces the
 * table, skipping the pairs it can't read. Loading and saving are left to an optional handler,
 * which gets the buffer and reports the result; without one they fail at once. Most tests compare
 * the text itself, so a change of format shows here.
 */
#include "savedata/buffer/SaveDataBuffer.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::SaveData::SaveDataBuffer;

namespace {

class SaveDataBufferTests : public ::testing::Test {
protected:
    // The text `buffer` writes, read into a fresh buffer.
    static SaveDataBuffer RoundTrip(SaveDataBuffer& buffer) {
        // Has no handler, which is enough because serializing doesn't use one. The result is a
        // separate buffer, so nothing can be left over from the one that was written.
        SaveDataBuffer read("read", nullptr);
        read.Deserialize(buffer.Serialize());
        return read;
    }

    engine::LogCapture _log;
    SaveDataBuffer _buffer{"KavenorCloudSave", nullptr};
};

}  // namespace

TEST_F(SaveDataBufferTests, WritesTheHeaderAndPairsInTheOrderTheKeysWereFirstStored) {
    // An empty buffer still writes its header, and that text can be read again.
    EXPECT_EQ(_buffer.Serialize(), "SaveDataBuffer:SIMPLE:");
    _buffer.SetInt("level", 12);
    _buffer.SetBool("seen", true);
    _buffer.SetString("name", "Ann Lee");
    // A bool is written with a capital letter, and the space in the string becomes "+".
    EXPECT_EQ(_buffer.Serialize(), "SaveDataBuffer:SIMPLE:level=INT~12&seen=BOOL~True&name=STRING~Ann+Lee");
    _buffer.SetInt("level", 13);  // replaces in place
    _buffer.DeleteKey("seen");
    EXPECT_EQ(_buffer.Serialize(), "SaveDataBuffer:SIMPLE:level=INT~13&name=STRING~Ann+Lee");
    EXPECT_EQ(_buffer._pSaveDataBackendId(), "SaveDataBuffer:KavenorCloudSave");
    EXPECT_TRUE(_buffer._pIsAccessible());
}

// The header alone is valid input: it clears what was stored before and logs no error.
TEST_F(SaveDataBufferTests, ReadingAnEmptyTextEmptiesTheBuffer) {
    _buffer.SetInt("a", 1);
    _buffer.Deserialize("SaveDataBuffer:SIMPLE:");
    EXPECT_EQ(_buffer.Count(), 0u);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

// The numbers sit at the edges of their types: the largest and smallest normal float, the lowest
// double and the smallest subnormal, 5e-324.
TEST_F(SaveDataBufferTests, EveryValueTypeRoundTripsExactly) {
    _buffer.SetBool("b", false);
    _buffer.SetInt("i", std::numeric_limits<int32_t>::min());
    _buffer.SetLong("l", std::numeric_limits<int64_t>::min());
    _buffer.SetULong("u", std::numeric_limits<uint64_t>::max());
    _buffer.SetFloat("f", 0.1f);
    _buffer.SetFloat("f2", 3.4028235e38f);
    _buffer.SetFloat("f3", 1.17549435e-38f);
    _buffer.SetDouble("d", 0.1 + 0.2);
    _buffer.SetDouble("d2", 1.0 / 3.0);
    _buffer.SetDouble("d3", -1.7976931348623157e308);
    _buffer.SetDouble("d4", 5e-324);
    _buffer.SetString("s", "plain");
    const std::string text = _buffer.Serialize();
    // The closing "&" belongs to the search, as it proves that the number ends there. The float is
    // written as 0.1 and not as the longer digits of its double value, while 0.1 + 0.2 needs all
    // 17 digits.
    EXPECT_NE(text.find("f=FLOAT~0.1&"), std::string::npos) << text;
    EXPECT_NE(text.find("d=DOUBLE~0.30000000000000004&"), std::string::npos) << text;
    SaveDataBuffer read = RoundTrip(_buffer);
    EXPECT_FALSE(read.GetBool("b", true));
    EXPECT_EQ(read.GetInt("i", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(read.GetLong("l", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(read.GetULong("u", 0), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(read.GetFloat("f", 0), 0.1f);
    EXPECT_EQ(read.GetFloat("f2", 0), 3.4028235e38f);
    EXPECT_EQ(read.GetFloat("f3", 0), 1.17549435e-38f);
    EXPECT_EQ(read.GetDouble("d", 0), 0.1 + 0.2);
    EXPECT_EQ(read.GetDouble("d2", 0), 1.0 / 3.0);
    EXPECT_EQ(read.GetDouble("d3", 0), -1.7976931348623157e308);
    EXPECT_EQ(read.GetDouble("d4", 0), 5e-324);
    EXPECT_EQ(read.GetString("s", std::nullopt), "plain");
    // Writing the values that were read gives the same text, so their order and types came through
    // too.
    EXPECT_EQ(read.Serialize(), text);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

// Keys and string values that hold the separators, the escape, line breaks or the null letters come
// back unchanged; the Part's plain forms stay as they are.
TEST_F(SaveDataBufferTests, KeysAndStringsWithReservedCharactersComeBackUnchanged) {
    const std::vector<std::string> texts = {"a&b=c d", "100%", "%2541", "line\nbreak\r\n",
                                            "null",    "Null", "nullx", "~tilde~",
                                            "",        "a+b",  "ünï",   "|;:#",
                                            "=",       "&",    "%",     "=&%\n"};
    // Each text is used once as a value and once as a key, including the empty text as a key.
    for (size_t i = 0; i < texts.size(); ++i) {
        _buffer.SetString("value" + std::to_string(i), texts[i]);
        _buffer.SetInt(texts[i], static_cast<int32_t>(i));
    }
    // This replaces the int 4 stored under the same key in the loop above, which is why the loop
    // below leaves that key out.
    _buffer.SetString("null", std::nullopt);  // the key "null" holding a null string
    SaveDataBuffer read = RoundTrip(_buffer);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(read.GetString("value" + std::to_string(i), std::nullopt), texts[i]) << texts[i];
        if (texts[i] != "null") {
            EXPECT_EQ(read.GetInt(texts[i], -1), static_cast<int32_t>(i)) << texts[i];
        }
    }
    EXPECT_TRUE(read.HasKey("null"));
    // The key exists, but a null string is read as the default.
    EXPECT_EQ(read.GetString("null", "default"), "default");
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

// A null is written as the bare word, so the text "null" has its first letter escaped to keep the
// two apart. The tilde needs no escape, since the first one ends the type and the rest belong to
// the value, as in "STRING~~x~".
TEST_F(SaveDataBufferTests, StringsAreWrittenInTheirUrlEscape) {
    const struct {
        std::optional<std::string> value;
        const char* written;
    } cases[] = {
        {"a&b=c d", "STRING~a%26b%3dc+d"}, {"~x~", "STRING~~x~"}, {std::nullopt, "STRING~null"},
        {"null", "STRING~%6eull"},         {"", "STRING~"},       {"é", "STRING~%c3%a9"},
    };
    for (const auto& c : cases) {
        SaveDataBuffer buffer("b", nullptr);
        buffer.SetString("k", c.value);
        EXPECT_EQ(buffer.Serialize(), std::string("SaveDataBuffer:SIMPLE:k=") + c.written);
        SaveDataBuffer read("r", nullptr);
        read.Deserialize(buffer.Serialize());
        // A null comes back as the default, and the empty string as itself.
        EXPECT_EQ(read.GetString("k", "default"), c.value.value_or("default")) << c.written;
    }
}

// The reader accepts more than the writer produces: a string with no "~" counts as empty, the hex
// digits may be upper case, a bool may be in capitals, and a "%" with nothing after it stays as it
// is.
TEST_F(SaveDataBufferTests, ReadsTextsOfTheFormatWrittenElsewhere) {
    _buffer.Deserialize("SaveDataBuffer:SIMPLE:a=STRING&n=STRING~null&t=STRING~a%26b%3Dc+d&g=BOOL~TRUE&x=STRING~100%");
    EXPECT_EQ(_buffer.GetString("a", std::nullopt), "");
    EXPECT_EQ(_buffer.GetString("n", "default"), "default");
    EXPECT_TRUE(_buffer.HasKey("n"));
    EXPECT_EQ(_buffer.GetString("t", std::nullopt), "a&b=c d");
    EXPECT_TRUE(_buffer.GetBool("g", false));
    EXPECT_EQ(_buffer.GetString("x", std::nullopt), "100%");
}

// Values are not converted between types: even an int that would fit a long gives the default.
// Setting another type under the same key replaces the entry, after which the int is no longer
// found.
TEST_F(SaveDataBufferTests, ATypedReadOfAnotherTypeAnswersTheDefault) {
    _buffer.SetInt("k", 5);
    EXPECT_EQ(_buffer.GetLong("k", 7), 7);
    EXPECT_EQ(_buffer.GetString("k", "d"), "d");
    EXPECT_EQ(_buffer.GetInt("missing", 3), 3);
    _buffer.SetString("k", "text");  // replaces the entry of another type
    EXPECT_EQ(_buffer.GetInt("k", 0), 0);
    EXPECT_EQ(_buffer.GetString("k", std::nullopt), "text");
}

// Bad pairs are each logged twice and dropped; the good pairs of the same text are still read.
TEST_F(SaveDataBufferTests, BadPairsAreLoggedAndDroppedAndTheOthersRead) {
    // The sizes in the messages count only the part that failed, so the value 4294967296, one more
    // than 32 bits can hold, gives 10. Unlike a string, an int without "~" is an error.
    const struct {
        const char* pair;
        const char* message;
    } cases[] = {
        {"k=INT~", "[SaveDataBuffer] DeserializeTypeAndValue: Null or empty valueStr"},
        {"k=INT~x", "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse int value string: (1 characters)"},
        {"k=NULL~1", "[SaveDataBuffer] DeserializeTypeAndValue: Unexpected value type: NULL"},
        {"k=FOO~1", "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse type string: (3 characters)"},
        {"k=INT", "[SaveDataBuffer] DeserializeTypeAndValue: Unexpected no value string for type: INT"},
        {"k=ULONG~-1", "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse ulong value string: (2 characters)"},
        {"k=INT~4294967296",
         "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse int value string: (10 characters)"},
        {"k=BOOL~yes", "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse bool value string: (3 characters)"},
        {"k=DOUBLE~1,5",
         "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse double value string: (3 characters)"},
        {"k=null", "[SaveDataBuffer] DeserializeTypeAndValue: Null or empty typeAndValueStr"},
    };
    for (const auto& c : cases) {
        // A capture for each case, so that the counts start from zero.
        engine::LogCapture log;
        SaveDataBuffer buffer("b", nullptr);
        // The bad pair stands between two good ones, which shows that reading goes on after it.
        buffer.Deserialize(std::string("SaveDataBuffer:SIMPLE:a=INT~1&") + c.pair + "&b=INT~2");
        EXPECT_FALSE(buffer.HasKey("k")) << c.pair;
        EXPECT_EQ(buffer.GetInt("a", 0), 1);
        EXPECT_EQ(buffer.GetInt("b", 0), 2);
        EXPECT_EQ(log.Count(engine::LogType::Error, c.message), 1u) << c.pair;
        // The second message comes from the caller, which adds the key to the reason logged
        // before.
        EXPECT_EQ(log.CountContaining("DeserializeSimple.setPair: Failed to deserialize typeAndValueStr for key: '"),
                  1u)
            << c.pair;
    }
}

// The second pair replaces the first along with its type, so a single entry remains.
TEST_F(SaveDataBufferTests, ALaterPairOfTheSameKeyWins) {
    _buffer.Deserialize("SaveDataBuffer:SIMPLE:k=INT~1&k=STRING~two");
    EXPECT_EQ(_buffer.GetString("k", std::nullopt), "two");
    EXPECT_EQ(_buffer.Count(), 1u);
}

TEST_F(SaveDataBufferTests, ATextWithoutAReadableSimpleHeaderLeavesTheTableAsItWas) {
    // The header fails in four ways: no start, no closing colon, an unknown type name, and JSON,
    // which is a known type name but not one this read accepts. A failed header leaves the earlier
    // entry in place.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"level=INT~1",
         "[SaveDataBuffer] StripSerializedDataHeader: Failed to find start of data header: (11 characters)"},
        {"SaveDataBuffer:SIMPLE",
         "[SaveDataBuffer] StripSerializedDataHeader: Failed to find end of data header: (21 characters)"},
        {"SaveDataBuffer:XML:a=INT~1",
         "[SaveDataBuffer] StripSerializedDataHeader: Failed to parse serialize type: (3 characters)"},
        {"SaveDataBuffer:JSON:{}", "[SaveDataBuffer] Deserialize: Unexpected serialized type: JSON"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        SaveDataBuffer buffer("b", nullptr);
        buffer.SetInt("kept", 1);
        buffer.Deserialize(c.text);
        EXPECT_EQ(buffer.GetInt("kept", 0), 1) << c.text;
        EXPECT_EQ(log.Count(engine::LogType::Error, c.message), 1u) << c.text;
    }
}

// Without a handler both calls answer false before they return, so a caller waiting for the
// callback is not left hanging.
TEST_F(SaveDataBufferTests, LoadAndSaveWithoutAHandlerAnswerFalseOnce) {
    std::vector<bool> answers;
    _buffer.Load([&answers](bool success) { answers.push_back(success); });
    _buffer.Save([&answers](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_THROW(_buffer.Add_pOnAccessibleStateChanged({}), engine::NotImplementedError);
}

namespace {

// Notes each call and answers true at once, from within the call. Saving notes the serialized
// text, which shows the content the handler was given.
class RecordingHandler final : public SaveDataBuffer::ILoadSaveHandler {
public:
    void Load(SaveDataBuffer& buffer, BraskEngine::DOnLoadSaveResult onResult) override {
        calls.push_back("Load " + buffer._pBufferId());
        onResult(true);
    }
    void Save(SaveDataBuffer& buffer, BraskEngine::DOnLoadSaveResult onResult) override {
        calls.push_back("Save " + buffer.Serialize());
        onResult(true);
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(SaveDataBufferTests, LoadAndSaveGoToTheHandler) {
    // Declared before the buffer that is given its address, so it is destroyed after it.
    RecordingHandler handler;
    SaveDataBuffer buffer("id", &handler);
    buffer.SetInt("a", 1);
    int answered = 0;
    buffer.Load([&answered](bool) { ++answered; });
    buffer.Save([&answered](bool) { ++answered; });
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"Load id", "Save SaveDataBuffer:SIMPLE:a=INT~1"}));
    // One answer for each call: the buffer adds none to those of the handler.
    EXPECT_EQ(answered, 2);
}
