/*
 * Drives an emulated phone through cloud saves, cloud loads and profile switches whose outcome
 * depends on when the platform answers. The phone tests start up fully first, then hold or release
 * the SDK's answers and step engine frames until the save facade or the login facade shows the
 * result. Those facades are static, so a test reads the state of the phone it has just built. One
 * test needs no phone: it boots a bare engine per row to read the time-out setting.
 */
#include "tests/platform/EmulatedPhone.h"

#include "platform/android/Base64.h"
#include "platform/cloudsave/PlatformCloudSaveClient.h"
#include "platform/facades/KavenorFacade.h"

#include "savedata/slots/SaveSlotFacade.h"

#include "engine/core/Log.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using BraskEngine::Kavenor::KavenorFacade;
using BraskEngine::SaveData::SaveSlotFacade;
using Kavenor::PlatformCloudSaveClient;
using platform_testing::EmulatedPhone;
using platform_testing::IntInSaveText;

// Waits for both conditions because start-up may finish while the slot is still loading. After a
// later login start-up is already over, so the same call then waits for the new profile's slot. A
// failed ASSERT leaves only this helper; the calling test records the failure and runs on.
void StartUp(EmulatedPhone& phone) {
    ASSERT_TRUE(phone.StepUntil([&] { return phone.StartUpFinished() && SaveSlotFacade::_pHasCurrentSlotLoaded(); }));
    phone.Settle();
}

TEST(PlatformSoundFormsTests, ACloudRequestThePlatformNeverAnswersFailsAfterTheSettingsSecondsAndTheQueueGoesOn) {
    testing_support::TempFolder folder;
    engine::LogCapture log;
    EmulatedPhone::Options options;
    options.cloudSaveTimeoutSeconds = 2;
    EmulatedPhone phone(folder.Path(), options);
    StartUp(phone);
    // This save completes while answers still flow, so the one that times out below starts from an
    // idle queue.
    ASSERT_TRUE(phone.SaveInt("COINS", 1));

    phone.Sdk()->HoldAnswers(true);
    SaveSlotFacade::SetInt("COINS", 2);
    // The counter is needed beside the flag: a second callback would merely overwrite saved, but
    // would raise answers to 2.
    int answers = 0;
    std::optional<bool> saved;
    SaveSlotFacade::SaveCurrentSlot([&](bool success) {
        ++answers;
        saved = success;
    });
    // With a time-out of 2 seconds, 1.5 seconds is still inside it. The further 1.0 makes 2.5,
    // past the limit, and StepUntil then allows the frames the callback needs to arrive.
    phone.Engine().StepSeconds(1.5);
    EXPECT_FALSE(saved.has_value()) << "still waiting within the time-out";
    phone.Engine().StepSeconds(1.0);
    ASSERT_TRUE(phone.StepUntil([&] { return saved.has_value(); }));
    EXPECT_FALSE(*saved);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[PlatformCloudSaveClient] SaveSlot: Timed out"), 1u);

    // The platform's late answer is dropped: the save answered once.
    phone.Sdk()->ReleaseHeldAnswers();
    // Gives the released answer frames in which to arrive. Without them the count below could be 1
    // merely because nothing had been delivered yet.
    phone.Settle();
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(phone.SaveInt("COINS", 3)) << "the next save goes through";
    EXPECT_EQ(IntInSaveText(phone.CloudText("A"), "COINS"), 3);
}

TEST(PlatformSoundFormsTests, TheTimeOutSettingRefusesWhatIsNotAPositiveNumber) {
    // A null value stands for a setting that is absent; seconds and warnings are what the client
    // must then report.
    struct Row {
        nlohmann::json value;
        double seconds;
        size_t warnings;
    };
    // 12 and 0.5 are taken as they are, so fractions count. -5, 0 and "ten" fall back to 30 with
    // one warning each, while the absent setting gives 30 silently.
    for (const Row& row : {Row{nlohmann::json(), 30, 0}, Row{12, 12, 0}, Row{0.5, 0.5, 0}, Row{-5, 30, 1},
                           Row{0, 30, 1}, Row{"ten", 30, 1}}) {
        // Starts before the engine boots, so a warning raised during boot is counted too.
        engine::LogCapture log;
        engine::EngineSettings settings;
        if (!row.value.is_null()) settings.values["platform"] = {{"cloudSaveTimeoutSeconds", row.value}};
        testing_support::BootedEngine booted(std::move(settings));
        EXPECT_EQ(PlatformCloudSaveClient::TimeoutSeconds(), row.seconds) << row.value.dump();
        EXPECT_EQ(log.CountOfType(engine::LogType::Warning), row.warnings) << row.value.dump();
    }
}

