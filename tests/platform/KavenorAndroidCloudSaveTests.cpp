/*
 * Checks how the Java side's cloud save answers become results, and the Base64 coding their slot
 * data travels in. The fixture installs an emulated Java machine as the bridge's host; Copy and
 * Answer build the Java objects, and Answered hands one to a callback and returns the result its
 * task was completed with. The tests then cover conflicts, reads, null or unreadable answers, the
 * callbacks' shared helpers and Base64 on its own.
 */
#include "platform/android/Base64.h"
#include "platform/android/KavenorAndroidCloudSaveApi.h"
#include "platform/emulation/EmulatedJavaVm.h"

#include "engine/runtime/JavaBridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace Kavenor;
using namespace Kavenor::KavenorCloudSave;
using Emulation::EmulatedJavaVm;
using Emulation::JavaRecord;
using Bytes = std::vector<uint8_t>;

// Copies by iterator and not up to a terminator, so zero bytes inside the text are kept; the round
// trip test relies on this.
Bytes B(const std::string& text) { return {text.begin(), text.end()}; }

class KavenorAndroidCloudSaveTests : public ::testing::Test {
protected:
    // The member initialiser has already made _vm when this body runs. The host is shared state,
    // so the destructor takes it out again before _vm is released.
    KavenorAndroidCloudSaveTests() { engine::JavaBridge::InstallHost(_vm); }
    ~KavenorAndroidCloudSaveTests() override { engine::JavaBridge::InstallHost(nullptr); }

    // Without a text the "data" field is still there but holds a null Java reference, which is a
    // different case from a missing field.
    engine::JavaObject Copy(const std::optional<std::string>& base64, const std::string& timestamp) {
        return _vm->Add(std::make_shared<JavaRecord>(
            "SlotData",
            JavaRecord::Values{{"data", base64 ? engine::JavaValue{*base64} : engine::JavaValue{engine::JavaObject{}}},
                               {"serverTimestamp", timestamp}}));
    }
    // An empty JavaObject for either copy stands for a Java null.
    engine::JavaObject Answer(int32_t status, engine::JavaObject local, engine::JavaObject remote) {
        return _vm->Add(std::make_shared<JavaRecord>(
            "CloudSaveResult",
            JavaRecord::Values{
                {"status", status}, {"description", std::string("d")}, {"local", local}, {"remote", remote}}));
    }
    // The callback runs on the calling thread, so its task has to be complete as soon as onResult
    // returns. That is checked before TrySetResult, which would otherwise complete the task
    // itself; its refusal then shows that the callback's own result stands.
    template <class Result, class Callback>
    Result Answered(const engine::JavaObject& answer) {
        TaskCompletionSource<Result> tcs;
        Callback callback(tcs);
        callback.onResult(answer);
        EXPECT_TRUE(tcs.GetTask().IsCompleted());
        EXPECT_FALSE(tcs.TrySetResult(Result{})) << "completed once";
        return tcs.GetTask().Result();
    }

    std::shared_ptr<EmulatedJavaVm> _vm = std::make_shared<EmulatedJavaVm>();
};

TEST_F(KavenorAndroidCloudSaveTests, ASaveConflictCarriesBothDecodedCopiesWithTheirTimeStamps) {
    const SaveSlotResult result = Answered<SaveSlotResult, KavenorAndroidSaveSlotCallback>(
        Answer(1, Copy(Base64::Encode(B("mine")), "t1"), Copy(Base64::Encode(B("theirs")), "t2")));
    EXPECT_EQ(result.status, CloudSaveStatus::SlotConflict);
    ASSERT_TRUE(result.conflictResolution.has_value());
    EXPECT_EQ(result.conflictResolution->local->data, B("mine"));
    EXPECT_EQ(result.conflictResolution->local->serverSyncTimestamp, "t1");
    EXPECT_EQ(result.conflictResolution->remote->data, B("theirs"));
    EXPECT_EQ(result.conflictResolution->remote->serverSyncTimestamp, "t2");
}

TEST_F(KavenorAndroidCloudSaveTests, AReadTakesItsContentFromTheRemoteCopy) {
    // The last two fields are the expected outcome. In a conflict the slot info holds no data
    // although a remote copy came along, because both copies belong to the conflict resolution. A
    // missing slot (1001) still gives a slot info, only without data, so callers have to test the
    // data and not the slot info.
    struct Row {
        const char* name;
        int32_t status;
        bool local;
        bool remote;
        std::optional<Bytes> slotData;
        bool conflict;
    };
    for (const Row& row : {Row{"ok with the remote copy", 0, false, true, B("theirs"), false},
                           Row{"a conflict", 1, true, true, std::nullopt, true},
                           Row{"no such slot", 1001, false, false, std::nullopt, false}}) {
        const ReadSlotResult result = Answered<ReadSlotResult, KavenorAndroidReadSlotCallback>(
            Answer(row.status, row.local ? Copy(Base64::Encode(B("mine")), "t1") : engine::JavaObject{},
                   row.remote ? Copy(Base64::Encode(B("theirs")), "t2") : engine::JavaObject{}));
        EXPECT_EQ(static_cast<int32_t>(result.status), row.status) << row.name;
        ASSERT_TRUE(result.slotInfo.has_value()) << row.name;
        EXPECT_EQ(result.slotInfo->data, row.slotData) << row.name;
        EXPECT_EQ(result.conflictResolution.has_value(), row.conflict) << row.name;
    }
}

