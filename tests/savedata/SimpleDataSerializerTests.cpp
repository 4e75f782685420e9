/*
 * Checks that pairs, records, object properties and lists turn into separated text and come back
 * unchanged, and pins the exact text, since stored data depends on it. WritePairs and ReadPairs
 * adapt plain vectors to the serializer's callbacks, and Values drops the indices so that what was
 * read can be compared with what was written. Two subjects run through the tests: characters that
 * clash with a separator or with the null text are escaped, and damaged input is logged by its
 * length without its content while reading goes on. The fixture captures the log for those checks.
 */
#include "savedata/serialization/SimpleDataSerializer.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Text = SimpleDataSerializer::Text;
using Pairs = std::vector<std::pair<std::string, Text>>;

// What a reading reported: the count and every pair with its index.
struct Read {
    // Stays -1 when the count is never reported, which differs from a reported 0.
    int count = -1;
    std::vector<std::pair<int, std::pair<std::string, Text>>> pairs;
};

// The serializer pulls its pairs by index and asks for the key and the value separately; a Text
// without a value stands for null.
std::string WritePairs(SimpleDataSerializer& serializer, const Pairs& pairs) {
    return serializer.SerializePairs(
        static_cast<int>(pairs.size()), [&](int i) { return Text(pairs[static_cast<size_t>(i)].first); },
        [&](int i) { return pairs[static_cast<size_t>(i)].second; });
}

// The count arrives through one callback and the pairs through another. The index is kept because
// dropped pieces leave gaps in it.
Read ReadPairs(const SimpleDataSerializer& serializer, std::string_view text) {
    Read read;
    serializer.DeserializePairs(
        text, [&](int count) { read.count = count; },
        [&](int index, const std::string& key, const Text& value) {
            read.pairs.push_back({index, {key, value}});
        });
    return read;
}

Pairs Values(const Read& read) {
    Pairs values;
    for (const auto& entry : read.pairs) values.push_back(entry.second);
    return values;
}

// Texts that must come back as they went in, as keys and as values.
const std::vector<std::string>& AwkwardTexts() {
    // "%41" must not come back as "A", and "null" must not come back as a null. The text with a
    // zero byte needs its length of 8, because building it from the literal alone would stop at
    // the zero.
    static const std::vector<std::string> texts{"plain",
                                                "a;b",
                                                "a=b",
                                                "a#b",
                                                "a:b",
                                                "a&b",
                                                "a|b",
                                                "%",
                                                "100%",
                                                "%41",
                                                "%%3B",
                                                "line\nbreak",
                                                "cr\rlf\r\n",
                                                "null",
                                                "Null",
                                                "NULL",
                                                "null ",
                                                "nul",
                                                "",
                                                " ",
                                                "caf\xC3\xA9",
                                                "\xE6\x97\xA5\xE6\x9C\xAC",
                                                "not\xC2\xACsign",
                                                std::string("nul\0byte", 8),
                                                "==;;##"};
    return texts;
}

// An object of two properties; a level that is no number makes its reader throw.
struct Profile : SimpleDataSerializer::ISerializable {
    // The defaults are values the tests don't write, so a property that was never read can be told
    // from one read as empty.
    std::string name = "unset";
    int level = -1;

    std::vector<SimpleDataSerializer::SerializableProperty> GetKeySerializableProperties() override {
        // The callbacks capture this, so the list of properties works on this very object and must
        // not outlive it.
        return {{"name", [this] { return Text(name); }, [this](const Text& value) { name = value.value_or("<null>"); }},
                {"level", [this] { return Text(std::to_string(level)); },
                 [this](const Text& value) { level = std::stoi(value.value_or("")); }}};
    }
};

class SimpleDataSerializerTests : public ::testing::Test {
protected:
    engine::LogCapture _log;
};

}  // namespace

