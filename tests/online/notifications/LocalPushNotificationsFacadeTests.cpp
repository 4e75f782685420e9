/*
 * Checks how the notification facade turns a settings asset into scheduled notifications, using a
 * notification centre that records channels, scheduled entries and cancellations. The start-up job
 * has to run first, as it registers the channel. After that, entries are scheduled when the app is
 * paused, provided a flag in the device store is set, or when SendNotification is called, and
 * resuming cancels them. Fire times are counted from the InternetTime clock, which the fixture
 * sets to device time so that they can be compared exactly.
 */
#include "online/notifications/LocalPushNotificationsFacade.h"
#include "online/notifications/NotificationCenter.h"
#include "online/time/InternetTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/math/Random.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/time/DateTime.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using BraskEngine::Notifications::LocalPushNotificationsFacade;
using BraskEngine::Notifications::NotificationCenter;
using engine::DateTime;

namespace {

// The app-closed entry has two alternatives, which makes three candidates for a draw. "Alt two"
// gives only a title, so its other fields have to come from the entry. The delay parts add up: 2 h
// and 30 min are 150 minutes.
constexpr const char* SETTINGS = R"({"_data": {
  "_androidSettings": {"_channelID": "reminders", "_channelName": "Reminders", "_channelDescription": "Come back",
                       "_channelImportance": "HIGH"},
  "_appClosedNotifications": [
    {"_title": "COME_BACK", "_localiseTitle": true, "_body": "Your cards wait", "_delayHrs": 2, "_delayMins": 30,
     "_smallIcon": "icon_small",
     "_altContent": [{"_title": "Alt one", "_body": "", "_largeIcon": "icon_large"}, {"_title": "Alt two"}]}],
  "_testNotifications": [{"_title": "Test now", "_body": "Hello", "_delaySecs": 5}]}})";

// The facade on a game clock at 10:00:00 UTC, with the settings asset above and a text table.
class LocalPushNotificationsFacadeTests : public ::testing::Test {
protected:
    // The clock comes first, since the facade's fire times are read from it. The facade's object
    // is inactive while the component is added, so the asset path is set before the component
    // wakes up.
    LocalPushNotificationsFacadeTests() {
        clock = engine::GameObject::Create("InternetTime").AddComponent<BraskEngine::InternetTime>();
        clock->_useDeviceTime = true;
        engine::GameObject& object = engine::GameObject::Create("Notifications");
        object.SetActive(false);
        facade = object.AddComponent<LocalPushNotificationsFacade>();
        facade->_settingsAsset = "Settings/Notifications";
        object.SetActive(true);
    }

    // Static, because it runs while _engine is being constructed and needs only the folder. The
    // files have to be on disk before the engine boots with that folder as its assets path.
    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        assets.Write("resources/Settings/Notifications.json", SETTINGS);
        assets.Write("resources/localisation.txt",
                     R"({"localisation":{"Languages":{"list":"EN"},"COME_BACK":{"EN":"Come back!"}}})");
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.deviceUtcStart = DateTime(2026, 12, 25, 10, 0, 0, engine::DateTimeKind::Utc);
        return settings;
    }

    // Must stay above _engine, whose initialiser writes into this folder.
    testing_support::TempFolder assets;
    engine::LogCapture log;
    testing_support::BootedEngine _engine{Settings(assets)};
    BraskEngine::InternetTime* clock = nullptr;
    LocalPushNotificationsFacade* facade = nullptr;
};

TEST_F(LocalPushNotificationsFacadeTests, TheStartUpJobRegistersTheChannelAndTheDebugPage) {
    facade->OnStartInitialising();
    EXPECT_EQ(facade->_pInitialisationState(), BraskEngine::InitialisationState::FINISHED);
    // An ASSERT, as the next lines index the first element.
    ASSERT_EQ(NotificationCenter::Channels().size(), 1u);
    EXPECT_EQ(NotificationCenter::Channels()[0].id, "reminders");
    // The asset's "HIGH" is registered as the number 4.
    EXPECT_EQ(NotificationCenter::Channels()[0].importance, 4);
    EXPECT_TRUE(BraskDebugMenuManager::HasRootDebugMenu("NOTIFICATIONS"));
}

