/*
 * Tests how a user id is picked, stored and announced, how consent is kept, and how a sign-in
 * service walks through its steps. The id and consent tests drive static functions, whose state
 * sits in the device store under short keys, and check it through return values, stored numbers,
 * event counts and captured log text. The sign-in tests swap the save-data provider for one in
 * memory and use a service that holds each callback until the test runs it. A test can so stop
 * between the start and the end of a step and look at the state there.
 */
#include "online/analytics/user/SignInService.h"
#include "online/analytics/user/UserConsentStateExtensions.h"
#include "online/analytics/user/UserTrackingFacade.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/SystemInfo.h"
#include "framework/services/SaveDataService.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>

namespace UserTrackingFacade = BraskEngine::UserTrackingFacade;
namespace Consent = BraskEngine::UserConsentStateExtensions;
using UserTrackingFacade::EUserConsentState;
using UserTrackingFacade::EUserIDType;

namespace {

// The constructor subscribes before a test body runs, so both counters hold every change the test
// itself causes. Expected counts are therefore running totals, not counts per call.
class UserTrackingFacadeTests : public ::testing::Test {
protected:
    UserTrackingFacadeTests() {
        UserTrackingFacade::OnUserIDChanged().Subscribe([this] { ++idChanges; });
        UserTrackingFacade::OnUserConsentStateChanged().Subscribe([this] { ++consentChanges; });
    }

    // Members are built in the order of declaration, so the capture exists before the engine boots
    // and is still there when the engine goes down.
    engine::LogCapture log;
    testing_support::BootedEngine engine;
    int idChanges = 0;
    int consentChanges = 0;
};

}  // namespace

TEST_F(UserTrackingFacadeTests, AFreshDeviceTakesTheDeviceIdOnceThenThePlatformProfileForGood) {
    // Reading the id is no plain getter: on an empty store the first read picks the device
    // identifier, writes source 3 and the id to the device store, and raises the change event
    // once.
    const std::optional<std::string> first = UserTrackingFacade::_pUserID();
    EXPECT_EQ(first, engine::SystemInfo::DeviceUniqueIdentifier());
    EXPECT_EQ(engine::DeviceStore::GetInt("UTF_UIDT"), 3);
    EXPECT_EQ(engine::DeviceStore::GetString("UTF_UIDC"), *first);
    EXPECT_EQ(idChanges, 1);
    // The second read finds the stored id, so the event count stays at 1.
    EXPECT_EQ(UserTrackingFacade::_pUserID(), first);
    EXPECT_EQ(idChanges, 1);

    // The first login: a warning naming the device source, the profile's id and source 1.
    std::optional<std::string> seenInEvent;
    // This handler reads the id from inside the event, so it gets "gp-7" only if the new id is in
    // place before the event is raised. Raising first would show the old device id here.
    UserTrackingFacade::OnUserIDChanged().Subscribe([&seenInEvent] { seenInEvent = UserTrackingFacade::_pUserID(); });
    UserTrackingFacade::_pUserID(std::string("gp-7"));
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[UserTrackingFacade] SetAppSpecificUserID: User ID type already set: HALVO_DEVICE_UID"),
              1u);
    EXPECT_EQ(seenInEvent, std::optional<std::string>("gp-7"));
    EXPECT_EQ(UserTrackingFacade::_pUserIDType(), EUserIDType::APP_SPECIFIC);
    EXPECT_EQ(idChanges, 2);
    // Setting the id that is already in force is no change: no third event, and the warning count
    // stays at 1.
    UserTrackingFacade::_pUserID(std::string("gp-7"));
    EXPECT_EQ(idChanges, 2);
    EXPECT_EQ(log.CountContaining("User ID type already set"), 1u);
}

TEST_F(UserTrackingFacadeTests, AnEmptyIdIsRefusedAndChangesNothing) {
    // A good id is set first, so that a refusal which wiped or replaced it would show in the last
    // two checks.
    UserTrackingFacade::_pUserID(std::string("gp-1"));
    // A missing id and an empty one are refused alike, each with its own error, which makes the
    // expected count 2.
    for (const std::optional<std::string>& bad : {std::optional<std::string>(), std::optional<std::string>("")}) {
        UserTrackingFacade::SetAppSpecificUserID(bad);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error, "[UserTrackingFacade] SetAppSpecificUserID: Null or empty user ID"),
              2u);
    EXPECT_EQ(UserTrackingFacade::_pUserID(), std::optional<std::string>("gp-1"));
    EXPECT_EQ(UserTrackingFacade::_pUserIDType(), EUserIDType::APP_SPECIFIC);
}