TEST(PlatformSoundFormsTests, TwoProfileChangesBeforeTheFirstSlotLoadsResetTheGameOnce) {
    testing_support::TempFolder folder;
    EmulatedPhone phone(folder.Path());
    StartUp(phone);
    int changes = 0;
    // Subscribed after start-up, so the count covers just the switches to B and C.
    KavenorFacade::OnLoggedInProfileChanged().Subscribe([&changes] { ++changes; });

    phone.Sdk()->HoldAnswers(true);  // the new slots' cloud reads wait
    phone.Sdk()->LogIn("B");
    // Slots are numbered in the order the profiles joined the list: A is 0, B is 1, C is 2.
    // Waiting for slot 1 before logging C in makes sure that two separate switches take place.
    ASSERT_TRUE(phone.StepUntil([] { return SaveSlotFacade::_pCurrentSlot() == 1; }));
    phone.Sdk()->LogIn("C");
    ASSERT_TRUE(phone.StepUntil([] { return SaveSlotFacade::_pCurrentSlot() == 2; }));
    phone.Settle();
    EXPECT_EQ(changes, 0) << "no notice before a slot has loaded";

    phone.Sdk()->ReleaseHeldAnswers();
    ASSERT_TRUE(phone.StepUntil([] { return SaveSlotFacade::_pHasCurrentSlotLoaded(); }));
    phone.Settle();
    // Two switches give one notice, sent once C's slot has loaded.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(*KavenorFacade::_pLoggedInProfile()->gamerProfileId, "C");
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), "A|B|C");
}

// B's cloud read is still out when A comes back: A's slot gets a read of its own, which follows B's,
// rather than the failure of B's read, which ends after the switch.
TEST(PlatformSoundFormsTests, BackToAProfileWhileTheOtherProfilesReadIsOutLoadsTheSlotFromItsOwnRead) {
    testing_support::TempFolder folder;
    EmulatedPhone phone(folder.Path());
    StartUp(phone);
    ASSERT_TRUE(phone.SaveInt("COINS", 5));
    engine::LogCapture log;
    int changes = 0;
    KavenorFacade::OnLoggedInProfileChanged().Subscribe([&changes] { ++changes; });
    // A baseline, since start-up may already have read the slot; the check further down compares
    // against reads + 2.
    const size_t reads = phone.Sdk()->CountCalls("readSlot");

    phone.Sdk()->HoldAnswers(true);
    phone.Sdk()->LogIn("B");
    ASSERT_TRUE(phone.StepUntil([] { return SaveSlotFacade::_pCurrentSlot() == 1; }));
    phone.Settle();
    ASSERT_EQ(phone.Sdk()->_pHeldAnswerCount(), 1u) << "B's read waits";
    phone.Sdk()->LogIn("A");
    ASSERT_TRUE(phone.StepUntil([] { return SaveSlotFacade::_pCurrentSlot() == 0; }));
    phone.Settle();
    // A's slot was loaded earlier in this test, yet after the switch back it counts as not loaded
    // until its new read has ended.
    EXPECT_FALSE(SaveSlotFacade::_pHasCurrentSlotLoaded());

    // Holding ends before the waiting answer goes out, so that A's read, which follows B's, is not
    // held in its turn.
    phone.Sdk()->HoldAnswers(false);
    phone.Sdk()->ReleaseHeldAnswers();
    ASSERT_TRUE(phone.StepUntil([] { return SaveSlotFacade::_pHasCurrentSlotLoaded(); }, std::chrono::seconds(5)));
    phone.Settle();
    EXPECT_EQ(SaveSlotFacade::GetInt("COINS", -1), 5);
    // B's read ends in failure after the switch; that failure must not be marked on A's slot.
    EXPECT_FALSE(SaveSlotFacade::_pCurrSlotData()->_pHasFailedBackendChange());
    EXPECT_EQ(phone.Sdk()->CountCalls("readSlot"), reads + 2) << "B's read, then one for A";
    EXPECT_EQ(log.CountContaining("the current user's load follows it"), 1u);
    EXPECT_EQ(changes, 1) << "the game resets once, for A";
    EXPECT_EQ(*KavenorFacade::_pLoggedInProfile()->gamerProfileId, "A");

    ASSERT_TRUE(phone.SaveInt("COINS", 6));
    EXPECT_EQ(IntInSaveText(phone.CloudText("A"), "COINS"), 6);
    EXPECT_EQ(phone.CloudText("B"), "") << "B's slot got nothing of A's";
}