TEST_F(LocalPushNotificationsFacadeTests,
       AppClosedNotificationsAreScheduledOnPauseOnlyWithTheFlagAndCancelledOnResume) {
    facade->OnStartInitialising();
    _engine->Step();  // the first frame cancels what an earlier run left
    EXPECT_EQ(NotificationCenter::CancelCount(), 1);
    _engine->SimulatePause(true);
    EXPECT_TRUE(NotificationCenter::Scheduled().empty()) << "LPNF_ACNE is not set";
    _engine->SimulatePause(false);

    LocalPushNotificationsFacade::EnableAppClosedNotifications();
    // The flag is kept in the device store and not in the facade, so it is a setting of the device
    // and not of this object.
    EXPECT_EQ(engine::DeviceStore::GetInt("LPNF_ACNE", 0), 1);
    // Read before the pause, because the fire time is counted from the moment of pausing and
    // compared exactly.
    const DateTime pausedAt = BraskEngine::InternetTime::_pFallbackNow();
    _engine->SimulatePause(true);
    ASSERT_EQ(NotificationCenter::Scheduled().size(), 1u);
    // A reference into the centre's list, so it must not be used after the resume below, which
    // empties that list.
    const NotificationCenter::Notification& scheduled = NotificationCenter::Scheduled()[0];
    EXPECT_EQ(scheduled.fireTime, pausedAt + engine::TimeSpan::FromMinutes(150)) << "2 h 30 min later, UTC";
    EXPECT_EQ(scheduled.fireTime.Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(scheduled.channelId, "reminders");
    _engine->SimulatePause(false);
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
}

TEST_F(LocalPushNotificationsFacadeTests, EachAlternativeAndTheEntryItselfAreDrawnAlikeAndEmptyTextsFallBack) {
    facade->OnStartInitialising();
    // A fixed seed makes the draws, and so the counts below, the same in every run.
    engine::Random::InitState(11);
    std::map<std::string, int> titles;
    std::map<std::string, int> bodies;
    const LocalPushNotificationsFacade::NotificationParams& entry = facade->_pSettings()->_appClosedNotifications[0];
    // 3000 draws over three equally likely candidates give about 1000 each. The standard deviation
    // is about 26, so the tolerance of 120 is wide for chance but narrow enough to catch a skew:
    // were the entry itself left out, the two alternatives would get about 1500 each.
    for (int i = 0; i < 3000; ++i) facade->SendNotification(entry);
    for (const auto& n : NotificationCenter::Scheduled()) {
        ++titles[n.title];
        ++bodies[n.text];
        if (n.title == "Alt one") {
            EXPECT_EQ(n.largeIcon, "icon_large");
            EXPECT_EQ(n.smallIcon, "icon_small") << "the entry's icon where the alternative has none";
        }
    }
    ASSERT_EQ(titles.size(), 3u);
    for (const auto& [title, count] : titles) EXPECT_NEAR(count, 1000, 120) << title;
    EXPECT_EQ(titles.count("Come back!"), 1u) << "the entry's title is localised";
    EXPECT_EQ(bodies["Your cards wait"], 3000) << "empty alternative bodies take the entry's";
}

TEST_F(LocalPushNotificationsFacadeTests, TheShortFormFiresASecondLaterAndWithoutAFacadeNothingIsSent) {
    facade->OnStartInitialising();
    const DateTime now = BraskEngine::InternetTime::_pFallbackNow();
    // The static form takes no facade and has to find the live one itself. It sets a delay of one
    // second and no icon.
    LocalPushNotificationsFacade::SendNotification("Title", "Body");
    ASSERT_EQ(NotificationCenter::Scheduled().size(), 1u);
    EXPECT_EQ(NotificationCenter::Scheduled()[0].fireTime, now + engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(NotificationCenter::Scheduled()[0].smallIcon, std::nullopt);

    // Destroy takes effect during the following step, so without that step the facade would still
    // be found.
    engine::Destroy(&facade->GetGameObject());
    _engine->Step();
    LocalPushNotificationsFacade::SendNotification("Title", "Body");
    EXPECT_EQ(log.Count(engine::LogType::Error, "[LocalPushNotificationsFacade] SendNotification: No instance"), 1u);
    // Starts as true so that false proves the callback ran. It is checked without a step, so the
    // refusal has to come within the call.
    bool answer = true;
    LocalPushNotificationsFacade::RequestAuthorization([&answer](bool granted) { answer = granted; });
    EXPECT_FALSE(answer);
}

}  // namespace
