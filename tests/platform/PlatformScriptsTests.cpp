/*
 * Plays whole sessions on the emulated phone and compares what the game ends up with to a table of
 * outcomes. A script may have an earlier launch over the same folder, which leaves a save behind
 * and can hand save texts on to the main launch. The test then runs the script and checks the
 * profile, the slot, the number of profile changes, and the coins on the device and in each cloud
 * slot. Scripts drive the SDK and the save slots directly, and wait with StartUp where a loaded
 * slot is needed.
 */
#include "tests/platform/EmulatedPhone.h"

#include "platform/facades/KavenorFacade.h"
#include "platform/facades/ProjectKavenorFacade.h"

#include "online/analytics/user/UserTrackingFacade.h"
#include "savedata/slots/SaveSlotFacade.h"

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

using BraskEngine::Kavenor::KavenorFacade;
using BraskEngine::SaveData::SaveSlotFacade;
using platform_testing::EmulatedPhone;
using platform_testing::IntInSaveText;

constexpr const char* COINS = "COINS";

// What the game shows and keeps after a script.
struct Outcome {
    bool startUpFinished = false;
    bool loggedIn = false;
    // Stays at -1 when no profile is logged in, even if the profile list still has entries, as
    // after a logout.
    int32_t currentSlot = -1;
    std::string profileList;
    // Counts every change of the logged-in profile, a logout included: logging in A and then out
    // again makes 2.
    int profileChanges = 0;
    std::optional<int32_t> deviceCoins;                        // the current slot's value, when a slot is current
    std::map<std::string, std::optional<int32_t>> cloudCoins;  // each profile's cloud slot
};

// One session of the table. The same options are used for the earlier launch and for the main one.
struct Script {
    const char* name;
    EmulatedPhone::Options options;
    // Runs in an earlier launch over the same folder, when set.
    std::function<void(EmulatedPhone&, std::map<std::string, std::string>& texts)> earlierLaunch;
    // Receives the texts the earlier launch put aside; the map is empty when there was none.
    std::function<void(EmulatedPhone&, const std::map<std::string, std::string>& texts)> script;
    Outcome expected;
};

// Waits for the slot as well as for start-up, because start-up can finish while the slot's cloud
// copy could not be read. A failed ASSERT returns from here only, not from the script.
void StartUp(EmulatedPhone& phone) {
    ASSERT_TRUE(phone.StepUntil([&] { return phone.StartUpFinished() && SaveSlotFacade::_pHasCurrentSlotLoaded(); }));
    phone.Settle();
}

EmulatedPhone::Options LoggedIn(std::optional<std::string> profile) {
    EmulatedPhone::Options options;
    options.loggedIn = std::move(profile);
    return options;
}