TEST_F(SimpleDataSerializerTests, TheConstructorsSetTheSeparatorsAndTheNullText) {
    struct Case {
        SimpleDataSerializer serializer;
        // The constructor that takes only a pair and a key-value separator leaves the record
        // separator at zero.
        char16_t record, pair, keyValue;
        Text nullValue;
    };
    const Case cases[] = {
        {SimpleDataSerializer(), u'#', u';', u'=', std::nullopt},
        {SimpleDataSerializer(Text("nil")), u'#', u';', u'=', "nil"},
        {SimpleDataSerializer(u'&', u'=', "null"), u'\0', u'&', u'=', "null"},
        {SimpleDataSerializer(u'|', u'&', u'~', ""), u'|', u'&', u'~', ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.serializer._pRecordSeparator(), c.record);
        EXPECT_EQ(c.serializer._pPairSeparator(), c.pair);
        EXPECT_EQ(c.serializer._pKeyValueSeparator(), c.keyValue);
        EXPECT_EQ(c.serializer._pNullValue(), c.nullValue);
    }
    EXPECT_EQ(SimpleDataSerializer::DEFAULT_LIST_SEPARATOR, u'\u00AC');
    EXPECT_EQ(SimpleDataSerializer::LOG_TAG, "[SimpleDataSerializer] ");
}

TEST_F(SimpleDataSerializerTests, NullValuesAreSkippedWithoutANullTextAndWrittenAsItWithOne) {
    const Pairs pairs{{"A", "1"}, {"B", std::nullopt}, {"C", "3"}};
    SimpleDataSerializer withoutNull(u';', u'=', std::nullopt);
    SimpleDataSerializer withNull(u';', u'=', "null");
    // Without a null text there is nothing to write for B, so the whole pair goes and the reader
    // cannot learn that it existed.
    EXPECT_EQ(WritePairs(withoutNull, pairs), "A=1;C=3");
    EXPECT_EQ(WritePairs(withNull, pairs), "A=1;B=null;C=3");
    // Reading with the same null text turns "null" back into a missing value.
    EXPECT_EQ(Values(ReadPairs(withNull, "A=1;B=null;C=3")), pairs);
}

TEST_F(SimpleDataSerializerTests, ANullKeySkipsItsPairAndMissingCallbacksWriteNothing) {
    std::string builder = "kept:";
    const std::vector<Text> keys{"A", std::nullopt, "C"};
    // The null key at index 1 drops its pair, yet the indices go on: C is still asked for as index
    // 2 and gets the value "2".
    SimpleDataSerializer::SerializePairs(
        3, [&](int i) { return keys[static_cast<size_t>(i)]; }, [](int i) { return Text(std::to_string(i)); }, u';',
        u'=', std::nullopt, builder);
    EXPECT_EQ(builder, "kept:A=0;C=2");  // the static form appends

    // A missing key callback or value callback makes the call write nothing, rather than pairs
    // with one half empty.
    SimpleDataSerializer::SerializePairs(
        3, {}, [](int) { return Text("x"); }, u';', u'=', std::nullopt, builder);
    SimpleDataSerializer::SerializePairs(
        3, [](int) { return Text("x"); }, {}, u';', u'=', std::nullopt, builder);
    EXPECT_EQ(builder, "kept:A=0;C=2");

    SimpleDataSerializer::SerializeRecords(2, {}, {}, {}, u'#', u';', u'=', std::nullopt, builder);
    EXPECT_EQ(builder, "");  // the records' form empties the builder first
}

TEST_F(SimpleDataSerializerTests, PiecesThatDoNotSplitInTwoAreLoggedWithoutTheirTextAndDropped) {
    const SimpleDataSerializer serializer(u';', u':', "null");
    // The text splits into five pieces: "A:INT", "B:secret:x" with one separator too many, an
    // empty one, "C" with none, and "D:STRING".
    const Read read = ReadPairs(serializer, "A:INT;B:secret:x;;C;D:STRING");
    // The count covers all pieces, dropped ones included, so it is an upper limit for the pairs
    // that follow. D keeps its original index 4.
    EXPECT_EQ(read.count, 5);
    ASSERT_EQ(read.pairs.size(), 2u);
    EXPECT_EQ(read.pairs[0], (std::pair<int, std::pair<std::string, Text>>{0, {"A", "INT"}}));
    EXPECT_EQ(read.pairs[1], (std::pair<int, std::pair<std::string, Text>>{4, {"D", "STRING"}}));
    EXPECT_EQ(
        _log.Count(engine::LogType::Error,
                   "[SimpleDataSerializer] DeserializeKeyValue: Failed to split key-value: (10 characters), sep=:"),
        1u);
    EXPECT_EQ(
        _log.Count(engine::LogType::Error,
                   "[SimpleDataSerializer] DeserializeKeyValue: Failed to split key-value: (1 characters), sep=:"),
        1u);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 2u);  // the empty piece is skipped silently
    // The message gives only the length, 10 characters for "B:secret:x", so stored values don't
    // end up in the log.
    EXPECT_EQ(_log.CountContaining("secret"), 0u);
}

