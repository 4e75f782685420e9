/*
 * Checks the scrambling of texts and form fields, both at once and spread over frames. A text
 * becomes groups of four key letters, one group per UTF-16 unit, made from the unit's value plus
 * an addend and its position; key and addend come from the engine's settings unless a key is
 * passed in. The form-field functions apply this to the entries marked for it, singly, packed into
 * one field, or as a walk over a whole request. The tests therefore boot an engine with those
 * settings first, and the frame-stepped ones step it until their callback has run.
 */
#include "online/encryption/BasicEncryption.h"
#include "online/encryption/FormDataEncryption.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "online/downloads/DownloadRequest.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::BasicEncryption;
using BraskEngine::FormDataEncryption;
using BraskEngine::FormDataEntry;

namespace {

// Both keys have 16 different letters, as many as there are hex digits. A shorter key is refused,
// as a test below shows with three letters.
constexpr const char* KEY = "qmzkrwjdcxfnhtvb";
constexpr const char* OTHER_KEY = "abcdefghijklmnop";

// Key and addend are read from the webApi group. A booted engine without that group has an empty
// default key and scrambles nothing.
engine::EngineSettings ScramblerSettings() {
    engine::EngineSettings settings;
    settings.values["webApi"] = {{"scramblerKey", KEY}, {"scramblerAddend", 3217}};
    return settings;
}

class BasicEncryptionTest : public ::testing::Test {
protected:
    testing_support::BootedEngine engine{ScramblerSettings()};

    // Gives up silently after the given number of frames, so callers must check their result
    // afterwards.
    void StepUntil(const std::function<bool()>& done, int frames = 100) {
        for (int i = 0; i < frames && !done(); ++i) engine->Step(0.016f);
    }
};

}  // namespace

TEST_F(BasicEncryptionTest, TheFastFormsUseTheSharedSettingsOrAnOverride) {
    EXPECT_EQ(BasicEncryption::keyDefault(), KEY);
    EXPECT_EQ(BasicEncryption::ScramblerAddend(), 3217);
    const std::string query = "command=getPrizes&username=p1|Zoë";
    // No key is passed, so the one from the settings is used. The name in the query has a letter
    // outside ASCII, which has to survive the way from UTF-8 to UTF-16 units and back.
    const std::string scrambled = BasicEncryption::EncryptImmediateFast(query, std::nullopt);
    EXPECT_EQ(scrambled.find_first_not_of(KEY), std::string::npos);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(scrambled, std::nullopt), query);
    const std::string other = BasicEncryption::EncryptImmediateFast(query, std::string(OTHER_KEY));
    EXPECT_EQ(other.find_first_not_of(OTHER_KEY), std::string::npos);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(other, std::string(OTHER_KEY)), query);
    // An empty text gives an empty result, the same value that a refusal gives; a caller has to
    // tell the two apart by its own input.
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("", std::nullopt), "");
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast("", std::nullopt), "");
}

TEST_F(BasicEncryptionTest, TextsThatCannotTravelAreRefusedWithAnError) {
    engine::LogCapture log;
    // U+FFFF and U+F400 need a fifth digit once the addend and their position are added; an emoji's
    // surrogates still fit.
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("name=\xEF\xBF\xBF", std::nullopt), "");
    // Four hex digits reach 65535. U+F400 is 62464; with 3217 and its position 5 it comes to
    // 65686, which is too much. The emoji's second surrogate is 56832, and with 3217 and position
    // 6 it comes to 60055, which fits.
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("name=\xEF\x90\x80", std::nullopt), "");
    const std::string emoji = "name=\xF0\x9F\x98\x80";
    EXPECT_EQ(
        BasicEncryption::DecryptImmediateFast(BasicEncryption::EncryptImmediateFast(emoji, std::nullopt), std::nullopt),
        emoji);
    EXPECT_EQ(log.CountContaining("[BasicEncryption] Can not scramble a text of"), 2u);
    // A plain query is not accepted as scrambled text. The message gives its length, here 8 bytes
    // up to the equals sign and 9 after it.
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast("command=getEvents", std::nullopt), "");
    EXPECT_EQ(log.CountContaining("[BasicEncryption] Can not unscramble a text of 17 bytes"), 1u);
    // A key of the wrong length is reported with the same message as a missing setting.
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("a", std::string("abc")), "");
    EXPECT_EQ(log.CountContaining("the key or the addend setting is missing or invalid"), 1u);
}

TEST(BasicEncryptionSettings, WithoutTheSettingsNothingIsScrambled) {
    testing_support::BootedEngine bare;
    engine::LogCapture log;
    EXPECT_EQ(BasicEncryption::keyDefault(), "");
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("command=getEvents", std::nullopt), "");
    EXPECT_EQ(log.CountContaining("the key or the addend setting is missing or invalid"), 1u);
}

TEST_F(BasicEncryptionTest, GroupsOfOneCharacter) {
    // The letter a is 97, and 97 + 3217 = 3314, which is 0CF2 in hex. At position 2 the sum is
    // 3316, or 0CF4, so the same position has to be given to read it back.
    EXPECT_EQ(BasicEncryption::GetEncryptedHexString(u'a', 0), "0CF2");
    EXPECT_EQ(BasicEncryption::GetEncryptedHexString(u'a', 2), "0CF4");
    EXPECT_EQ(BasicEncryption::GetDecryptedHexString("0CF4", 2), u'a');
    EXPECT_EQ(BasicEncryption::GetDecryptedHexString2("xx0CF4", 2, 2), u'a');
    // A character that is no hex digit, or a group with fewer than four characters, gives the
    // replacement character U+FFFD instead of an error.
    EXPECT_EQ(BasicEncryption::GetDecryptedHexString("0CZ4", 2), u'\uFFFD');
    EXPECT_EQ(BasicEncryption::GetDecryptedHexString2("0CF", 0, 0), u'\uFFFD');
}

