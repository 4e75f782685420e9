/*
 * Runs the facade on an emulated phone and follows what a login changes: the stored list of
 * profile ids, the current save slot, the analytics user and the game's language. A profile's
 * index in the list is its slot number, so several tests check that an index never shifts. Logins
 * start at the emulated SDK and are then waited for through the facade and the save slots. The
 * last tests cover login checks that are held back and a phone on which nobody is logged in.
 */
#include "tests/platform/EmulatedPhone.h"

#include "platform/facades/KavenorFacade.h"

#include "framework/core/BooleanStateRequests.h"
#include "online/analytics/user/UserTrackingFacade.h"
#include "savedata/slots/SaveSlotFacade.h"

#include "engine/runtime/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using BraskEngine::Kavenor::KavenorFacade;
using BraskEngine::SaveData::SaveSlotFacade;
using platform_testing::EmulatedPhone;

class KavenorFacadeProfileTests : public ::testing::Test {
protected:
    // Waits until the facade reports this very profile and its slot is loaded, since a previous
    // profile may still be the current one just after LogIn. The logged-in test comes first so
    // that the profile is read only when there is one. A failed ASSERT leaves this helper, not the
    // calling test.
    void LogInAndSettle(EmulatedPhone& phone, const std::string& profile) {
        phone.Sdk()->LogIn(profile);
        ASSERT_TRUE(phone.StepUntil([&] {
            return KavenorFacade::_pIsLoggedIn() && KavenorFacade::_pLoggedInProfile()->gamerProfileId == profile &&
                   SaveSlotFacade::_pHasCurrentSlotLoaded();
        }));
        phone.Settle();
    }

    testing_support::TempFolder _folder;
};

TEST_F(KavenorFacadeProfileTests, EachProfileKeepsItsPlaceInTheListAndTheAnalyticsUserFollows) {
    EmulatedPhone phone(_folder.Path());
    LogInAndSettle(phone, "A");
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), "A");
    EXPECT_EQ(BraskEngine::UserTrackingFacade::_pUserID(), "A");
    LogInAndSettle(phone, "B");
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), "A|B");
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), 1);
    EXPECT_EQ(BraskEngine::UserTrackingFacade::_pUserID(), "B");
    LogInAndSettle(phone, "A");
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), 0);
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), "A|B") << "unchanged";

    // Forgetting puts "X" in A's place instead of removing the entry, so B stays at index 1. When
    // A logs in again it is treated as new and appended at index 2, which becomes its slot.
    KavenorFacade::ForgetProfileId("A");
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), "X|B");
    LogInAndSettle(phone, "B");
    LogInAndSettle(phone, "A");
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), "X|B|A");
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), 2);
}

TEST_F(KavenorFacadeProfileTests, AStoredListWithAnEmptyEntryKeepsEveryIndex) {
    {
        EmulatedPhone phone(_folder.Path(), {.loggedIn = std::nullopt});
        phone.Settle();
        KavenorFacade::_pProfileIdListAsStr("A||B");
        // Stores the edited list explicitly before this phone ends, so that the next phone over
        // the same folder starts from it.
        phone.Engine().GetStore().Save();
    }
    EmulatedPhone phone(_folder.Path(), {.loggedIn = std::nullopt});
    phone.Settle();
    EXPECT_EQ(KavenorFacade::_pProfileIdList(), (std::vector<std::string>{"A", "", "B"}));
    LogInAndSettle(phone, "B");
    // Were the empty middle entry dropped on loading, B would land at index 1 and so on another
    // slot.
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), 2);
}

TEST_F(KavenorFacadeProfileTests, TheProfilesLocaleIsTheGamesLanguageAndChangesWithoutAProfileChange) {
    EmulatedPhone phone(_folder.Path());
    LogInAndSettle(phone, "A");
    KavenorFacade* facade = KavenorFacade::_pInstance();
    EXPECT_EQ(facade->_pCurrentLanguage(), "en-GB");
    EXPECT_EQ(facade->_pCurrentHandle(), "Ann") << "the platform's current player";
    int languageChanges = 0;
    // Subscribed after A's login, so its language is not counted. C changes en-GB to fr-FR and B
    // changes it back, which gives two events.
    KavenorFacade::OnCurrentLanguageChangedEvent().Subscribe([&languageChanges] { ++languageChanges; });
    LogInAndSettle(phone, "C");
    EXPECT_EQ(facade->_pCurrentLanguage(), "fr-FR");
    EXPECT_EQ(languageChanges, 1);
    LogInAndSettle(phone, "B");
    EXPECT_EQ(facade->_pCurrentLanguage(), "en-GB");
    EXPECT_EQ(languageChanges, 2);
    // Still en-GB although C's fr-FR was in use in between: the SDK is given the device's locale,
    // not the profile's.
    EXPECT_EQ(phone.Sdk()->_pLocale(), (std::vector<std::string>{"en-GB", "GB", "null"}))
        << "the device's language identifier and region, at Init";
}

TEST_F(KavenorFacadeProfileTests, HeldBackChecksRunOnceWhenNothingHoldsThemAnyMore) {
    EmulatedPhone phone(_folder.Path());
    LogInAndSettle(phone, "A");
    // The login above may have caused checks of its own, so the test compares with this count
    // rather than with zero.
    const size_t checks = phone.Sdk()->CountCalls("checkUserAuth");
    int blocker = 0;
    // The blocker is identified by its address, so the same pointer has to be passed to
    // UnblockLoginPrompt.
    KavenorFacade::BlockLoginPrompt(&blocker);
    for (int i = 0; i < 3; ++i) KavenorFacade::CheckLoggedIn();
    phone.Engine().StepFrames(5);
    EXPECT_EQ(phone.Sdk()->CountCalls("checkUserAuth"), checks);
    EXPECT_TRUE(KavenorFacade::_pInstance()->_pIsRequestCheckLogin());
    KavenorFacade::UnblockLoginPrompt(&blocker);
    phone.Engine().StepFrames(3);
    EXPECT_EQ(phone.Sdk()->CountCalls("checkUserAuth"), checks + 1) << "three requests, one check";
}

TEST_F(KavenorFacadeProfileTests, WithoutTheLaunchCheckNobodyLogsInAndStartUpWaits) {
    EmulatedPhone phone(_folder.Path(), {.loggedIn = std::nullopt});
    phone.Settle();
    EXPECT_FALSE(phone.StartUpFinished());
    EXPECT_FALSE(KavenorFacade::_pIsLoggedIn());
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), -1);
    // The facade finishes its own initialisation without a profile; it is the game's start-up that
    // waits, with slot -1 standing for no slot.
    EXPECT_TRUE(KavenorFacade::_pInstance()->_pIsInitialized());
}

}  // namespace