TEST_F(SimpleDataSerializerTests, AnEmptyTextReportsNoPairsAndNoRecords) {
    const SimpleDataSerializer serializer;
    // An empty text means no pairs at all, not one empty piece, and the count callback still runs.
    EXPECT_EQ(ReadPairs(serializer, "").count, 0);
    EXPECT_TRUE(ReadPairs(serializer, "").pairs.empty());
    int records = -1;
    serializer.DeserializeRecords("", [&](int count) { records = count; }, {}, {});
    EXPECT_EQ(records, 0);
    EXPECT_TRUE(SimpleDataSerializer::DeserializeList<Profile>("").empty());
}

TEST_F(SimpleDataSerializerTests, RecordsAreSeparatedAndAnEmptyRecordIsReportedWithoutPairs) {
    SimpleDataSerializer serializer(u'#', u';', u'=', "null");
    const std::vector<Pairs> records{{{"a", "1"}, {"b", "2"}}, {}, {{"c", std::nullopt}}};
    const std::string text = serializer.SerializeRecords(
        3, [&](int r) { return static_cast<int>(records[static_cast<size_t>(r)].size()); },
        [&](int r, int p) { return Text(records[static_cast<size_t>(r)][static_cast<size_t>(p)].first); },
        [&](int r, int p) { return records[static_cast<size_t>(r)][static_cast<size_t>(p)].second; });
    // The empty record in the middle leaves two "#" side by side.
    EXPECT_EQ(text, "a=1;b=2##c=null");

    int recordCount = -1;
    std::vector<std::pair<int, int>> pairCounts;
    // Sized beforehand, because the empty record gets a pair count of 0 but no pair callback that
    // could create its entry.
    std::vector<Pairs> read(3);
    serializer.DeserializeRecords(
        text, [&](int count) { recordCount = count; },
        [&](int record, int count) { pairCounts.emplace_back(record, count); },
        [&](int record, int, const std::string& key, const Text& value) {
            read[static_cast<size_t>(record)].emplace_back(key, value);
        });
    EXPECT_EQ(recordCount, 3);
    EXPECT_EQ(pairCounts, (std::vector<std::pair<int, int>>{{0, 2}, {1, 0}, {2, 1}}));
    EXPECT_EQ(read, records);
}

TEST_F(SimpleDataSerializerTests, PlainTextsAreWrittenByteForByteAndOthersEscaped) {
    struct Case {
        Pairs pairs;
        const char* text;
    };
    // Only the separators in use, "%", line breaks and a value equal to the null text are escaped.
    // With ";" and ":" as separators, "=" and "#" stay as they are. The value "null" becomes
    // "%6Eull", where the escaped first letter is enough to tell it from a real null, while "Null"
    // needs nothing.
    const Case cases[] = {
        {{{"A", "INT"}, {"B", "STRING"}, {"SDGKLK", "STRING"}}, "A:INT;B:STRING;SDGKLK:STRING"},
        {{{"name", "caf\xC3\xA9 = #1"}}, "name:caf\xC3\xA9 = #1"},  // not this serializer's separators
        {{{"a;b", "c:d"}}, "a%3Bb:c%3Ad"},
        {{{"k", "null"}, {"n", std::nullopt}, {"N", "Null"}}, "k:%6Eull;n:null;N:Null"},
        {{{"p", "50%"}, {"l", "x\ny\r"}}, "p:50%25;l:x%0Ay%0D"},
    };
    for (const Case& c : cases) {
        SimpleDataSerializer serializer(u';', u':', "null");
        EXPECT_EQ(WritePairs(serializer, c.pairs), c.text);
        // Reading the expected text rather than the one just written checks the reader against the
        // fixed format on its own.
        EXPECT_EQ(Values(ReadPairs(serializer, c.text)), c.pairs) << c.text;
    }
}