// The expected values follow the order of Outcome's fields. For "first launch": start-up finished,
// logged in, slot 0, list "A", one profile change, 5 coins on the device, 5 in A's cloud slot and
// none in B's.
std::vector<Script> Scripts() {
    std::vector<Script> scripts;
    scripts.push_back({"first launch",
                       LoggedIn("A"),
                       nullptr,
                       [](EmulatedPhone& phone, const auto&) {
                           StartUp(phone);
                           ASSERT_TRUE(phone.SaveInt(COINS, 5));
                       },
                       {true, true, 0, "A", 1, 5, {{"A", 5}, {"B", std::nullopt}}}});
    scripts.push_back({"login",
                       LoggedIn(std::nullopt),
                       nullptr,
                       [](EmulatedPhone& phone, const auto&) {
                           phone.Settle();
                           EXPECT_FALSE(phone.StartUpFinished()) << "start-up waits for a profile";
                           // B is the first profile this phone sees, so it gets slot 0. Slots
                           // follow the order of the logins, not the names.
                           phone.Sdk()->LogIn("B");
                           StartUp(phone);
                           ASSERT_TRUE(phone.SaveInt(COINS, 7));
                       },
                       {true, true, 0, "B", 1, 7, {{"A", std::nullopt}, {"B", 7}}}});
    scripts.push_back({"logout",
                       LoggedIn("A"),
                       nullptr,
                       [](EmulatedPhone& phone, const auto&) {
                           StartUp(phone);
                           ASSERT_TRUE(phone.SaveInt(COINS, 5));
                           // Counted before the logout, since start-up may already have made
                           // checks; what matters is that the logout leads to at least one more.
                           const size_t checks = phone.Sdk()->CountCalls("checkUserAuth");
                           phone.Sdk()->LogOut();
                           phone.Settle();
                           EXPECT_GT(phone.Sdk()->CountCalls("checkUserAuth"), checks) << "the platform is asked again";
                       },
                       {true, false, -1, "A", 2, std::nullopt, {{"A", 5}}}});
    scripts.push_back({"switch profile with unsaved progress",
                       LoggedIn("A"),
                       nullptr,
                       [](EmulatedPhone& phone, const auto&) {
                           StartUp(phone);
                           ASSERT_TRUE(phone.SaveInt(COINS, 5));
                           // Set in memory without saving. A's cloud slot must still hold 5 after
                           // the switch, so the 9 is not written along the way.
                           SaveSlotFacade::SetInt(COINS, 9);  // not saved
                           phone.Sdk()->LogIn("B");
                           // Needed before StartUp: both of its conditions still hold for A right
                           // after LogIn, so it could return at once and the next save would go to
                           // A's slot.
                           ASSERT_TRUE(phone.StepUntil([] { return SaveSlotFacade::_pCurrentSlot() == 1; }));
                           StartUp(phone);
                           ASSERT_TRUE(phone.SaveInt(COINS, 1));
                       },
                       {true, true, 1, "A|B", 2, 1, {{"A", 5}, {"B", 1}}}});
    scripts.push_back({"cloud read failing",
                       LoggedIn("A"),
                       [](EmulatedPhone& phone, auto&) {
                           StartUp(phone);
                           ASSERT_TRUE(phone.SaveInt(COINS, 6));
                       },
                       [](EmulatedPhone& phone, const auto&) {
                           // Injected before the first frames, since the slot is read during
                           // start-up.
                           phone.Sdk()->InjectStatus("readSlot", 1003);  // ErrorNetwork
                           // Waits for start-up alone, because StartUp would also wait for the
                           // slot, which does not load until the check below asks for it.
                           ASSERT_TRUE(phone.StepUntil([&] { return phone.StartUpFinished(); }));
                           phone.Settle();
                           EXPECT_FALSE(SaveSlotFacade::_pHasCurrentSlotLoaded()) << "the cloud copy is not read";
                           // Loads the slot that failed without counting as another profile
                           // change, so the expected number stays 1.
                           KavenorFacade::CheckLoggedIn();  // the next login check loads the slot again
                           StartUp(phone);
                       },
                       {true, true, 0, "A", 1, 6, {{"A", 6}}}});
    scripts.push_back({"conflict on reading keeps the cloud's copy",
                       LoggedIn("A"),
                       [](EmulatedPhone& phone, auto& texts) {
                           StartUp(phone);
                           ASSERT_TRUE(phone.SaveInt(COINS, 1));
                           // Two snapshots of the same slot: the text with 1 coin plays the
                           // device's copy later, and the one with 8 plays the cloud's.
                           texts["device"] = phone.CloudText("A");
                           ASSERT_TRUE(phone.SaveInt(COINS, 8));
                           texts["cloud"] = phone.CloudText("A");
                       },
                       [](EmulatedPhone& phone, const auto& texts) {
                           // Set up before StartUp, because it is the read during start-up that
                           // has to meet the conflict. The cloud's copy wins, so the game shows 8
                           // and not 1.
                           phone.Sdk()->InjectConflict("MAIN", {texts.at("device").begin(), texts.at("device").end()},
                                                       {texts.at("cloud").begin(), texts.at("cloud").end()});
                           StartUp(phone);
                       },
                       {true, true, 0, "A", 1, 8, {{"A", 8}}}});
    scripts.push_back(
        {"conflict on saving keeps the device's copy",
         LoggedIn("A"),
         [](EmulatedPhone& phone, auto& texts) {
             StartUp(phone);
             ASSERT_TRUE(phone.SaveInt(COINS, 8));
             texts["cloud"] = phone.CloudText("A");
         },
         [](EmulatedPhone& phone, const auto& texts) {
             StartUp(phone);
             // Set up after StartUp, so that the slot loads normally and the conflict meets the
             // save below. This time the device's copy wins: 4 replaces the cloud's 8.
             phone.Sdk()->InjectConflict("MAIN", {}, {texts.at("cloud").begin(), texts.at("cloud").end()});
             ASSERT_TRUE(phone.SaveInt(COINS, 4));
         },
         {true, true, 0, "A", 1, 4, {{"A", 4}}}});
    // Without its class the SDK cannot start, so profile A in the options never reaches the game:
    // no login, no slot, an empty list and no profile change.
    EmulatedPhone::Options missing = LoggedIn("A");
    missing.removeSdkClass = true;
    scripts.push_back({"the Java SDK missing its class",
                       missing,
                       nullptr,
                       [](EmulatedPhone& phone, const auto&) { phone.Settle(); },
                       {false, false, -1, "", 0, std::nullopt, {{"A", std::nullopt}}}});
    return scripts;
}