TEST_F(BasicEncryptionTest, TheFrameSteppedFormsMatchTheFastOnesAndPauseEveryTwoHundredItems) {
    const std::string long_text(450, 'x');
    std::optional<std::string> scrambled;
    BasicEncryption* component = BasicEncryption::Instance();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetGameObject().GetName(), "BasicEncryption");
    // The work goes on over later frames, and the callback delivers the result. Until then the
    // shared component is busy and takes no second job.
    component->encrypt(long_text, [&](const std::string& result) { scrambled = result; });
    EXPECT_TRUE(component->_pIsBusy());
    engine->Step(0.016f);
    EXPECT_FALSE(scrambled) << "the first phase pauses after items 0, 200 and 400";

    engine::LogCapture log;
    std::string handedBack;
    // A call while busy is not queued: the callback runs at once with the text as it was passed
    // in. Receiving a result therefore does not prove that it was decrypted.
    component->decrypt("abc", [&](const std::string& result) { handedBack = result; });
    EXPECT_EQ(handedBack, "abc");
    EXPECT_EQ(log.Count(engine::LogType::Error, "[BasicEncryption] Can not decrypt because busy!"), 1u);

    StepUntil([&] { return scrambled.has_value(); });
    ASSERT_TRUE(scrambled);
    EXPECT_FALSE(component->_pIsBusy());
    // 450 characters give 1800 letters, and 600 more are mixed in, 2400 in all. The reading side
    // has to skip those extra letters; the one-letter text at the end gets 4 + 1 = 5.
    EXPECT_EQ(scrambled->size(), 450u * 4 + 600u);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(*scrambled, std::nullopt), long_text);

    std::optional<std::string> plain;
    component->decrypt(BasicEncryption::EncryptImmediateFast("command=getEvents", std::nullopt),
                       [&](const std::string& result) { plain = result; });
    StepUntil([&] { return plain.has_value(); });
    EXPECT_EQ(plain, "command=getEvents");
    EXPECT_EQ(component->encryptImmediate("x").size(), 5u);
}

TEST_F(BasicEncryptionTest, FormFieldsAreScrambledOneByOneOrPackedUnderOneKey) {
    std::vector<FormDataEntry> fields{{"user", "p1|Ann", true}, {"plain", "kept", false}, {"score", "a b&c", true}};
    // Copied before the first call, because the functions change the list they are given.
    std::vector<FormDataEntry> single = fields;
    // Without a name for a packed field, each marked entry has its key and value scrambled in
    // place, and the list keeps its order and length.
    FormDataEncryption::EncryptImmediate(fields, std::nullopt, std::nullopt);
    EXPECT_NE(fields[0].key, "user");
    EXPECT_EQ(fields[1].value, "kept");
    FormDataEncryption::DecryptImmediate(fields, std::nullopt, std::nullopt);
    EXPECT_EQ(fields[0].key, "user");
    EXPECT_EQ(fields[2].value, "a b&c");

    // With a name, the two marked entries are removed and one entry x holding both is added at the
    // end. It is marked itself, so that decrypting knows to unpack it.
    FormDataEncryption::EncryptImmediate(single, std::nullopt, std::string("x"));
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[0].key, "plain");
    EXPECT_EQ(single[1].key, "x");
    EXPECT_TRUE(single[1].doEncrypt);
    FormDataEncryption::DecryptImmediate(single, std::nullopt, std::string("x"));
    // Unpacking also adds at the end, so the plain field now comes first and the original order is
    // not restored.
    ASSERT_EQ(single.size(), 3u);
    EXPECT_EQ(single[1].key, "user");
    EXPECT_EQ(single[1].value, "p1|Ann");
    EXPECT_EQ(single[2].value, "a b&c");
}

TEST_F(BasicEncryptionTest, TheWalkOverARequestScramblesLongTextsFrameStepped) {
    auto request = std::make_shared<BraskEngine::DownloadRequest>();
    // One entry for each path through the walk: a value long enough to need several frames, a
    // field that is not marked, and a marked field with an empty value.
    request->formData = {{"k", std::string(300, 'v'), true}, {"plain", "p", false}, {"e", std::string(), true}};
    std::shared_ptr<BraskEngine::DownloadRequest> completed;
    auto walk = FormDataEncryption::Start(request, [&](const auto& done) { completed = done; });
    EXPECT_FALSE(completed) << "the long value goes frame-stepped";
    StepUntil([&] { return completed != nullptr; });
    ASSERT_EQ(completed, request);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(request->formData[0].value.value(), std::nullopt),
              std::string(300, 'v'));
    EXPECT_EQ(request->formData[1].key, "plain");
    EXPECT_EQ(request->formData[2].value, "") << "an empty value stays empty";

    engine::LogCapture log;
    auto failing = std::make_shared<BraskEngine::DownloadRequest>();
    // A marked entry with an empty key cannot be scrambled. The walk stops with an error in the
    // log and does not call the callback.
    failing->formData = {{"", "v", true}};
    bool called = false;
    auto stopped = FormDataEncryption::Start(failing, [&](const auto&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Uh oh. Encryption failed!"), 1u);
}