TEST_F(SimpleDataSerializerTests, AwkwardKeysAndValuesComeBackAsTheyWentIn) {
    struct Form {
        const char* name;
        SimpleDataSerializer serializer;
    };
    // Each form has other separators, so a text that is plain in one needs escaping in another.
    Form forms[] = {
        {"key list", SimpleDataSerializer(u';', u':', "null")},
        {"buffer", SimpleDataSerializer(u'&', u'=', "null")},
        {"defaults", SimpleDataSerializer()},
        {"not-sign pairs", SimpleDataSerializer(u'\u00AC', u'=', "null")},
    };
    for (Form& form : forms) {
        Pairs pairs;
        for (const std::string& text : AwkwardTexts()) pairs.emplace_back("k" + text, text);
        // A form without a null text would leave this pair out, and the count would fall one short
        // of the pairs put in.
        if (form.serializer._pNullValue()) pairs.emplace_back("null", std::nullopt);
        const std::string written = WritePairs(form.serializer, pairs);
        const Read read = ReadPairs(form.serializer, written);
        EXPECT_EQ(read.count, static_cast<int>(pairs.size())) << form.name;
        EXPECT_EQ(Values(read), pairs) << form.name;
    }
    // An unescaped separator would make a piece split wrongly, which the reader logs as an error.
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(SimpleDataSerializerTests, AwkwardTextsSurviveRecordsAndSingleKeyValues) {
    SimpleDataSerializer serializer(u'#', u';', u'=', "null");
    const std::vector<std::string>& texts = AwkwardTexts();
    // Each text is both the key and the value of a record of its own, so the record separator has
    // to be escaped as well, and keys are tried bare, including the empty one.
    const std::string text = serializer.SerializeRecords(
        static_cast<int>(texts.size()), [](int) { return 1; },
        [&](int r, int) { return Text(texts[static_cast<size_t>(r)]); },
        [&](int r, int) { return Text(texts[static_cast<size_t>(r)]); });
    // The marker stays in place for a record whose pair is never reported.
    std::vector<std::string> read(texts.size(), "<missing>");
    // The two count callbacks are left empty, which the reader accepts.
    serializer.DeserializeRecords(text, {}, {}, [&](int record, int, const std::string& key, const Text& value) {
        EXPECT_EQ(key, value.value_or("<null>"));
        read[static_cast<size_t>(record)] = key;
    });
    // An empty key and value make the piece "=", which reads back; a record of it is not empty.
    EXPECT_EQ(read, texts);

    for (const std::string& value : texts) {
        std::string builder;
        // The key "k=" holds the separator itself, so the single-pair form has to escape keys too.
        SimpleDataSerializer::SerializeKeyValue("k=", value, u'=', "null", builder);
        // Differs from null and from the texts tried, so a callback that never ran cannot pass for
        // a correct result.
        Text back = "<unset>";
        SimpleDataSerializer::DeserializeKeyValue(
            builder, [&](const std::string& key, const Text& v) { back = key == "k=" ? v : Text("<bad key>"); }, u'=',
            "null");
        EXPECT_EQ(back, value) << builder;
    }
}

TEST_F(SimpleDataSerializerTests, AnEmptyNullTextCannotTellAnEmptyValueFromNull) {
    SimpleDataSerializer formData(u'&', u'=', "");
    // Both values are written as nothing after "=", so the reader has to choose one meaning and
    // takes null for both. With such a null text an empty value does not survive the round trip.
    EXPECT_EQ(WritePairs(formData, {{"a", ""}, {"b", std::nullopt}}), "a=&b=");
    EXPECT_EQ(Values(ReadPairs(formData, "a=&b=")), (Pairs{{"a", std::nullopt}, {"b", std::nullopt}}));
}

TEST_F(SimpleDataSerializerTests, PropertiesAreMatchedByPositionNotByKey) {
    Profile profile;
    profile.name = "Ann;Lee";
    profile.level = 7;
    const std::string text = SimpleDataSerializer::Serialize(profile);
    // Default separators apply, so the ";" in the name is escaped as %3B.
    EXPECT_EQ(text, "name=Ann%3BLee;level=7");
    EXPECT_EQ(SimpleDataSerializer::Deserialize<Profile>(text).name, "Ann;Lee");
    EXPECT_EQ(SimpleDataSerializer::Deserialize<Profile>(text).level, 7);

    // The first pair goes to the first property whatever its key says: "Bo" lands in name and 3 in
    // level. Reordering an object's properties therefore changes how text already stored is read.
    const Profile swapped = SimpleDataSerializer::Deserialize<Profile>("level=Bo;name=3");
    EXPECT_EQ(swapped.name, "Bo");
    EXPECT_EQ(swapped.level, 3);
}

TEST_F(SimpleDataSerializerTests, AReaderThatThrowsIsLoggedAndReadingGoesOn) {
    SimpleDataSerializer serializer;
    Profile profile;
    const std::vector<SimpleDataSerializer::SerializableProperty> properties = profile.GetKeySerializableProperties();
    // Holds one good pair, one whose reader throws, since std::stoi finds no number in "secret",
    // and two pairs beyond the two properties.
    serializer.DeserializeProperties(properties, "name=Cy;level=secret;extra=1;more=2");
    EXPECT_EQ(profile.name, "Cy");
    // The throwing reader never got to assign, so the level keeps its default.
    EXPECT_EQ(profile.level, -1);
    const std::vector<engine::LogMessage> messages = _log.Messages();
    ASSERT_GE(messages.size(), 2u);
    // The failure is logged as two messages in a row, first the key and the length of the value,
    // then the exception's own text.
    EXPECT_EQ(messages[0].message,
              "[SimpleDataSerializer]  An exception was thrown in SerializableProperty._deserialize(): key = "
              "\"level\", serialized value = (6 characters). The exception was:");
    EXPECT_EQ(messages[0].type, engine::LogType::Error);
    // This is the wording of libstdc++'s std::stoi exception; another standard library may word it
    // differently.
    EXPECT_EQ(messages[1].message, "[SimpleDataSerializer]  stoi");
    // Surplus pairs are numbered from 0, so the third and fourth are reported as 2 and 3.
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "[SimpleDataSerializer] DeserializeProperties: Ignoring pair 2: there are 2 properties"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "[SimpleDataSerializer] DeserializeProperties: Ignoring pair 3: there are 2 properties"),
              1u);
    EXPECT_EQ(_log.CountContaining("secret"), 0u);
}