class PlatformScriptsTests : public ::testing::TestWithParam<Script> {};

TEST_P(PlatformScriptsTests, TheGameShowsAndKeepsWhatThePlatformDid) {
    const Script& script = GetParam();
    testing_support::TempFolder folder;
    std::map<std::string, std::string> texts;
    // The block ends the earlier phone before the main one opens the same folder, so that the two
    // never use it together.
    if (script.earlierLaunch) {
        EmulatedPhone earlier(folder.Path(), script.options);
        script.earlierLaunch(earlier, texts);
    }
    // Starts after the earlier launch, so the log counts below cover the main launch only.
    engine::LogCapture log;
    EmulatedPhone phone(folder.Path(), script.options);
    int changes = 0;
    // Needs a phone to exist and must come before the script. Otherwise the first login, which the
    // outcomes count, would be missed.
    KavenorFacade::OnLoggedInProfileChanged().Subscribe([&changes] { ++changes; });
    script.script(phone, texts);
    phone.Settle();

    const Outcome& expected = script.expected;
    EXPECT_EQ(phone.StartUpFinished(), expected.startUpFinished);
    EXPECT_EQ(KavenorFacade::_pIsLoggedIn(), expected.loggedIn);
    EXPECT_EQ(ProjectKavenorFacade::_pIsLoggedIn(), expected.loggedIn);
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), expected.currentSlot);
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), expected.profileList);
    EXPECT_EQ(changes, expected.profileChanges);
    // Skipped when no slot is current, as after a logout, where there is no device value to read.
    if (expected.deviceCoins) {
        EXPECT_EQ(SaveSlotFacade::GetInt(COINS, -1), *expected.deviceCoins);
    }
    for (const auto& [profile, coins] : expected.cloudCoins) {
        // An expected value of nullopt means that no coins are found in that profile's cloud text.
        EXPECT_EQ(IntInSaveText(phone.CloudText(profile), COINS), coins) << "the cloud slot of " << profile;
    }
    if (script.options.removeSdkClass) {
        // The failure reaches the provider's creation, and the facade stops asking; the game waits.
        EXPECT_EQ(log.CountOfType(engine::LogType::Exception), 1u);
        EXPECT_EQ(log.CountContaining("[KavenorFacade] Init: the platform's SDK failed: "
                                      "java.lang.ClassNotFoundException: com.kavenor.halvo.api.KvHalvoSdk"),
                  1u);
    }
}

// Names each case after its script. GoogleTest takes no spaces or apostrophes in these names, so
// they are dropped: "first launch" becomes "firstlaunch". Script names must therefore still differ
// once reduced to letters and digits.
INSTANTIATE_TEST_SUITE_P(Scripts, PlatformScriptsTests, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<Script>& row) {
                             std::string name;
                             for (const char c : std::string(row.param.name)) {
                                 // The cast keeps std::isalnum defined, as it must not be given a
                                 // negative char value.
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