TEST(UserTrackingSources, EachStoredSourceAnswersByItsRule) {
    // One row gives what the store holds before the read and what the read must answer. A null
    // error skips the log check for that row; it does not claim that the log stayed empty.
    struct Case {
        int storedType;
        std::string storedId;
        bool answers;
        const char* error;
    };
    const Case cases[] = {
        {2, "", true, nullptr},  // a new GUID is made
        {2, "kept-guid", true, nullptr},
        {1, "", false, nullptr},
        {4, "", false, "[UserTrackingFacade] TryGetiOSIDFAUserID: Can't use IDFA on this platform"},
        {9, "", false, "[UserTrackingFacade] TryGetUserID: Unexpected user ID type: 9"},
    };
    for (const Case& c : cases) {
        // Every row gets its own engine, so that an id stored by one row can't answer for the
        // next. The capture starts after the boot, and both keys are written before the first
        // read, which then finds a stored source instead of a fresh device.
        testing_support::BootedEngine fresh;
        engine::LogCapture caseLog;
        engine::DeviceStore::SetInt("UTF_UIDT", c.storedType);
        engine::DeviceStore::SetString("UTF_UIDC", c.storedId);
        const std::optional<std::string> id = UserTrackingFacade::_pUserID();
        EXPECT_EQ(id.has_value(), c.answers) << c.storedType;
        if (c.error != nullptr) {
            EXPECT_EQ(caseLog.Count(engine::LogType::Error, c.error), 1u) << c.storedType;
        }
        if (c.storedType == 2 && c.storedId.empty()) {
            // ASSERT leaves the whole test on failure, which keeps the dereference below from
            // touching an empty optional.
            ASSERT_TRUE(id);
            // The pattern is that of a random (version 4) GUID in lower case: the third group
            // starts with 4, the fourth with 8, 9, a or b.
            EXPECT_TRUE(std::regex_match(
                *id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
            EXPECT_TRUE(UserTrackingFacade::IsValidGuid(id));
        }
        // "kept-guid" does not have the form of a GUID, yet it must come back unchanged: a stored
        // id is returned as it is, and just an empty one is replaced.
        if (c.storedType == 2 && !c.storedId.empty()) {
            EXPECT_EQ(id, std::optional<std::string>(c.storedId));
        }
    }
}

TEST_F(UserTrackingFacadeTests, ConsentIsStoredAndAnnouncedOnlyWhenItChanges) {
    EXPECT_FALSE(UserTrackingFacade::_pIsUserConsentDetermined());
    UserTrackingFacade::SetUserConsentDenied();
    // The repeated denial changes nothing and raises no event. Denied, denied, given thus ends
    // with a count of 2, not 3.
    UserTrackingFacade::SetUserConsentDenied();
    EXPECT_TRUE(UserTrackingFacade::_pIsUserConsentDenied());
    EXPECT_EQ(engine::DeviceStore::GetInt("UTF_UCS"), 2);
    UserTrackingFacade::SetUserConsentGiven();
    EXPECT_TRUE(UserTrackingFacade::_pIsUserConsentGiven());
    EXPECT_EQ(consentChanges, 2);

    // Three states map to an optional bool, so a caller can tell a user who has not answered from
    // one who refused.
    EXPECT_EQ(Consent::ToBool(EUserConsentState::NOT_DETERMINED), std::nullopt);
    EXPECT_EQ(Consent::ToBool(EUserConsentState::CONSENT_DENIED), std::optional<bool>(false));
    EXPECT_EQ(Consent::ToBool(EUserConsentState::CONSENT_GIVEN), std::optional<bool>(true));
    EXPECT_TRUE(UserTrackingFacade::IsUserSubjectToDataProtectionLaw(UserTrackingFacade::EDataProtectionLaw::GDPR));
    EXPECT_FALSE(UserTrackingFacade::IsUserSubjectToDataProtectionLaw(UserTrackingFacade::EDataProtectionLaw::CCPA));
    EXPECT_FALSE(UserTrackingFacade::IsValidGuid(std::string(UserTrackingFacade::EMPTY_GUID)));
    EXPECT_FALSE(UserTrackingFacade::IsValidGuid(std::nullopt));
}

namespace {

using BraskEngine::SignInService;
using ESignInState = SignInService::ESignInState;
using EFeatures = SignInService::EFeatures;

using GroupPtr = BraskEngine::SaveDataService::GroupPtr;

// Save groups in memory: the global group's booleans and the save event.
class MemoryGlobalGroup final : public BraskEngine::SaveDataService::IGroup {
public:
    bool HasKey(std::string_view key) const override { return values.contains(std::string(key)); }
    bool GetBool(std::string_view key, bool defaultValue) const override {
        const auto found = values.find(std::string(key));
        return found == values.end() ? defaultValue : found->second;
    }
    void SetBool(std::string_view key, bool value) override { values[std::string(key)] = value; }
    void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }
    // Floats and strings are not kept: the setters drop the value and the getters hand back the
    // default. Code that stores anything but booleans can't read it back from this group.
    float GetFloat(std::string_view /*key*/, float defaultValue) const override { return defaultValue; }
    void SetFloat(std::string_view /*key*/, float /*value*/) override {}
    std::optional<std::string> GetString(std::string_view /*key*/,
                                         const std::optional<std::string>& defaultValue) const override {
        return defaultValue;
    }
    void SetString(std::string_view /*key*/, const std::optional<std::string>& /*value*/) override {}

    // Public, so that a test can tell an absent key from one stored as false, which GetBool with a
    // default of false would hide.
    std::map<std::string, bool> values;
};

class MemoryProvider final : public BraskEngine::SaveDataService::IProvider {
public:
    // Every group id leads to the same group, so whatever is written ends up in one map the test
    // can look at.
    GroupPtr FindOrCreateSaveDataGroup(std::string_view /*groupId*/) override { return global; }
    GroupPtr CreateSaveDataGroup(std::string_view /*groupId*/) override { return global; }
    GroupPtr GlobalSaveDataGroup() override { return global; }
    engine::Event<>& _pOnSave() override { return onSave; }

    std::shared_ptr<MemoryGlobalGroup> global = std::make_shared<MemoryGlobalGroup>();
    // Nothing raises this by itself; a test raises it to play the moment of a save.
    engine::Event<> onSave;
};

// A service whose steps complete when the test says so.
class TestSignInService final : public SignInService {
public:
    std::string _pServiceName() const override { return "Test service"; }
    // The short name shows up in two expected texts: the log tag "SignInService( TEST)" and the
    // save key "SIGNED_IN_TEST".
    std::string _pServiceShortName() const override { return "TEST"; }
    EFeatures _pFeatures() const override { return EFeatures::SIGN_OUT; }
    bool _pIsSignedIn() const override { return signedIn; }
    std::optional<std::string> _pUserId() const override {
        return signedIn ? std::optional<std::string>("user-1") : std::nullopt;
    }
    std::string _pUserName() const override { return {}; }
    void GetUserImage(DOnUserImage /*onResult*/) override {}

    // The result callback takes no argument, so success is told through this flag. A test sets it
    // before it runs pendingSignIn; left false, the service still reports itself signed out when
    // the callback comes.
    bool signedIn = false;
    // Empty until the service is asked to initialise, so a test must call Initialize before it
    // runs this.
    DOnResult pendingInitialize;
    DOnResult pendingSignIn;
    int signIns = 0;
    int signOuts = 0;

protected:
    void ServiceInitialize(DOnResult onResult) override { pendingInitialize = std::move(onResult); }
    // Automatic and manual sign-ins are counted together, since the flag that tells them apart is
    // ignored.
    void ServiceSignIn(bool /*isAutoSignIn*/, DOnResult onResult) override {
        ++signIns;
        pendingSignIn = std::move(onResult);
    }
    void ServiceSignOut() override {
        ++signOuts;
        signedIn = false;
    }
};

class SignInServiceTests : public ::testing::Test {
protected:
    // The body runs after the members are built, so the service exists before the provider is
    // installed. Initialize comes later, in the test, and by then the provider is in place.
    SignInServiceTests() { BraskEngine::SaveDataService::InstallProvider(provider); }
    // The provider is taken out while the members are still alive, so the next test does not start
    // with this one's save data.
    ~SignInServiceTests() override { BraskEngine::SaveDataService::InstallProvider(nullptr); }

    engine::LogCapture log;
    testing_support::BootedEngine engine;
    std::shared_ptr<MemoryProvider> provider = std::make_shared<MemoryProvider>();
    TestSignInService service;
    int results = 0;
    SignInService::DOnResult countResult = [this] { ++results; };
};

}  // namespace

TEST_F(SignInServiceTests, ASignInWhileSigningInIsRefusedAndStillAnswers) {
    service.Initialize(countResult);
    service.pendingInitialize();
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(service._pCanSignIn());
    // The callback is held back, so the service stays in SIGNING_IN for the next lines.
    service.SignIn(false, countResult);
    EXPECT_TRUE(service._pIsBusy());  // a read keeps the step under way
    // The refused call logs an error and still runs its callback, so results goes from 1 to 2 and
    // no caller is left waiting. It does not reach ServiceSignIn: signIns is 1 at the end.
    service.SignIn(false, countResult);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[SignInService( TEST)] SignIn: Unexpected sign in state:SIGNING_IN"),
              1u);
    EXPECT_EQ(results, 2);
    service.signedIn = true;
    service.pendingSignIn();
    EXPECT_EQ(results, 3);
    EXPECT_TRUE(service._pCanSignOut());
    EXPECT_EQ(service.signIns, 1);
}