TEST_F(KavenorAndroidCloudSaveTests, ANullOrUnreadableAnswerIsErrorUnknownAndBadBase64IsNoData) {
    // The empty braces are a null Java answer. The extra parentheses keep the comma between the
    // template arguments from splitting the macro's arguments.
    EXPECT_EQ((Answered<SaveSlotResult, KavenorAndroidSaveSlotCallback>({}).status), CloudSaveStatus::ErrorUnknown);
    EXPECT_EQ((Answered<ReadSlotResult, KavenorAndroidReadSlotCallback>({}).status), CloudSaveStatus::ErrorUnknown);
    EXPECT_EQ((Answered<DeleteSlotResult, KavenorAndroidDeleteSlotCallback>({}).status), CloudSaveStatus::ErrorUnknown);
    EXPECT_EQ((Answered<ResolveConflictResult, KavenorAndroidResolveConflictCallback>({}).status),
              CloudSaveStatus::ErrorUnknown);
    // This answer is not null but has no status field, so reading it fails and must end in the
    // same status as a null one.
    const engine::JavaObject noStatus = _vm->Add(std::make_shared<JavaRecord>("CloudSaveResult", JavaRecord::Values{}));
    EXPECT_EQ((Answered<ReadSlotResult, KavenorAndroidReadSlotCallback>(noStatus).status),
              CloudSaveStatus::ErrorUnknown);

    // Undecodable data leaves the status at Ok and only the data is none, so Ok alone does not
    // prove that there is content.
    const ReadSlotResult bad = Answered<ReadSlotResult, KavenorAndroidReadSlotCallback>(
        Answer(0, engine::JavaObject{}, Copy(std::string("not*base64"), "t")));
    EXPECT_EQ(bad.status, CloudSaveStatus::Ok);
    EXPECT_FALSE(bad.slotInfo->data.has_value());
    EXPECT_EQ(static_cast<CloudSaveStatus>(4242),
              (Answered<ResolveConflictResult, KavenorAndroidResolveConflictCallback>(Answer(4242, {}, {})).status))
        << "a status outside the table passes through";
    EXPECT_EQ(StatusName(static_cast<CloudSaveStatus>(4242)), "4242");
}

TEST_F(KavenorAndroidCloudSaveTests, TheCallbacksHelpersReadAJavaObjectsTextAndDecodeBase64IntoBytesOrText) {
    using Callback = KavenorAndroidCloudSaveCallback;
    // The text of a record is its class name; a null reference has no text.
    EXPECT_EQ(Callback::ToString(Answer(0, {}, {})), "CloudSaveResult");
    EXPECT_FALSE(Callback::ToString(engine::JavaObject{}));

    struct Row {
        std::optional<std::string> base64;
        std::optional<Bytes> bytes;
        std::optional<std::string> text;
    };
    // Empty Base64 is valid and gives empty bytes, not none. The byte 0xFF is kept in the byte
    // form but is not valid UTF-8, so the text form holds the replacement character U+FFFD (EF BF
    // BD) in its place. The literals are split before "a" because it is a hex digit and would be
    // read as part of the escape.
    for (const Row& row :
         {Row{"aGk=", B("hi"), "hi"}, Row{"", B(""), ""},
          Row{Base64::Encode(B("\xff"
                               "a")),
              B("\xff"
                "a"),
              "\xEF\xBF\xBD"
              "a"},
          Row{"not*base64", std::nullopt, std::nullopt}, Row{std::nullopt, std::nullopt, std::nullopt}}) {
        EXPECT_EQ(Callback::DecodeBase64(row.base64), row.bytes) << row.base64.value_or("null");
        EXPECT_EQ(Callback::DecodeBase64Text(row.base64), row.text) << row.base64.value_or("null");
    }
}

TEST(Base64Tests, StandardBase64RoundTripsAndRefusesOtherText) {
    // Lengths 0 to 6 cover every remainder modulo 3, and with it zero, one and two padding
    // characters. The last text begins with a zero byte and needs its explicit length, or it would
    // be empty.
    for (const std::string& text :
         std::vector<std::string>{"", "f", "fo", "foo", "foob", "fooba", "foobar", std::string("\0\xff\x10", 3)}) {
        const std::string encoded = Base64::Encode(B(text));
        EXPECT_EQ(Base64::Decode(encoded), B(text)) << encoded;
    }
    EXPECT_EQ(Base64::Encode(B("foobar")), "Zm9vYmFy");
    EXPECT_EQ(Base64::Encode(B("fo")), "Zm8=");
    // In turn: a length that is no multiple of four, padding before a digit, too much padding, a
    // line break and a space. The decoder skips no white space.
    for (const char* bad : {"Zm8", "Zm=8", "Z===", "Zm9v\nYmFy", "Zm9v YmFy"}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

}  // namespace