TEST_F(SimpleDataSerializerTests, InstancePropertiesUseTheGivenSeparatorsOrTheInstancesOwn) {
    SimpleDataSerializer serializer(u'&', u'~', "null");
    Profile profile;
    profile.name = "a~b";
    const std::vector<SimpleDataSerializer::SerializableProperty> properties = profile.GetKeySerializableProperties();
    // The instance's own "~" is in the name and gets escaped. With "," and ":" given in the next
    // call it is an ordinary character and stays.
    EXPECT_EQ(serializer.SerializeProperties(properties), "name~a%7Eb&level~-1");
    EXPECT_EQ(serializer.SerializeProperties(properties, u',', u':'), "name:a~b,level:-1");
    // The keys x and y match no property and still fill both, because the position decides.
    serializer.DeserializeProperties(properties, "x:Di,y:4", u',', u':');
    EXPECT_EQ(profile.name, "Di");
    EXPECT_EQ(profile.level, 4);
}

TEST_F(SimpleDataSerializerTests, ListsJoinTheirElementsAndKeepEmptyOnes) {
    Profile first;
    first.name = "x\xC2\xACy";  // holds the list separator
    first.level = 1;
    Profile second;
    second.name = "";
    second.level = 2;
    // A null pointer is allowed in the list and is written as an empty element, so it keeps its
    // place between the others.
    std::vector<SimpleDataSerializer::ISerializable*> list{&first, nullptr, &second};
    const std::string text = SimpleDataSerializer::SerializeList(list);
    // The list separator U+00AC takes two bytes in UTF-8, and inside the name each is escaped:
    // %C2%AC. The two bare separators in a row enclose the empty element.
    EXPECT_EQ(text, "name=x%C2%ACy;level=1\xC2\xAC\xC2\xACname=;level=2");

    const std::vector<Profile> read = SimpleDataSerializer::DeserializeList<Profile>(text);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "x\xC2\xACy");
    EXPECT_EQ(read[0].level, 1);
    // The null pointer does not come back as null, but as a Profile with its default values.
    EXPECT_EQ(read[1].name, "unset");  // an empty element is a new object
    // An empty name was written as "name=", so it is read as empty and does not fall back to
    // "unset".
    EXPECT_EQ(read[2].name, "");
    EXPECT_EQ(read[2].level, 2);

    const std::string custom = SimpleDataSerializer::SerializeList(list, u'&', u':', u'|');
    // With "|" as the list separator, U+00AC is an ordinary character and stays as it is.
    EXPECT_EQ(custom, "name:x\xC2\xACy&level:1||name:&level:2");
    // The reader must be given the same three separators, in the same order, as the writer, since
    // the text doesn't say which were used.
    EXPECT_EQ(SimpleDataSerializer::DeserializeList<Profile>(custom, u'&', u':', u'|')[0].name, "x\xC2\xACy");
}