TEST(PlatformSoundFormsTests, AProfileIdWithTheSeparatorGetsNoSlotAndMovesNoOtherProfile) {
    testing_support::TempFolder folder;
    EmulatedPhone::Options options;
    // The id list is one string joined with "|", as in "A|B|C". Adding "D|E" to "A" would give
    // "A|D|E", which reads as three profiles.
    options.profiles.push_back({"D|E", "player-de", "Dee", "token-de", "en", "GB", std::nullopt});
    EmulatedPhone phone(folder.Path(), options);
    StartUp(phone);
    ASSERT_TRUE(phone.SaveInt("COINS", 4));
    engine::LogCapture log;
    const size_t checks = phone.Sdk()->CountCalls("checkUserAuth");

    phone.Sdk()->LogIn("D|E");
    // -1 means that no slot is current.
    ASSERT_TRUE(phone.StepUntil([] { return SaveSlotFacade::_pCurrentSlot() == -1; }));
    phone.Settle();
    EXPECT_TRUE(KavenorFacade::_pIsLoggedIn()) << "logged in, without a slot";
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), "A") << "the list is unchanged";
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 1u);
    EXPECT_GT(phone.Sdk()->CountCalls("checkUserAuth"), checks) << "the platform is asked again";

    phone.Sdk()->LogIn("A");
    StartUp(phone);
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), 0);
    EXPECT_EQ(SaveSlotFacade::GetInt("COINS", -1), 4) << "A keeps its own slot";
}

TEST(PlatformSoundFormsTests, NoLogLineHoldsSaveContentsTheirBase64OrAnAccessToken) {
    testing_support::TempFolder folder;
    engine::LogCapture log;
    std::string cloudText;
    {
        // The phone lives in an inner block while the log outlives it, so lines written during
        // shutdown are searched as well.
        EmulatedPhone phone(folder.Path());
        StartUp(phone);
        ASSERT_TRUE(phone.SaveInt("COINS", 123456));
        cloudText = phone.CloudText("A");
        // Both sides of the conflict carry the same valid text, so the save that follows goes
        // through conflict handling with real save contents in hand.
        phone.Sdk()->InjectConflict("MAIN", {cloudText.begin(), cloudText.end()}, {cloudText.begin(), cloudText.end()});
        ASSERT_TRUE(phone.SaveInt("COINS", 654321));
        phone.Sdk()->LogIn("B");
        StartUp(phone);
    }
    // An empty text would be found in every message, so the searches below need real contents.
    ASSERT_FALSE(cloudText.empty());
    const std::string base64 =
        Kavenor::Base64::Encode({reinterpret_cast<const uint8_t*>(cloudText.data()), cloudText.size()});
    for (const engine::LogMessage& message : log.Messages()) {
        EXPECT_EQ(message.message.find(cloudText), std::string::npos) << message.message;
        // Sixteen Base64 characters encode the first 12 bytes, so a line that prints just the
        // beginning of the encoded save is caught too.
        EXPECT_EQ(message.message.find(base64.substr(0, 16)), std::string::npos) << message.message;
        EXPECT_EQ(message.message.find("123456"), std::string::npos) << message.message;
        // This value was saved after cloudText was taken, so the search for the whole text would
        // not notice it.
        EXPECT_EQ(message.message.find("654321"), std::string::npos) << message.message;
        EXPECT_EQ(message.message.find("token-of-"), std::string::npos) << message.message;
    }
    // Shows that the log did mention the encoded save, so the searches above did not pass merely
    // because nothing was logged.
    EXPECT_GT(log.CountContaining("  base64String :("), 0u) << "the size is named";
}

}  // namespace