TEST_F(SignInServiceTests, TheSignedInFlagIsKeptAtEachSaveAndSignsInAutomaticallyAtTheNextStart) {
    service.Initialize(countResult);
    service.pendingInitialize();
    service.SignIn(false, countResult);
    service.signedIn = true;
    service.pendingSignIn();
    // Signing in alone is not what the test relies on for the stored flag; the save event comes
    // first, then the key is looked up.
    provider->onSave.Raise();
    EXPECT_TRUE(provider->global->values.at("SIGNED_IN_TEST"));

    TestSignInService next;  // the next launch: signed out, with the flag saved
    next.Initialize(countResult);
    // Completing the initialisation finds the saved flag and starts a sign-in that nobody asked
    // for. Results stays at 2, one for each callback of the first service, and reaches 3 once this
    // sign-in ends.
    next.pendingInitialize();
    EXPECT_EQ(next.signIns, 1);
    EXPECT_EQ(results, 2);  // the start's answer waits for the automatic sign-in
    next.signedIn = true;
    next.pendingSignIn();
    EXPECT_EQ(results, 3);

    // Both services share a short name and with it one save key, so both are signed out before the
    // save. The key must then be gone, not stored as false.
    service.SignOut();
    EXPECT_EQ(service.signOuts, 1);
    next.signedIn = false;
    provider->onSave.Raise();
    EXPECT_FALSE(provider->global->values.contains("SIGNED_IN_TEST"));
}

