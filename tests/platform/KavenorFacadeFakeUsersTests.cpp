/*
 * Writes a one-scene project to a temporary folder, boots a real engine on it and looks at the
 * fake users the facade read from the scene's JSON. Each test supplies just the value of the
 * _fakeUsers member, and Boot returns the list the facade ended up with. Between them the tests
 * cover complete and partial entries, entries that are refused one by one, and a value that is no
 * list at all. Refusals are checked through the log as well as through the resulting list.
 */
#include "platform/facades/KavenorFacade.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using BraskEngine::Kavenor::FakeUser;
using BraskEngine::Kavenor::KavenorFacade;

// The facade of a scene file whose facade holds these fake users.
class KavenorFacadeFakeUsersTests : public ::testing::Test {
protected:
    // The argument is pasted into the scene text as it stands, so it may be any JSON value, an
    // object as well as a list. The returned reference points into the facade's own member and is
    // valid only while _engine keeps that facade alive.
    const std::vector<FakeUser>& Boot(const std::string& fakeUsersJson) {
        _assets.Write("scenes/Startup.json", R"({"objects": [{"name": "Platform", "components": [
            {"type": "KavenorFacade", "_autoLoginOnLaunch": false, "_fakeUsers": )" +
                                                 fakeUsersJson + "}]}]}");
        engine::EngineSettings settings;
        settings.assetsPath = _assets.Path();
        settings.buildScenes = {"Startup"};
        _engine.emplace(settings);
        _engine->Boot();
        EXPECT_NE(KavenorFacade::_pInstance(), nullptr);
        return KavenorFacade::_pInstance()->_fakeUsers;
    }

    // Members are destroyed in reverse order, so the engine goes first, while its asset folder and
    // the log capture still exist.
    engine::LogCapture _log;
    testing_support::TempFolder _assets;
    std::optional<engine::Engine> _engine;
};

TEST_F(KavenorFacadeFakeUsersTests, FakeUsersAreReadFromTheSceneWithTheirProfileAndIdentity) {
    const std::vector<FakeUser>& users = Boot(R"([
        {"_profile": {"gamerProfileId": "G1", "playerId": "P1", "kavenorAccessToken": null,
                      "locale": {"language": "fr", "country": "FR"}},
         "_identity": {"_playerId": "P1", "_handle": "Une"}},
        {"_identity": {"_playerId": "P2", "_handle": "Deux"}}])");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]._profile.gamerProfileId, "G1");
    EXPECT_EQ(users[0]._profile.playerId, "P1");
    // An explicit null and a member that is absent, such as loggingId on the next line, read the
    // same: no value.
    EXPECT_FALSE(users[0]._profile.kavenorAccessToken);
    EXPECT_FALSE(users[0]._profile.loggingId);
    ASSERT_NE(users[0]._profile.locale, nullptr);
    EXPECT_EQ(users[0]._profile.locale->language, "fr");
    EXPECT_FALSE(users[0]._profile.locale->variant);
    EXPECT_EQ(users[0]._identity.playerId(), "P1");
    EXPECT_EQ(users[0]._identity.handle(), "Une");
    EXPECT_EQ(users[1]._profile.locale, nullptr) << "a user without a profile has none of its texts";
    EXPECT_EQ(users[1]._identity.handle(), "Deux");
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(KavenorFacadeFakeUsersTests, AMalformedEntryIsRefusedWithALogLineAndTheOthersAreKept) {
    // Entries 0 and 6 are well formed. Between them come a plain string, a number as player id, a
    // string where the locale object belongs, a list as profile id and an unknown member. One
    // wrong member refuses its whole entry, even when the rest is usable, as with the "P4"
    // identity.
    const std::vector<FakeUser>& users = Boot(R"([
        {"_identity": {"_playerId": "P1", "_handle": "Kept"}},
        "not a user",
        {"_identity": {"_playerId": 42, "_handle": "Number id"}},
        {"_profile": {"locale": "en-GB"}, "_identity": {"_playerId": "P4"}},
        {"_profile": {"gamerProfileId": ["G"]}},
        {"_identity": {"_playerId": "P6", "_nickname": "Unknown member"}},
        {"_identity": {"_playerId": "P7", "_handle": "Also kept"}}])");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]._identity.handle(), "Kept");
    EXPECT_EQ(users[1]._identity.handle(), "Also kept");
    // The numbers are zero-based positions in the JSON list, not in the resulting list, where
    // entry 6 has moved up to index 1.
    for (const int entry : {1, 2, 3, 4, 5}) {
        EXPECT_EQ(
            _log.Count("[KavenorFacade] _fakeUsers: entry " + std::to_string(entry) + " is not a fake user; refused"),
            1u)
            << entry;
    }
}

TEST_F(KavenorFacadeFakeUsersTests, FakeUsersThatAreNotAListLeaveNone) {
    // The object would be a valid entry inside a list; it is not taken as a list of one.
    EXPECT_TRUE(Boot(R"({"_identity": {"_playerId": "P1"}})").empty());
    EXPECT_EQ(_log.CountContaining("._fakeUsers: a list is expected"), 1u);
}

}  // namespace