TEST(SignInServiceFeatures, AllAndAnyFeaturesAreTestedBitByBit) {
    TestSignInService service;
    // The service offers SIGN_OUT alone. Asked for SIGN_OUT and USER_NAME together, the "all" test
    // fails on the missing bit while the "any" test passes on the shared one.
    EXPECT_FALSE(service.SupportsAllFeatures(EFeatures::SIGN_OUT | EFeatures::USER_NAME));
    EXPECT_TRUE(service.SupportsAnyFeatures(EFeatures::SIGN_OUT | EFeatures::USER_NAME));
    EXPECT_FALSE(service.SupportsFeature(EFeatures::USER_IMAGE));
    EXPECT_EQ(service.ToString(), "SignInService( TEST)");
}

TEST_F(UserTrackingFacadeTests, AStoredConsentWithoutAStateCountsAsNotDetermined) {
    // A number outside the known states, as a damaged or foreign store could hold. Each of the two
    // reads below checks the stored number again and warns, hence the count of 2.
    engine::DeviceStore::SetInt("UTF_UCS", 7);
    EXPECT_EQ(UserTrackingFacade::_pUserConsent(), EUserConsentState::NOT_DETERMINED);
    EXPECT_FALSE(UserTrackingFacade::_pIsUserConsentDenied());
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[UserTrackingFacade] _pUserConsent: Unexpected consent state: 7; it counts as not determined"),
              2u);
}
